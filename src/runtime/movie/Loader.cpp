/*
 * Parses the movie at once, so that a broken one throws from loadBytes, and leaves building the
 * clips to a timer without delay.
 */
#include "runtime/movie/Loader.h"

namespace runtime {

Loader::~Loader() {
    if (pending_) scheduler_->cancel(pending_);
}

void Loader::loadBytes(ByteArrayPtr bytes, std::string fileName) {
    if (pending_) scheduler_->cancel(pending_);
    bytes_ = bytes;
    movie_ = Movie::load(fileName, *bytes);
    complete_ = false;
    content_ = nullptr;
    domain_ = nullptr;
    removeChildren();
    scheduler_ = &Scheduler::current();
    // The loader cancels the completion when it goes first.
    pending_ = scheduler_->after(0, [this] { complete(); });
}

void Loader::complete() {
    // Cleared first, so that a listener that starts another load finds no spent timer to cancel.
    pending_ = {};
    content_ = movie_->createRoot();
    domain_ = std::make_shared<ClassDomain>(*movie_);
    addChild(content_);
    complete_ = true;
    Event event(COMPLETE);
    dispatchEvent(event);
}

}  // namespace runtime
