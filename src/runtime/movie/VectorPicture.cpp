/*
 * Adapts a shared ArtRun to the display list: bounds, hit tests and painting are passed on to the
 * art, and only the canvas's alpha is handled here.
 */
#include "runtime/movie/VectorPicture.h"

#include "runtime/movie/ArtRun.h"
#include "runtime/render/Canvas.h"

namespace runtime {

VectorPicture::VectorPicture(std::shared_ptr<const ArtRun> art) : art_(std::move(art)) {}

Rectangle VectorPicture::contentBounds() const { return art_->bounds(); }

Rectangle VectorPicture::paintedBounds() const { return art_->paintedBounds(); }

bool VectorPicture::contentContains(Point local) const { return art_->contains(local); }

void VectorPicture::paintContent(Canvas& canvas) const {
    cairo_t* context = canvas.context();
    if (canvas.alpha() >= 1) {
        art_->paint(context);
        return;
    }
    // The art is drawn whole into a group and faded once; fading each element by itself would let
    // overlapping ones show through each other.
    cairo_push_group(context);
    art_->paint(context);
    cairo_pop_group_to_source(context);
    cairo_paint_with_alpha(context, canvas.alpha());
}

bool VectorPicture::contentRasterizedUpright() const { return art_->drawsThroughLayers(); }

DisplayObject::ContentKey VectorPicture::contentKey() const { return {art_.get(), art_->id(), 0}; }

}  // namespace runtime
