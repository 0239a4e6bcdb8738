/*
 * Keeps hitAreaOwners_ on each hit area in step with the objects using it, through replacement and
 * destruction.
 */
#include "runtime/display/InteractiveObject.h"

namespace runtime {

InteractiveObject::~InteractiveObject() { setHitArea(nullptr); }

void InteractiveObject::setHitArea(DisplayObjectPtr hitArea) {
    if (hitArea_) --hitArea_->hitAreaOwners_;
    hitArea_ = std::move(hitArea);
    if (hitArea_) ++hitArea_->hitAreaOwners_;
}

}  // namespace runtime
