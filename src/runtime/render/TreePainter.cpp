/*
 * Turns a tree of display objects into a flat list of entries in painting order, then paints that
 * list with cairo. Planning chooses for each piece of content how it gets to the frame: copied as
 * a bitmap, taken from a cached raster, rasterized for this frame alone, shown from a raster of
 * another transform, or drawn directly. It also records the area touched and the part known to be
 * opaque. Painting follows those choices and can be limited to a region. Entries point to their
 * objects, so the tree must stay alive and unchanged between the two.
 */
#include "runtime/render/TreePainter.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/Canvas.h"

namespace runtime {

namespace {

using Entry = DisplayList::Entry;

// Rasters larger than this many frames are painted directly instead of cached.
constexpr double MAX_RASTER_FRAMES = 2;
// How far a raster of slow content may be enlarged to stand in for it while its transform changes.
constexpr double MAX_STAND_IN_ENLARGEMENT = 1.5;
// How far past its transformed bounds drawing may reach: antialiasing, hairlines, filtered edges.
constexpr int DIRECT_MARGIN = 2;
// Opaque pixels of a raster are copied apart from the rest when there are enough of them to pay for
// the second operation.
constexpr long long MIN_COPIED_AREA = 64 * 64;

// Replaces the current transform instead of adding to it, so matrix must lead all the way to
// device pixels.
void setMatrix(cairo_t* cr, const Matrix& matrix) {
    cairo_matrix_t native;
    cairo_matrix_init(&native, matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty);
    cairo_set_matrix(cr, &native);
}

Matrix linearPart(const Matrix& matrix) { return {matrix.a, matrix.b, matrix.c, matrix.d, 0, 0}; }

// The whole pixel a translation lands content on; far away (or not a number) lands it off every frame.
int snapped(double translation) {
    constexpr double FARTHEST = 1 << 28;
    // Only not-a-number differs from itself. Halves round away from zero: 2.5 lands on 3 and -2.5
    // on -3.
    return translation == translation ? static_cast<int>(std::round(std::clamp(translation, -FARTHEST, FARTHEST))) : static_cast<int>(FARTHEST);
}

RasterCache::Key keyOf(const Entry& entry, const Matrix& linear) {
    return RasterCache::keyFor(entry.content.owner, entry.content.version, linear, entry.content.part);
}

// The device pixels a cached raster surely paints opaque, shown under world at whole pixels.
PixelBox opaqueOnFrame(const RasterCache::Raster& raster, const Matrix& world) {
    // The opaque area counts from the raster's own corner. With originX -3 and a translation of
    // 10.4, a left edge of 1 lands on 10 - 3 + 1 = 8.
    return raster.opaqueArea.moved(snapped(world.tx) + raster.originX, snapped(world.ty) + raster.originY);
}

void addRectangle(cairo_t* cr, const PixelBox& box) {
    cairo_rectangle(cr, box.left, box.top, box.right - box.left, box.bottom - box.top);
}

// Fills the path with the source, at the alpha.
void fillWithAlpha(cairo_t* cr, double alpha) {
    // cairo can fill only at the source's own alpha, so less than full alpha clips to the path and
    // paints through it. That clip stays until the caller restores the state.
    if (alpha >= 1) {
        cairo_fill(cr);
        return;
    }
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
}

}  // namespace

DisplayList TreePainter::plan(const DisplayObject& root, const Matrix& rootTransform) const {
    DisplayList list;
    if (setup_.background) {
        Entry background;
        background.kind = Entry::Kind::Background;
        background.color = *setup_.background;
        background.area = {0, 0, setup_.width, setup_.height};
        list.add(background);
    }
    // Order matters from here on: rasterizeFrameCovers() can still give an entry its opaque area,
    // so it runs before hideCovered().
    visit(list, root, rootTransform, 1, nullptr);
    list.finish();
    rasterizeFrameCovers(list);
    list.hideCovered();
    return list;
}

void TreePainter::paint(const DisplayObject& root, const Matrix& rootTransform) { paint(plan(root, rootTransform)); }

// Makes the missing rasters of slow content that spans the whole frame, because only a finished
// raster tells which pixels are opaque. It goes from the topmost entry down and stops at the first
// that is opaque everywhere, so nothing beneath that one is rasterized here.
void TreePainter::rasterizeFrameCovers(DisplayList& list) const {
    if (setup_.cache == nullptr) return;
    const PixelBox frame{0, 0, setup_.width, setup_.height};
    auto& entries = list.entries();
    // Counts from the last index down to 0 without the unsigned index wrapping inside the loop; an
    // empty list runs it not at all.
    for (std::size_t at = entries.size(); at-- > 0;) {
        Entry& entry = entries[at];
        // Group members, added content and anything translucent cannot cover what is beneath, so
        // they are passed over.
        if (entry.kind != Entry::Kind::Content || entry.group != nullptr || entry.add || entry.alpha < 1 || entry.area != frame) continue;
        if (entry.path == Entry::Path::Raster && !entry.raster.surface && entry.object->contentSlowToPaint()) {
            entry.raster = obtainRaster(entry);
            entry.opaque = opaqueOnFrame(entry.raster, entry.world).intersected(entry.area);
        }
        if (entry.opaque == frame) return;
    }
}

const RasterCache::Raster& TreePainter::obtainRaster(const Entry& entry) const {
    return setup_.cache->obtain(keyOf(entry, entry.world), entry.world, entry.object->paintedBounds(), painterOf(*entry.object));
}

// The returned function refers to the object and must not outlive it. It draws at alpha 1, since
// the entry's alpha is applied when the raster lands on the frame, so one raster serves every
// alpha.
RasterCache::Painter TreePainter::painterOf(const DisplayObject& object) const {
    return [&object, smoothing = setup_.smoothing](cairo_t* context) {
        Canvas canvas(context, 1, smoothing);
        object.paintContent(canvas);
    };
}

void TreePainter::visit(DisplayList& list, const DisplayObject& object, const Matrix& world, double inheritedAlpha,
                        const DisplayObject* group) const {
    // Comes before the visibility test, so an invisible object loses its mark too. Its children
    // are not visited and keep theirs.
    if (setup_.clearMarks) const_cast<DisplayObject&>(object).clearNeedsRedraw();
    if (!object.visible()) return;
    // Alpha multiplies down the tree: 0.5 within 0.5 gives 0.25. At 0 the whole subtree is left
    // out.
    const double alpha = inheritedAlpha * object.alpha();
    if (alpha <= 0) return;
    const DisplayObject::ChildList* children = object.childList();
    const bool hasChildren = children != nullptr && !children->empty();

    if (hasChildren && object.blendMode() != BlendMode::Normal) {
        // The group composites on its own first, then lands on what is beneath as one picture.
        Entry bounds;
        // The same entry is reused for both ends of the group. Each end stores the other's index
        // as its partner, which stays valid when the list grows, unlike a reference.
        bounds.kind = Entry::Kind::GroupBegin;
        bounds.object = &object;
        bounds.group = group;
        bounds.world = world;
        bounds.alpha = alpha;
        bounds.add = object.blendMode() == BlendMode::Add;
        const std::size_t begin = list.add(bounds);
        // Members start again at alpha 1, because the group's own alpha is applied once, when the
        // finished picture lands. Applied to each member, it would let overlapping children show
        // through one another.
        planContent(list, object, world, 1, false, &object);
        for (const auto& child : *children) visit(list, *child, child->transformMatrix().concat(world), 1, &object);
        // The union covers nested groups as well, and members with an empty area add nothing to
        // it. paint() sizes the group's surface by it.
        for (std::size_t member = begin + 1; member < list.entries().size(); ++member) {
            bounds.area = bounds.area.united(list.entries()[member].area);
        }
        bounds.kind = Entry::Kind::GroupEnd;
        bounds.partner = begin;
        const std::size_t end = list.add(bounds);
        list.entries()[begin].area = bounds.area;
        list.entries()[begin].partner = end;
        return;
    }
    // Reached with a blend mode other than Normal only when there are no children: a single
    // content blends by itself and needs no group.
    planContent(list, object, world, alpha, object.blendMode() == BlendMode::Add, group);
    if (hasChildren) {
        for (const auto& child : *children) visit(list, *child, child->transformMatrix().concat(world), alpha, group);
    }
}

// Adds one entry for the object's own content, or none when it paints nothing. The first branch
// that applies decides the path, so their order is a ranking. Rasters are only looked up here, not
// made.
void TreePainter::planContent(DisplayList& list, const DisplayObject& object, const Matrix& world, double alpha, bool add,
                              const DisplayObject* group) const {
    const Rectangle bounds = object.paintedBounds();
    if (bounds.isEmpty()) return;
    Entry entry;
    entry.object = &object;
    entry.group = group;
    entry.world = world;
    entry.alpha = alpha;
    entry.add = add;
    entry.content = object.contentKey();

    const Rectangle device = world.transform(bounds);
    const int snappedX = snapped(world.tx);
    const int snappedY = snapped(world.ty);
    const bool identity = world.isIdentityLinear();
    // Content too slow to draw directly always goes through the cache, whatever its size.
    const bool slow = setup_.cache != nullptr && object.contentSlowToPaint();
    // Content whose scale or rotation is changing would need a new raster each frame, so unless it
    // is slow it is not cached until it settles.
    const bool settledNow = settled(object, world);
    const Matrix made = RasterCache::rasterLinear(world, object.contentRasterizedUpright());
    // On a frame of 1280 x 800 the limit is 2048000 device pixels, so content of 2000 x 1000 is
    // cached and 2000 x 1100 is not. Content that is already a raster and shown unscaled gains
    // nothing from another copy.
    const bool cacheable = setup_.cache != nullptr && !(identity && object.contentIsRaster()) &&
                           (slow || (settledNow && device.width * device.height <= MAX_RASTER_FRAMES * setup_.width * setup_.height));
    if (identity && object.contentIsRaster()) {
        entry.path = Entry::Path::Bitmap;
        entry.area = PixelBox::around(bounds).moved(snappedX, snappedY);
        if (object.contentOpaque()) entry.opaque = entry.area;
    } else if (slow && !settledNow && planStandIn(object, world, entry)) {
        // Painted from the raster of another transform until the transform settles.
    } else if (!made.hasSameLinearPart(world)) {
        planTurned(object, world, made, entry);
    } else if (cacheable && setup_.cache->fitsWhole(world, bounds)) {
        entry.path = Entry::Path::Raster;
        entry.rasterLinear = linearPart(world);
        entry.area = RasterCache::areaOf(world, bounds).moved(snappedX, snappedY);
        // When nothing is found, the entry stays without a raster and paintEntry() makes it, so
        // content that ends up hidden costs none.
        if (const RasterCache::Raster* raster = setup_.cache->find(keyOf(entry, world))) {
            entry.raster = *raster;
            entry.opaque = opaqueOnFrame(*raster, world);
        }
    } else if (cacheable) {
        // Too large to keep whole: only the part on the frame, made for this frame.
        entry.path = Entry::Path::FrameRaster;
        // The frame as seen from the snapped content: with snappedX -100 and a width of 1280 it
        // spans 100 to 1380.
        const Rectangle frame{double(-snappedX), double(-snappedY), double(setup_.width), double(setup_.height)};
        entry.area = RasterCache::areaOf(world, bounds, &frame).moved(snappedX, snappedY);
    } else {
        entry.path = Entry::Path::Direct;
        entry.area = PixelBox::around(world.transform(bounds.united(object.contentBounds()))).grown(DIRECT_MARGIN);
    }
    // The opaque part is cut after the area, so that it always lies within it.
    entry.area = entry.area.intersected({0, 0, setup_.width, setup_.height});
    entry.opaque = entry.opaque.intersected(entry.area);
    list.add(std::move(entry));
}

bool TreePainter::planStandIn(const DisplayObject& object, const Matrix& world, Entry& entry) const {
    // Its own raster of the frame before, else the newest of its content: never one that only happens to
    // have been painted last, so that what stands in does not depend on what was painted.
    const RasterCache::Raster* raster = nullptr;
    Matrix made;
    const Entry* before = setup_.previous != nullptr ? setup_.previous->contentOf(object) : nullptr;
    // Only these paths record in rasterLinear the transform their raster was made at.
    if (before != nullptr &&
        (before->path == Entry::Path::Raster || before->path == Entry::Path::StandIn || before->path == Entry::Path::Turned)) {
        made = before->rasterLinear;
        raster = setup_.cache->find(keyOf(entry, made));
    }
    if (raster == nullptr) raster = setup_.cache->findNewest(entry.content.owner, entry.content.version, entry.content.part, made);
    if (raster == nullptr || !raster->surface) return false;
    auto undo = made.inverted();
    if (!undo) return false;
    // Raster pixels back to the content's space, then on with this frame's transform.
    const Matrix toDevice = undo->concat(world);
    // Blown up further than this, a raster looks blurred: growing content gets a raster of its own size.
    if (std::abs(toDevice.a * toDevice.d - toDevice.b * toDevice.c) > MAX_STAND_IN_ENLARGEMENT * MAX_STAND_IN_ENLARGEMENT) return false;
    entry.path = Entry::Path::StandIn;
    entry.rasterLinear = made;
    entry.raster = *raster;
    const Rectangle pixels{double(raster->originX), double(raster->originY), double(raster->width), double(raster->height)};
    entry.area = PixelBox::around(toDevice.transform(pixels)).grown(DIRECT_MARGIN);
    return true;
}

// Plans content whose raster is made at a different linear part than it is shown with; toDevice
// makes up the difference. An early return leaves the area empty, and paint() skips such an entry.
void TreePainter::planTurned(const DisplayObject& object, const Matrix& world, const Matrix& made, Entry& entry) const {
    entry.path = Entry::Path::Turned;
    entry.rasterLinear = made;
    // Squashed flat, it paints nothing.
    const auto undo = made.inverted();
    if (!undo) return;
    const Matrix toDevice = undo->concat(world);
    // turnedWindow() inverts toDevice without checking, both here and again from paintTurned(),
    // and relies on this test.
    if (!toDevice.inverted()) return;
    const Rectangle bounds = object.paintedBounds();
    const std::optional<Rectangle> window = turnedWindow(made, toDevice, bounds);
    const PixelBox pixels = RasterCache::areaOf(made, bounds, window ? &*window : nullptr);
    if (pixels.isEmpty()) return;
    // No window means that the raster fits the cache whole, which also implies that there is a
    // cache. A raster of just a window is not looked up.
    if (!window) {
        if (const RasterCache::Raster* raster = setup_.cache->find(keyOf(entry, made))) entry.raster = *raster;
    }
    const Rectangle covered{double(pixels.left), double(pixels.top), double(pixels.right - pixels.left), double(pixels.bottom - pixels.top)};
    entry.area = PixelBox::around(toDevice.transform(covered)).grown(DIRECT_MARGIN);
}

// Nothing when the whole raster can be cached; otherwise the frame carried back into the raster's
// space, so that only the part that can show is rasterized.
std::optional<Rectangle> TreePainter::turnedWindow(const Matrix& made, const Matrix& toDevice, const Rectangle& bounds) const {
    if (setup_.cache != nullptr && setup_.cache->fitsWhole(made, bounds)) return std::nullopt;
    return toDevice.inverted()->transform(Rectangle{0, 0, double(setup_.width), double(setup_.height)});
}

// Content without an earlier entry counts as settled, and so does content that was only moved,
// since translation is not compared.
bool TreePainter::settled(const DisplayObject& object, const Matrix& world) const {
    if (setup_.previous == nullptr) return true;
    const Entry* before = setup_.previous->contentOf(object);
    return before == nullptr || before->world.hasSameLinearPart(world);
}

void TreePainter::paint(const DisplayList& list, const Region* within) {
    // Kept in a member for clipToShowing() while the list is painted, and reset at the end because
    // the region belongs to the caller.
    within_ = within;
    const auto& entries = list.entries();
    for (std::size_t at = 0; at < entries.size(); ++at) {
        const Entry& entry = entries[at];
        const bool skipped = entry.hidden || entry.area.isEmpty() || (within != nullptr && !within->intersects(entry.area));
        switch (entry.kind) {
        case Entry::Kind::Background: {
            if (skipped) break;
            cairo_save(cr_);
            if (clipToShowing(entry)) {
                cairo_identity_matrix(cr_);
                // Replaces the old pixels instead of blending over them, as the surface still
                // holds the frame before.
                cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
                cairo_set_source_rgb(cr_, ((entry.color >> 16) & 0xFF) / 255.0, ((entry.color >> 8) & 0xFF) / 255.0,
                                     (entry.color & 0xFF) / 255.0);
                addRectangle(cr_, entry.area);
                cairo_fill(cr_);
            }
            cairo_restore(cr_);
            break;
        }
        case Entry::Kind::GroupBegin:
            if (skipped) {
                // Jumps to the GroupEnd, and the loop's own step then passes it. Members are left
                // out, and so are the pop and restore that would have no matching push and save.
                at = entry.partner;
                break;
            }
            // The group's own surface spans its area, whatever is repainted: transformed drawing samples
            // its pixels from the same places in it.
            cairo_save(cr_);
            cairo_reset_clip(cr_);
            clipTo({entry.area});
            cairo_push_group(cr_);
            // Inside the group only the repainted parts need drawing, although its surface spans
            // the full area.
            if (within != nullptr) clipTo(within->boxes());
            break;
        case Entry::Kind::GroupEnd:
            // Reached only when the matching GroupBegin was painted. Popping brings back the clip
            // from before the push, and the restore below ends the save made there.
            cairo_pop_group_to_source(cr_);
            if (clipToShowing(entries[entry.partner])) {
                cairo_set_operator(cr_, entry.add ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
                cairo_paint_with_alpha(cr_, entry.alpha);
            }
            cairo_restore(cr_);
            break;
        case Entry::Kind::Content:
            if (!skipped) paintEntry(entry);
            break;
        }
    }
    within_ = nullptr;
}

void TreePainter::paintEntry(const Entry& entry) {
    const DisplayObject& object = *entry.object;
    const cairo_operator_t blend = entry.add ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER;
    const int snappedX = snapped(entry.world.tx);
    const int snappedY = snapped(entry.world.ty);
    const RasterCache::Painter painter = painterOf(object);
    cairo_save(cr_);
    // Members of a group are painted inside its own clip.
    if (entry.group == nullptr && !clipToShowing(entry)) {
        cairo_restore(cr_);
        return;
    }
    switch (entry.path) {
    case Entry::Path::Bitmap: {
        // Opaque pixels over anything are themselves: copied, not blended.
        const bool copied = blend == CAIRO_OPERATOR_OVER && entry.alpha >= 1 && object.contentOpaque();
        // SOURCE gives the same pixels as blending here, without reading what is beneath.
        cairo_set_operator(cr_, copied ? CAIRO_OPERATOR_SOURCE : blend);
        // Moves by whole pixels, so that each bitmap pixel falls on exactly one device pixel.
        setMatrix(cr_, Matrix::translation(snappedX, snappedY));
        Canvas canvas(cr_, entry.alpha, setup_.smoothing);
        object.paintContent(canvas);
        break;
    }
    case Entry::Path::Raster:
        if (entry.raster.surface) {
            paintRaster(entry.raster, snappedX, snappedY, entry.alpha, blend);
        } else {
            // Not in the cache when planned, so it is made now and kept there for later frames.
            paintRaster(obtainRaster(entry), snappedX, snappedY, entry.alpha, blend);
        }
        break;
    case Entry::Path::FrameRaster: {
        const Rectangle frame{double(-snappedX), double(-snappedY), double(setup_.width), double(setup_.height)};
        paintRaster(RasterCache::rasterize(entry.world, object.paintedBounds(), painter, &frame), snappedX, snappedY, entry.alpha, blend);
        break;
    }
    case Entry::Path::StandIn:
        // The inverse exists, because planStandIn() refuses a raster whose transform has none.
        paintIsolated(entry.area, blend, [&] { paintTransformed(entry.raster, entry.rasterLinear.inverted()->concat(entry.world), entry.alpha); });
        break;
    case Entry::Path::Turned:
        paintIsolated(entry.area, blend, [&] { paintTurned(entry, painter); });
        break;
    case Entry::Path::Direct:
        paintIsolated(entry.area, blend, [&] {
            setMatrix(cr_, entry.world);
            Canvas canvas(cr_, entry.alpha, setup_.smoothing);
            object.paintContent(canvas);
        });
        break;
    }
    cairo_restore(cr_);
}

// Draws onto a surface of its own spanning the whole area, then lands the result through the
// caller's clip. Antialiased edges and resampled pixels thus come out the same whether all or only
// part of the area is repainted.
void TreePainter::paintIsolated(const PixelBox& area, cairo_operator_t blend, const std::function<void()>& draw) {
    cairo_save(cr_);
    // Drops the clip to the repainted region for the drawing only; the restore after the pop
    // brings it back.
    cairo_reset_clip(cr_);
    clipTo({area});
    cairo_push_group(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    draw();
    cairo_pattern_t* drawn = cairo_pop_group(cr_);
    cairo_restore(cr_);
    // The group was drawn in device pixels, so it goes back without any transform.
    cairo_identity_matrix(cr_);
    cairo_set_source(cr_, drawn);
    cairo_set_operator(cr_, blend);
    cairo_paint(cr_);
    cairo_pattern_destroy(drawn);
}

void TreePainter::paintRaster(const RasterCache::Raster& raster, int x, int y, double alpha, cairo_operator_t blend) {
    if (!raster.surface || raster.paintsNothing()) return;
    const int left = x + raster.originX;
    const int top = y + raster.originY;
    const PixelBox whole{left, top, left + raster.width, top + raster.height};
    cairo_identity_matrix(cr_);
    cairo_set_source_surface(cr_, raster.surface.get(), left, top);
    // The raster lands on whole pixels at its own size, so no pixel needs interpolating.
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
    // A uniform raster is its one pixel, repeated.
    if (raster.uniform) cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_REPEAT);
    cairo_set_operator(cr_, blend);
    // Copying is right only for plain blending at full alpha. Below 4096 opaque pixels, a single
    // blended fill does it all.
    if (blend != CAIRO_OPERATOR_OVER || alpha < 1 || raster.opaqueArea.area() < MIN_COPIED_AREA) {
        addRectangle(cr_, whole);
        fillWithAlpha(cr_, alpha);
        return;
    }
    // Opaque pixels over anything are themselves: copied, and only the rest blended.
    const PixelBox core = raster.opaqueArea.moved(left, top);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    addRectangle(cr_, core);
    cairo_fill(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    // These four strips and the core tile the raster without overlap, so each pixel is painted
    // once.
    const PixelBox rest[] = {{whole.left, whole.top, whole.right, core.top},
                             {whole.left, core.bottom, whole.right, whole.bottom},
                             {whole.left, core.top, core.left, core.bottom},
                             {core.right, core.top, whole.right, core.bottom}};
    for (const PixelBox& piece : rest) {
        if (!piece.isEmpty()) addRectangle(cr_, piece);
    }
    cairo_fill(cr_);
}

void TreePainter::paintTurned(const Entry& entry, const RasterCache::Painter& painter) {
    const Matrix& made = entry.rasterLinear;
    const Matrix toDevice = made.inverted()->concat(entry.world);
    RasterCache::Raster raster = entry.raster;
    // planTurned() found no raster. The same window test as in planning chooses again between a
    // raster of the visible part, made for this frame, and a whole one that goes into the cache.
    if (!raster.surface) {
        const Rectangle bounds = entry.object->paintedBounds();
        if (const std::optional<Rectangle> window = turnedWindow(made, toDevice, bounds)) {
            raster = RasterCache::rasterize(made, bounds, painter, &*window);
        } else {
            raster = setup_.cache->obtain(keyOf(entry, made), made, bounds, painter);
        }
    }
    paintTransformed(raster, toDevice, entry.alpha);
}

void TreePainter::paintTransformed(const RasterCache::Raster& raster, const Matrix& toDevice, double alpha) {
    if (!raster.surface || raster.paintsNothing()) return;
    // Must come before the source is set, since cairo fixes a source to the transform in force at
    // that moment.
    setMatrix(cr_, toDevice);
    cairo_set_source_surface(cr_, raster.surface.get(), raster.originX, raster.originY);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    // A repeated pixel has no edge of its own, so the rectangle bounds it. Other rasters are
    // transparent beyond their edges and can simply be painted.
    if (raster.uniform) {
        cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_REPEAT);
        cairo_rectangle(cr_, raster.originX, raster.originY, raster.width, raster.height);
        fillWithAlpha(cr_, alpha);
    } else if (alpha >= 1) {
        cairo_paint(cr_);
    } else {
        cairo_paint_with_alpha(cr_, alpha);
    }
}

// Limits painting to the part of the entry that is repainted and not covered. False means that
// nothing is left and the caller must not paint. An empty showing list stands for no limit.
bool TreePainter::clipToShowing(const Entry& entry) {
    // With one box or no region at all, clipping twice in a row gives the right intersection.
    if (within_ == nullptr || within_->boxes().size() == 1) {
        if (within_ != nullptr) clipTo(within_->boxes());
        clipTo(entry.showing);
        return true;
    }
    if (entry.showing.empty()) {
        clipTo(within_->boxes());
        return true;
    }
    // cairo 1.16 intersects one clip of several boxes with another wrongly: one clip of their common parts.
    std::vector<PixelBox> both;
    for (const PixelBox& repainted : within_->boxes()) {
        for (const PixelBox& shown : entry.showing) {
            // For example, repainted {0, 0, 10, 10} and shown {5, 5, 20, 20} have {5, 5, 10, 10}
            // in common.
            const PixelBox common = repainted.intersected(shown);
            if (!common.isEmpty()) both.push_back(common);
        }
    }
    // clipTo() takes an empty list as no clip, which here would let the whole entry paint.
    if (both.empty()) return false;
    clipTo(both);
    return true;
}

void TreePainter::clipTo(const std::vector<PixelBox>& boxes) {
    if (boxes.empty()) return;
    // The save guards only the transform. cairo keeps the path apart from the saved state, so the
    // boxes, laid in device pixels, outlast the restore, and the clip set after it stays in force
    // for the caller.
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_new_path(cr_);
    for (const PixelBox& box : boxes) addRectangle(cr_, box);
    cairo_restore(cr_);
    cairo_clip(cr_);
}

}  // namespace runtime
