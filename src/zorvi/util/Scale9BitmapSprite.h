// A bitmap cut into nine slices, so that it stretches to any size while its corners keep theirs.
//
// The middle column stretches with the width and the middle row with the height; the container's own
// scale never changes. The slices are drawn once (at construction and updateState); resizing only moves
// and scales them.
#pragma once

#include <array>
#include <memory>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Rectangle.h"
#include "runtime/display/Sprite.h"

namespace zorvi::util {

class Scale9BitmapSprite : public runtime::Sprite {
public:
    // Keeps a copy of the bitmap; centre is the stretching rectangle in bitmap pixels.
    Scale9BitmapSprite(const runtime::BitmapData& bitmap, const runtime::Rectangle& centre);

    // Below the margin sums the middle shrinks to nothing; the corners keep their size.
    void setWidth(double width) override;
    void setHeight(double height) override;
    // The centre slice's scale; setting it scales the middle column or row.
    double scaleX() const override;
    void setScaleX(double scaleX) override;
    double scaleY() const override;
    void setScaleY(double scaleY) override;

    // Redraws the slices from a bitmap of the same size, keeping their sizes and places; an
    // ArgumentError ("New and old bitmapData dimensions must be equal") and no change for another size.
    void updateState(const runtime::BitmapData& bitmap);

    std::string className() const override { return "Scale9BitmapSprite"; }

private:
    // In the order the slices are added as children.
    enum Slice { TopLeft, TopRight, BottomRight, BottomLeft, Top, Right, Bottom, Left, Centre, SLICE_COUNT };

    void draw(Slice slice);
    void placeRightColumn();
    void placeBottomRow();
    runtime::Sprite& piece(Slice slice) const { return *pieces_[slice]; }

    runtime::BitmapDataPtr bitmap_;
    std::array<runtime::Rectangle, SLICE_COUNT> regions_;
    std::array<std::shared_ptr<runtime::Sprite>, SLICE_COUNT> pieces_;
    double horizontalMarginSum_;
    double verticalMarginSum_;
};

using Scale9BitmapSpritePtr = std::shared_ptr<Scale9BitmapSprite>;

}  // namespace zorvi::util
