// The selected item's zoom picture: scaled to cover the whole screen and centred, taking every tap that no
// higher layer takes. The inventory wires its taps.
#pragma once

#include <memory>

#include "runtime/display/MovieClip.h"
#include "zorvi/view/base/View.h"

namespace zorvi::view::base {

class ItemZoomView : public View {
public:
    ItemZoomView();

    const runtime::MovieClipPtr& image() const { return image_; }
    void setImage(runtime::MovieClipPtr image) { setPart(image_, std::move(image)); }

protected:
    void redraw() override;

private:
    runtime::MovieClipPtr image_;
};

using ItemZoomViewPtr = std::shared_ptr<ItemZoomView>;

}  // namespace zorvi::view::base
