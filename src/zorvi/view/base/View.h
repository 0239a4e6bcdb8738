// A display container built from parts that its factory injects one by one: each part's setter stores the
// part and lays the view out again from whatever parts are present, so the layout after the last part is
// the final one. Flavours override the layout.
#pragma once

#include <memory>
#include <utility>

#include "runtime/display/Sprite.h"
#include "zorvi/model/Skin.h"

namespace zorvi::view::base {

class View : public runtime::Sprite {
public:
    const model::SkinPtr& skin() const { return skin_; }
    virtual void setSkin(model::SkinPtr skin) { setPart(skin_, std::move(skin)); }

protected:
    // Rebuilds the children and their layout from the parts present.
    virtual void redraw() {}

    template <class Part>
    void setPart(Part& slot, Part part) {
        slot = std::move(part);
        redraw();
    }

    // Skin lengths are design pixels: each is multiplied by this ratio where it is used, vertical ones too.
    static double ratio();
    static double screenWidth();
    static double screenHeight();
    // A nine-slice background's size, rounded to whole pixels: its slices then meet on pixel edges, with no
    // seam of partly covered pixels between them.
    static double wholePixels(double length);
    // The skin, for lengths read from it; a StateError before it is set.
    const model::Skin& skinValues() const;

    model::SkinPtr skin_;
};

}  // namespace zorvi::view::base
