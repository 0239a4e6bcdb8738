// One picture of a symbol's frame, shown by a symbol clip: vector art drawn by the rasteriser and shared
// by every instance of the symbol, so that they share its cached rasters too.
//
// Its bounds and hit test come from the art's own geometry (see ArtGeometry): the box of each drawn
// element, with half the stroke width, cut by clip paths and masks. Never a pointer target itself.
#pragma once

#include <memory>

#include "runtime/display/DisplayObject.h"

namespace runtime {

class ArtRun;

class VectorPicture : public DisplayObject {
public:
    explicit VectorPicture(std::shared_ptr<const ArtRun> art);

    const std::shared_ptr<const ArtRun>& art() const { return art_; }

    Rectangle contentBounds() const override;
    Rectangle paintedBounds() const override;
    bool contentContains(Point local) const override;
    void paintContent(Canvas& canvas) const override;
    bool contentSlowToPaint() const override { return true; }
    bool contentRasterizedUpright() const override;
    ContentKey contentKey() const override;
    std::string className() const override { return "Shape"; }

private:
    std::shared_ptr<const ArtRun> art_;
};

}  // namespace runtime
