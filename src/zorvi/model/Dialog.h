// A dialogue being shown, line by line, in its dialogue view.
#pragma once

#include <memory>
#include <string>

#include "zorvi/model/DialogAttributes.h"

namespace zorvi::view::base {
class DialogView;
}

namespace zorvi::model {

class Dialog : public DialogAttributes {
public:
    static inline const std::string TYPE_NAME = "zorvi.model.Dialog";

    // The panel while the dialogue is on screen; the dialog layer owns it.
    std::shared_ptr<view::base::DialogView> view() const { return view_.lock(); }
    void view(const std::shared_ptr<view::base::DialogView>& view) { view_ = view; }

private:
    std::weak_ptr<view::base::DialogView> view_;
};

using DialogPtr = std::shared_ptr<Dialog>;

}  // namespace zorvi::model
