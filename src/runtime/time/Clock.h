// A source of the current time in milliseconds; real on the desktop, virtual and stepped in tests.
#pragma once

namespace runtime {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock started.
    virtual double now() const = 0;
    // Whether missed frame ticks are all run (a stepped clock) or skipped (a real one that fell behind).
    virtual bool catchesUpOnFrames() const = 0;
};

}  // namespace runtime
