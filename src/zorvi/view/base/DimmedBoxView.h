// A box in the middle of the screen over a dimming of the whole screen, with a wrapped text: what the
// dialogue and modal boxes share. The dimming is the view's first child and its hit area, so a tap
// anywhere on the screen lands on the box, not on what lies beneath; it keeps the screen size of the
// moment the box was built.
#pragma once

#include <memory>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TextFormat.h"
#include "zorvi/view/base/View.h"

namespace zorvi::view::base {

class DimmedBoxView : public View {
public:
    const runtime::DisplayObjectContainerPtr& background() const { return background_; }
    void setBackground(runtime::DisplayObjectContainerPtr background) { setPart(background_, std::move(background)); }
    const runtime::TextFieldPtr& textDisplay() const { return textDisplay_; }
    void setTextDisplay(runtime::TextFieldPtr field) { setPart(textDisplay_, std::move(field)); }

protected:
    DimmedBoxView();

    // Removes everything but the dimming.
    void clearToDimming();
    // Everything but the dimming removed; then, with a skin and a background, the background of the given
    // size, in whole pixels, centred on the screen and the text field over its width with the format, neither taking the
    // pointer. False when there was no skin or no background.
    bool redrawBox(double width, double height, const runtime::TextFormat& format);
    // Shows the text, its middle at vertical offset centreY from the screen's middle.
    void showText(const std::string& text, double centreY);

private:
    runtime::DisplayObjectContainerPtr background_;
    runtime::TextFieldPtr textDisplay_;
};

}  // namespace zorvi::view::base
