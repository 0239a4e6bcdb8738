// The modal box: a question in a box over the dimmed screen, with one row of buttons flush with the box's
// bottom right corner less the skin's margins. The modal manager attaches onModalOpen to the "modalOpened"
// of this box's own modal.
#pragma once

#include <memory>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "zorvi/event/ModalEvent.h"
#include "zorvi/view/base/DimmedBoxView.h"
#include "zorvi/view/base/ModalButtonView.h"

namespace zorvi::view::base {

class ModalView : public DimmedBoxView {
public:
    using Buttons = std::vector<ModalButtonViewPtr>;

    const runtime::DisplayObjectContainerPtr& buttonContainer() const { return buttonContainer_; }
    void setButtonContainer(runtime::DisplayObjectContainerPtr container) { setPart(buttonContainer_, std::move(container)); }
    // One per button of the modal, in the modal's order.
    const Buttons& buttons() const { return buttons_; }
    void setButtons(Buttons buttons) { setPart(buttons_, std::move(buttons)); }

    double modalButtonsHorizontalMargins() const;
    double modalButtonGap() const;
    double modalButtonVerticalMargins() const;

    // Shows the event's text, its middle the button row's height above the screen's middle.
    void onModalOpen(const event::ModalEvent& event);

protected:
    void redraw() override;

private:
    runtime::DisplayObjectContainerPtr buttonContainer_;
    Buttons buttons_;
};

using ModalViewPtr = std::shared_ptr<ModalView>;

}  // namespace zorvi::view::base
