/*
 * Shows a BitmapData and registers with it as a raw pointer, so that changes to the pixels reach
 * this object as contentChanged(). The registration therefore has to end before the bitmap object
 * does, or when it shows other data.
 */
#include "runtime/display/Bitmap.h"

#include "runtime/render/BitmapPainter.h"

namespace runtime {

Bitmap::Bitmap(BitmapDataPtr bitmapData, bool smoothing) : smoothing_(smoothing) { setBitmapData(std::move(bitmapData)); }

Bitmap::~Bitmap() {
    if (bitmapData_) bitmapData_->removeUser(this);
}

void Bitmap::setBitmapData(BitmapDataPtr bitmapData) {
    // Must come before the assignment, which may release the old data.
    if (bitmapData_) bitmapData_->removeUser(this);
    bitmapData_ = std::move(bitmapData);
    if (bitmapData_) bitmapData_->addUser(this);
    contentChanged();
}

void Bitmap::setSmoothing(bool smoothing) {
    if (smoothing == smoothing_) return;
    smoothing_ = smoothing;
    contentChanged();
}

Rectangle Bitmap::contentBounds() const {
    if (!bitmapData_) return {};
    return {0, 0, double(bitmapData_->width()), double(bitmapData_->height())};
}

void Bitmap::paintContent(Canvas& canvas) const {
    if (bitmapData_) BitmapPainter::paint(canvas, *bitmapData_, smoothing_);
}

}  // namespace runtime
