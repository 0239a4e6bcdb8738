// The frames of a clip: how many there are, and what each one shows.
//
// A clip asks its timeline to apply a frame whenever it enters one. Applying keeps the children that
// persist from the frame before (same objects, same state), removes those that leave, adds those that
// enter and places them; children that code added to the clip are left alone.
#pragma once

namespace runtime {

class MovieClip;

class Timeline {
public:
    virtual ~Timeline() = default;
    virtual int totalFrames() const = 0;
    // frame counts from 1.
    virtual void applyFrame(MovieClip& clip, int frame) = 0;
};

}  // namespace runtime
