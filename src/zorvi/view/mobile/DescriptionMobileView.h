// The phone's description bar: on screen only while a line is shown.
#pragma once

#include "zorvi/view/base/DescriptionView.h"

namespace zorvi::view::mobile {

class DescriptionMobileView final : public base::DescriptionView {
public:
    DescriptionMobileView() { setVisible(false); }

    void onLineShow(const event::DescriptionEvent& event) override {
        DescriptionView::onLineShow(event);
        setVisible(true);
    }
    void onLineHide(const event::DescriptionEvent& event) override {
        DescriptionView::onLineHide(event);
        setVisible(false);
    }
};

}  // namespace zorvi::view::mobile
