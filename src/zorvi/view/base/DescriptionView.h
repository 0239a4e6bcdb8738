// The one-line description bar along the top of the screen: a nine-slice background of the screen's width
// and the skin's height, with the centred line in it. Taps pass through it to what lies beneath.
//
// The description manager attaches onLineShow and onLineHide to its own announcements.
#pragma once

#include <memory>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/TextField.h"
#include "zorvi/event/DescriptionEvent.h"
#include "zorvi/view/base/View.h"

namespace zorvi::view::base {

class DescriptionView : public View {
public:
    DescriptionView();

    const runtime::DisplayObjectContainerPtr& background() const { return background_; }
    void setBackground(runtime::DisplayObjectContainerPtr background) { setPart(background_, std::move(background)); }
    const runtime::TextFieldPtr& textDisplay() const { return textDisplay_; }
    void setTextDisplay(runtime::TextFieldPtr field) { setPart(textDisplay_, std::move(field)); }

    // Shows the event's text, centred in the bar.
    virtual void onLineShow(const event::DescriptionEvent& event);
    // Empties the text; the bar stays.
    virtual void onLineHide(const event::DescriptionEvent& event);

protected:
    void redraw() override;

private:
    runtime::DisplayObjectContainerPtr background_;
    runtime::TextFieldPtr textDisplay_;
};

using DescriptionViewPtr = std::shared_ptr<DescriptionView>;

}  // namespace zorvi::view::base
