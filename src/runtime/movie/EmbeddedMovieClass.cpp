/*
 * Puts a loader into a new sprite and starts it on a fresh ByteArray made from the stored bytes,
 * so that instances do not share a read position or wait for one another.
 */
#include "runtime/movie/EmbeddedMovieClass.h"

#include "runtime/display/Sprite.h"
#include "runtime/movie/Loader.h"

namespace runtime {

EmbeddedMovieClass::EmbeddedMovieClass(std::string name, std::string fileName, std::shared_ptr<const ByteArray> bytes)
    : name_(std::move(name)), fileName_(std::move(fileName)), bytes_(std::move(bytes)) {}

DisplayObjectContainerPtr EmbeddedMovieClass::instantiateContainer() const {
    auto container = std::make_shared<Sprite>();
    auto loader = container->addChild(std::make_shared<Loader>());
    loader->loadBytes(std::make_shared<ByteArray>(bytes_->bytes()), fileName_);
    return container;
}

}  // namespace runtime
