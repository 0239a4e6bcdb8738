/*
 * Makes a clip's children match the list of the requested frame. Children that belong to this
 * timeline but not to the frame are removed, then the listed ones are added or moved into order
 * from index 0. Children the timeline does not know are left in the clip.
 */
#include "runtime/display/ChildFramesTimeline.h"

#include <algorithm>

#include "runtime/display/MovieClip.h"

namespace runtime {

ChildFramesTimeline& ChildFramesTimeline::addFrame(std::vector<Entry> children) {
    // Raw pointers suffice here, since frames_ holds the shared pointers that keep the children
    // alive.
    for (const auto& entry : children) owned_.insert(entry.child.get());
    frames_.push_back(std::move(children));
    return *this;
}

ChildFramesTimeline& ChildFramesTimeline::addFrame(const std::vector<DisplayObjectPtr>& children) {
    std::vector<Entry> entries;
    for (const auto& child : children) entries.push_back({child, std::nullopt});
    return addFrame(std::move(entries));
}

int ChildFramesTimeline::totalFrames() const { return std::max(1, static_cast<int>(frames_.size())); }

void ChildFramesTimeline::applyFrame(MovieClip& clip, int frame) {
    // Frames count from 1. An empty timeline reports one frame, and applying it changes nothing.
    if (frame < 1 || frame > static_cast<int>(frames_.size())) return;
    const auto& wanted = frames_[static_cast<std::size_t>(frame - 1)];
    auto isWanted = [&](const DisplayObject* child) {
        return std::any_of(wanted.begin(), wanted.end(), [child](const Entry& entry) { return entry.child.get() == child; });
    };
    // Runs backwards, because a removal shifts the children above it down.
    for (int index = clip.numChildren() - 1; index >= 0; --index) {
        auto child = clip.getChildAt(index);
        if (owned_.count(child.get()) != 0 && !isWanted(child.get())) clip.removeChildAt(index);
    }
    int position = 0;
    // With A, B and a foreign F in the clip, a frame listing B and C removes A, keeps B at 0 and
    // inserts C at 1, giving B, C, F.
    for (const auto& entry : wanted) {
        if (entry.child->parent() == &clip) {
            // Moving keeps the child count, so the last index is one less than when adding.
            clip.setChildIndex(entry.child, std::min(position, clip.numChildren() - 1));
        } else {
            clip.addChildAt(entry.child, std::min(position, clip.numChildren()));
        }
        if (entry.placement) {
            const Placement& placement = *entry.placement;
            entry.child->setX(placement.x);
            entry.child->setY(placement.y);
            entry.child->setScaleX(placement.scaleX);
            entry.child->setScaleY(placement.scaleY);
            entry.child->setRotation(placement.rotation);
            entry.child->setAlpha(placement.alpha);
        }
        ++position;
    }
}

}  // namespace runtime
