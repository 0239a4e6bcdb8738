// A focus area of the remote control: what the arrow keys and Enter do while it has the focus, and what
// it does when it gains or loses the focus.
#pragma once

namespace zorvi::gameplay {

class IHighlights {
public:
    virtual ~IHighlights() = default;

    virtual void controlLeft() = 0;
    virtual void controlUp() = 0;
    virtual void controlDown() = 0;
    virtual void controlRight() = 0;
    virtual void controlEnter() = 0;
    virtual void gainedFocus() = 0;
    virtual void lostFocus() = 0;
};

}  // namespace zorvi::gameplay
