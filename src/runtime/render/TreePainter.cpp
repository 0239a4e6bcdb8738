#include "runtime/render/TreePainter.h"

#include <cmath>

#include "runtime/render/Canvas.h"
#include "runtime/render/RasterCache.h"

namespace runtime {

namespace {

// Rasters larger than this many frames are painted directly instead of cached.
constexpr double MAX_RASTER_FRAMES = 2;
// How far a raster of slow content may be enlarged to stand in for it while its transform changes.
constexpr double MAX_STAND_IN_ENLARGEMENT = 1.5;

void setMatrix(cairo_t* cr, const Matrix& matrix) {
    cairo_matrix_t native;
    cairo_matrix_init(&native, matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty);
    cairo_set_matrix(cr, &native);
}

}  // namespace

void TreePainter::paint(const DisplayObject& root, const Matrix& rootTransform) {
    backgroundDone_ = !setup_.background.has_value();
    cover_ = setup_.cache != nullptr ? findCover(root, rootTransform, 1) : nullptr;
    if (cover_ != nullptr) backgroundDone_ = true;
    visit(root, rootTransform, 1, 0);
    ensureBackground();
}

const DisplayObject* TreePainter::findCover(const DisplayObject& object, const Matrix& world, double inheritedAlpha) const {
    if (!object.visible()) return nullptr;
    const double alpha = inheritedAlpha * object.alpha();
    if (alpha < 1) return nullptr;
    const DisplayObject::ChildList* children = object.childList();
    const bool hasChildren = children != nullptr && !children->empty();
    // Inside a group nothing lands on the frame by itself.
    if (object.blendMode() != BlendMode::Normal && (hasChildren || object.blendMode() == BlendMode::Add)) return nullptr;
    const DisplayObject* cover = nullptr;
    const Rectangle bounds = object.paintedBounds();
    const Rectangle device = world.transform(bounds);
    if (!bounds.isEmpty() && paintsFromCache(object, world, bounds, device)) {
        const auto content = object.contentKey();
        const RasterCache::Raster* raster = setup_.cache->find(RasterCache::keyFor(content.owner, content.version, world, content.part));
        if (raster != nullptr && !raster->opaqueArea.isEmpty()) {
            const Rectangle& area = raster->opaqueArea;
            if (coversFrame({std::round(world.tx) + raster->originX + area.x, std::round(world.ty) + raster->originY + area.y,
                             area.width, area.height})) {
                cover = &object;
            }
        }
    }
    if (hasChildren) {
        for (const auto& child : *children) {
            if (const DisplayObject* found = findCover(*child, child->transformMatrix().concat(world), alpha)) cover = found;
        }
    }
    return cover;
}

void TreePainter::visit(const DisplayObject& object, const Matrix& world, double inheritedAlpha, int groupDepth) {
    if (setup_.clearMarks) const_cast<DisplayObject&>(object).clearNeedsRedraw();
    if (!object.visible()) return;
    const double alpha = inheritedAlpha * object.alpha();
    if (alpha <= 0) return;
    const DisplayObject::ChildList* children = object.childList();
    const bool hasChildren = children != nullptr && !children->empty();
    const cairo_operator_t blend = object.blendMode() == BlendMode::Add ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER;

    if (hasChildren && object.blendMode() != BlendMode::Normal && cover_ == nullptr) {
        // The group composites on its own first, then lands on what is beneath as one picture.
        ensureBackground();
        cairo_push_group(cr_);
        paintContent(object, world, 1, CAIRO_OPERATOR_OVER, groupDepth + 1);
        for (const auto& child : *children) visit(*child, child->transformMatrix().concat(world), 1, groupDepth + 1);
        cairo_pop_group_to_source(cr_);
        cairo_set_operator(cr_, blend);
        cairo_paint_with_alpha(cr_, alpha);
        cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
        return;
    }
    paintContent(object, world, alpha, blend, groupDepth);
    if (hasChildren) {
        for (const auto& child : *children) visit(*child, child->transformMatrix().concat(world), alpha, groupDepth);
    }
}

void TreePainter::paintContent(const DisplayObject& object, const Matrix& world, double alpha, cairo_operator_t blend,
                               int groupDepth) {
    const Rectangle bounds = object.paintedBounds();
    if (bounds.isEmpty()) return;
    if (setup_.currentLinear != nullptr) (*setup_.currentLinear)[&object] = world;
    if (cover_ != nullptr && cover_ != &object) return;
    const Rectangle device = world.transform(bounds);
    if (device.intersected({0, 0, double(setup_.width), double(setup_.height)}).isEmpty()) return;

    const double snappedX = std::round(world.tx);
    const double snappedY = std::round(world.ty);
    const bool identity = world.isIdentityLinear();
    const bool opaqueCover = groupDepth == 0 && blend == CAIRO_OPERATOR_OVER && alpha >= 1 && identity &&
                             object.contentOpaque() && coversFrame({device.x + snappedX - world.tx, device.y + snappedY - world.ty,
                                                                     device.width, device.height});
    if (opaqueCover || cover_ == &object) {
        // Nothing was painted beneath the cover; it replaces the whole frame.
        cover_ = nullptr;
        backgroundDone_ = true;
        blend = CAIRO_OPERATOR_SOURCE;
    } else {
        ensureBackground();
    }
    cairo_save(cr_);
    cairo_set_operator(cr_, blend);
    // Content too slow to draw directly always goes through the cache, whatever its size.
    const bool slow = setup_.cache != nullptr && object.contentSlowToPaint();
    const bool settledNow = settled(object, world);
    const bool cacheable = setup_.cache != nullptr && !(identity && object.contentIsRaster()) &&
                           (slow || (settledNow && device.width * device.height <= MAX_RASTER_FRAMES * setup_.width * setup_.height));
    if (identity && object.contentIsRaster()) {
        setMatrix(cr_, Matrix::translation(snappedX, snappedY));
        Canvas canvas(cr_, alpha, setup_.smoothing);
        object.paintContent(canvas);
    } else if (slow && !settledNow && paintLatestRaster(object, world, alpha)) {
        // Painted from the raster of an earlier transform until the transform settles.
    } else if (cacheable) {
        const RasterCache::Painter painter = [&](cairo_t* context) {
            Canvas canvas(context, 1, setup_.smoothing);
            object.paintContent(canvas);
        };
        if (setup_.cache->fitsWhole(world, bounds)) {
            const auto content = object.contentKey();
            auto key = RasterCache::keyFor(content.owner, content.version, world, content.part);
            paintRaster(setup_.cache->obtain(key, world, bounds, painter, object.contentBounds()), snappedX, snappedY, alpha);
        } else {
            // Too large to keep whole: only the part on the frame, made for this frame.
            const Rectangle frame{-snappedX, -snappedY, double(setup_.width), double(setup_.height)};
            paintRaster(RasterCache::rasterize(world, bounds, painter, &frame), snappedX, snappedY, alpha);
        }
    } else {
        setMatrix(cr_, world);
        Canvas canvas(cr_, alpha, setup_.smoothing);
        object.paintContent(canvas);
    }
    cairo_restore(cr_);
}

bool TreePainter::paintLatestRaster(const DisplayObject& object, const Matrix& world, double alpha) {
    const auto content = object.contentKey();
    Matrix made;
    const RasterCache::Raster* raster = setup_.cache->findLatest(content.owner, content.version, content.part, made);
    if (raster == nullptr || !raster->surface) return false;
    auto undo = made.inverted();
    if (!undo) return false;
    // Raster pixels back to the content's space, then on with this frame's transform.
    Matrix toDevice = undo->concat(world);
    // Blown up further than this, a raster looks blurred: growing content gets a raster of its own size.
    if (std::abs(toDevice.a * toDevice.d - toDevice.b * toDevice.c) > MAX_STAND_IN_ENLARGEMENT * MAX_STAND_IN_ENLARGEMENT) return false;
    setMatrix(cr_, toDevice);
    cairo_set_source_surface(cr_, raster->surface.get(), raster->originX, raster->originY);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    if (alpha >= 1) {
        cairo_paint(cr_);
    } else {
        cairo_paint_with_alpha(cr_, alpha);
    }
    paintedStandIns_ = true;
    return true;
}

bool TreePainter::paintsFromCache(const DisplayObject& object, const Matrix& world, const Rectangle& bounds,
                                  const Rectangle& device) const {
    if (setup_.cache == nullptr || (world.isIdentityLinear() && object.contentIsRaster())) return false;
    // Content too slow to draw directly always goes through the cache, whatever its size.
    const bool cacheable = object.contentSlowToPaint() ||
                           (settled(object, world) && device.width * device.height <= MAX_RASTER_FRAMES * setup_.width * setup_.height);
    return cacheable && setup_.cache->fitsWhole(world, bounds);
}

void TreePainter::paintRaster(const RasterCache::Raster& raster, double x, double y, double alpha) {
    if (!raster.surface) return;
    cairo_identity_matrix(cr_);
    cairo_set_source_surface(cr_, raster.surface.get(), x + raster.originX, y + raster.originY);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    if (alpha >= 1) {
        cairo_paint(cr_);
    } else {
        cairo_paint_with_alpha(cr_, alpha);
    }
}

bool TreePainter::coversFrame(const Rectangle& device) const {
    return device.x <= 0 && device.y <= 0 && device.right() >= setup_.width && device.bottom() >= setup_.height;
}

bool TreePainter::settled(const DisplayObject& object, const Matrix& world) const {
    if (setup_.previousLinear == nullptr) return true;
    auto found = setup_.previousLinear->find(&object);
    return found == setup_.previousLinear->end() || found->second.hasSameLinearPart(world);
}

void TreePainter::ensureBackground() {
    if (backgroundDone_) return;
    backgroundDone_ = true;
    const std::uint32_t color = *setup_.background;
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr_, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

}  // namespace runtime
