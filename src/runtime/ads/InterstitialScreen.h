// The full-screen page of a house advert: an opaque backdrop that takes every touch, the advert's picture
// fitted inside the screen and centred, and a round close button in the top right corner.
#pragma once

#include <functional>
#include <memory>

#include "runtime/display/Sprite.h"

namespace runtime {

class InterstitialScreen : public Sprite {
public:
    static constexpr const char* CLOSE_BUTTON_NAME = "closeButton";

    // onClose runs when the close button is tapped; the screen does not remove itself.
    InterstitialScreen(int width, int height, const DisplayObjectPtr& picture, std::function<void()> onClose);

    const SpritePtr& closeButton() const { return closeButton_; }

    std::string className() const override { return "InterstitialScreen"; }

private:
    SpritePtr closeButton_;
};

}  // namespace runtime
