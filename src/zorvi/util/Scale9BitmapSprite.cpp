/*
 * Cuts a bitmap into a three by three grid of child sprites and resizes by stretching the middle
 * ones and shifting those after them. The constructor fixes the regions in bitmap pixels, then
 * creates, places and draws the pieces. A change of size or scale first alters the middle column
 * or row, then sets the right column or bottom row against the centre piece, so that order
 * matters. Swapping the bitmap redraws the pieces but leaves their positions and scales alone.
 */
#include "zorvi/util/Scale9BitmapSprite.h"

#include <algorithm>

#include "runtime/core/Errors.h"
#include "runtime/display/Matrix.h"

namespace zorvi::util {

Scale9BitmapSprite::Scale9BitmapSprite(const runtime::BitmapData& bitmap, const runtime::Rectangle& centre)
    : bitmap_(bitmap.clone()),
      horizontalMarginSum_(bitmap.width() - centre.width),
      verticalMarginSum_(bitmap.height() - centre.height) {
    const double cx = centre.x;
    const double cy = centre.y;
    const double cw = centre.width;
    const double ch = centre.height;
    // For a bitmap 100 wide and a centre at x 30 that is 40 wide, rx is 70, rw is 30 and
    // horizontalMarginSum_ is 60.
    const double rx = cx + cw;
    const double rw = bitmap.width() - rx;
    const double by = cy + ch;
    const double bh = bitmap.height() - by;
    regions_[TopLeft] = {0, 0, cx, cy};
    regions_[TopRight] = {rx, 0, rw, cy};
    regions_[BottomRight] = {rx, by, rw, bh};
    regions_[BottomLeft] = {0, by, cx, bh};
    regions_[Top] = {cx, 0, cw, cy};
    regions_[Right] = {rx, cy, rw, ch};
    regions_[Bottom] = {cx, by, cw, bh};
    regions_[Left] = {0, cy, cx, ch};
    regions_[Centre] = {cx, cy, cw, ch};
    for (int slice = 0; slice < SLICE_COUNT; ++slice) {
        pieces_[slice] = addChild(std::make_shared<runtime::Sprite>());
        pieces_[slice]->setX(regions_[slice].x);
        pieces_[slice]->setY(regions_[slice].y);
        draw(static_cast<Slice>(slice));
    }
}

void Scale9BitmapSprite::setWidth(double width) {
    // With margins of 30 on each side, a width of 200 leaves 140 for the middle and the right
    // column starts at 170. A width of 50 would leave -10; it is held at 0, and the margins still
    // take up 60.
    const double inner = std::max(0.0, width - horizontalMarginSum_);
    for (Slice slice : {Top, Centre, Bottom}) piece(slice).setWidth(inner);
    placeRightColumn();
}

void Scale9BitmapSprite::setHeight(double height) {
    const double inner = std::max(0.0, height - verticalMarginSum_);
    for (Slice slice : {Left, Centre, Right}) piece(slice).setHeight(inner);
    placeBottomRow();
}

double Scale9BitmapSprite::scaleX() const { return piece(Centre).scaleX(); }

void Scale9BitmapSprite::setScaleX(double scaleX) {
    for (Slice slice : {Top, Centre, Bottom}) piece(slice).setScaleX(scaleX);
    placeRightColumn();
}

double Scale9BitmapSprite::scaleY() const { return piece(Centre).scaleY(); }

void Scale9BitmapSprite::setScaleY(double scaleY) {
    for (Slice slice : {Left, Centre, Right}) piece(slice).setScaleY(scaleY);
    placeBottomRow();
}

void Scale9BitmapSprite::updateState(const runtime::BitmapData& bitmap) {
    // The regions and margin sums come from the first bitmap's size and are not computed again, so
    // only an equal size fits them. Testing before the assignment leaves the old picture whole
    // when this throws.
    if (bitmap.width() != bitmap_->width() || bitmap.height() != bitmap_->height()) {
        throw runtime::ArgumentError("New and old bitmapData dimensions must be equal");
    }
    bitmap_ = bitmap.clone();
    for (Slice slice : {Top, Right, Bottom, Left, TopLeft, TopRight, BottomRight, BottomLeft, Centre}) draw(slice);
}

void Scale9BitmapSprite::draw(Slice slice) {
    const runtime::Rectangle& region = regions_[slice];
    runtime::Graphics& graphics = piece(slice).graphics();
    graphics.clear();
    // Shifting the bitmap back by the region's corner brings that corner to the piece's own
    // origin: for a region at x 70, bitmap column 70 is drawn at 0.
    graphics.beginBitmapFill(bitmap_, runtime::Matrix::translation(-region.x, -region.y), false, false);
    graphics.drawRect(0, 0, region.width, region.height);
    graphics.endFill();
}

void Scale9BitmapSprite::placeRightColumn() {
    // Read from the centre piece as it now stands, so its width or scale must be set before this
    // runs.
    const double x = piece(Centre).x() + piece(Centre).width();
    for (Slice slice : {TopRight, Right, BottomRight}) piece(slice).setX(x);
}

void Scale9BitmapSprite::placeBottomRow() {
    const double y = piece(Centre).y() + piece(Centre).height();
    for (Slice slice : {BottomLeft, Bottom, BottomRight}) piece(slice).setY(y);
}

}  // namespace zorvi::util
