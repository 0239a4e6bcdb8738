// One button of a modal box: the skin's button picture scaled by the skin, with a centred label. The modal
// manager names it after its line key, sets its text and hears its "click".
#pragma once

#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "zorvi/view/base/View.h"

namespace zorvi::view::base {

class ModalButtonView : public View {
public:
    ModalButtonView();

    const runtime::MovieClipPtr& background() const { return background_; }
    void setBackground(runtime::MovieClipPtr background) { setPart(background_, std::move(background)); }
    const runtime::TextFieldPtr& textDisplay() const { return textDisplay_; }
    void setTextDisplay(runtime::TextFieldPtr field) { setPart(textDisplay_, std::move(field)); }
    // The label, centred on the picture.
    void setText(const std::string& text);

protected:
    void redraw() override;

private:
    runtime::MovieClipPtr background_;
    runtime::TextFieldPtr textDisplay_;
};

using ModalButtonViewPtr = std::shared_ptr<ModalButtonView>;

}  // namespace zorvi::view::base
