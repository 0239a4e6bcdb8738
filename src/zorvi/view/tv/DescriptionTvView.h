// The television's description bar: a box fitted around the line, with equal margins on all four sides,
// at 5 % of the screen's height from the top and at opacity 0.8; on screen only while a line is shown.
#pragma once

#include "zorvi/view/base/DescriptionView.h"

namespace zorvi::view::tv {

class DescriptionTvView final : public base::DescriptionView {
public:
    DescriptionTvView() { setVisible(false); }

    // The text centred in the box, and the box fitted to it.
    void onLineShow(const event::DescriptionEvent& event) override;
    void onLineHide(const event::DescriptionEvent& event) override;

protected:
    void redraw() override;
};

}  // namespace zorvi::view::tv
