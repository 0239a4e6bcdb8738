// A display object that loads a movie from bytes into a code domain of its own and then shows its root
// clip as its child.
//
// Loading completes at a later turn of the scheduler, never inside loadBytes: then the stage size, the
// content and the domain are there and "complete" is sent. A broken movie is a FormatError of loadBytes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/core/ByteArray.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/movie/ClassDomain.h"
#include "runtime/time/Scheduler.h"

namespace runtime {

class Loader : public DisplayObjectContainer {
public:
    static inline const std::string COMPLETE = "complete";

    Loader() = default;
    ~Loader() override;

    // fileName names the movie in error messages ("Scene1.svg"). A second load replaces the first.
    void loadBytes(ByteArrayPtr bytes, std::string fileName);

    bool isComplete() const { return complete_; }
    // The bytes being loaded, from the call on.
    const ByteArrayPtr& bytes() const { return bytes_; }
    // The movie's declared stage size; 0 until complete.
    double stageWidth() const { return complete_ ? movie_->stageWidth() : 0; }
    double stageHeight() const { return complete_ ? movie_->stageHeight() : 0; }
    // The movie's root clip; null until complete.
    const MovieClipPtr& content() const { return content_; }
    // The classes the movie exports; null until complete.
    const ClassDomainPtr& domain() const { return domain_; }

    std::string className() const override { return "Loader"; }

private:
    void complete();

    ByteArrayPtr bytes_;
    std::optional<Movie> movie_;
    MovieClipPtr content_;
    ClassDomainPtr domain_;
    bool complete_ = false;
    // The completion waiting in the scheduler that was current at the load.
    Scheduler* scheduler_ = nullptr;
    TimerId pending_;
};

using LoaderPtr = std::shared_ptr<Loader>;

}  // namespace runtime
