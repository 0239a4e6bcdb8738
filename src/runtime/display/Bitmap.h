// A display object that shows a BitmapData; its whole rectangle takes the pointer for its container.
#pragma once

#include <memory>

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

namespace runtime {

class Bitmap : public DisplayObject {
public:
    explicit Bitmap(BitmapDataPtr bitmapData = nullptr, bool smoothing = false);
    ~Bitmap() override;

    const BitmapDataPtr& bitmapData() const { return bitmapData_; }
    void setBitmapData(BitmapDataPtr bitmapData);
    // Filters the pixels when the bitmap is scaled or turned.
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool smoothing);

    Rectangle contentBounds() const override;
    bool contentContains(Point local) const override { return contentBounds().contains(local); }
    void paintContent(Canvas& canvas) const override;
    bool contentOpaque() const override { return bitmapData_ && !bitmapData_->transparent(); }
    bool contentIsRaster() const override { return true; }
    std::string className() const override { return "Bitmap"; }

private:
    BitmapDataPtr bitmapData_;
    bool smoothing_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace runtime
