// The dialogue box: one line at a time in a box over the dimmed screen, moved on by a tap anywhere. The
// dialogue manager attaches onLineShow and onLineHide to its announcements and hears "click" on the view.
#pragma once

#include <memory>

#include "zorvi/event/DialogEvent.h"
#include "zorvi/view/base/DimmedBoxView.h"

namespace zorvi::view::base {

class DialogView : public DimmedBoxView {
public:
    DialogView();

    // Shows the event's text, centred on the screen inside the box.
    void onLineShow(const event::DialogEvent& event);
    void onLineHide(const event::DialogEvent& event);

protected:
    void redraw() override;
};

using DialogViewPtr = std::shared_ptr<DialogView>;

}  // namespace zorvi::view::base
