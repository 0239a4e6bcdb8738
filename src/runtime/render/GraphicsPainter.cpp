/*
 * Draws vector shapes by replaying each group's segments as a cairo path, filling it and then
 * stroking it, so a group's line lies over its own fill and later groups lie over earlier ones.
 * Both passes trace the path anew, because cairo's fill, clip and stroke each consume it. The
 * canvas supplies the context, whose transform applies to the coordinates, and an alpha multiplied
 * into colours and bitmap fills alike.
 */
#include "runtime/render/GraphicsPainter.h"

#include <cairo.h>

#include <cmath>

#include "runtime/display/Graphics.h"
#include "runtime/render/BitmapPainter.h"
#include "runtime/render/Canvas.h"

namespace runtime {

namespace {

void setColor(cairo_t* cr, std::uint32_t color, double alpha) {
    cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0, alpha);
}

void tracePath(cairo_t* cr, const Graphics::Group& group, bool closeOutlines) {
    cairo_new_path(cr);
    Point pen;
    for (const auto& segment : group.segments) {
        switch (segment.kind) {
        case Graphics::Segment::Kind::Move:
            // Only fills close their outlines; a stroke leaves them open, so that no extra closing
            // line is drawn. Before the first point this does nothing.
            if (closeOutlines) cairo_close_path(cr);
            cairo_move_to(cr, segment.to.x, segment.to.y);
            break;
        case Graphics::Segment::Kind::Line:
            // Without a current point cairo would take the line's end as its start and draw
            // nothing, so the outline begins at pen.
            if (!cairo_has_current_point(cr)) cairo_move_to(cr, pen.x, pen.y);
            cairo_line_to(cr, segment.to.x, segment.to.y);
            break;
        case Graphics::Segment::Kind::Curve: {
            if (!cairo_has_current_point(cr)) cairo_move_to(cr, pen.x, pen.y);
            // The cubic with the same shape as the quadratic.
            const Point& c = segment.control;
            const Point& to = segment.to;
            // From (0, 0) through control (3, 3) to (6, 0), the cubic's control points are (2, 2)
            // and (4, 2).
            cairo_curve_to(cr, pen.x + 2.0 / 3 * (c.x - pen.x), pen.y + 2.0 / 3 * (c.y - pen.y), to.x + 2.0 / 3 * (c.x - to.x),
                           to.y + 2.0 / 3 * (c.y - to.y), to.x, to.y);
            break;
        }
        }
        pen = segment.to;
    }
    if (closeOutlines) cairo_close_path(cr);
}

void fill(Canvas& canvas, const Graphics::Group& group) {
    cairo_t* cr = canvas.context();
    const auto& style = group.fill;
    tracePath(cr, group, true);
    // Set ahead of both branches, since cairo_clip follows the fill rule as cairo_fill does.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    if (style.kind == Graphics::Fill::Kind::Color) {
        setColor(cr, style.color, style.alpha * canvas.alpha());
        cairo_fill(cr);
        return;
    }
    auto surface = BitmapPainter::surfaceOf(*style.bitmap);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface.get());
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, style.matrix.a, style.matrix.b, style.matrix.c, style.matrix.d, style.matrix.tx, style.matrix.ty);
    // A pattern matrix maps shape coordinates to bitmap ones, the reverse of style.matrix: at
    // scale 2, shape x 10 reads bitmap x 5. Without an inverse, as at scale 0, nothing is painted.
    if (cairo_matrix_invert(&matrix) == CAIRO_STATUS_SUCCESS) {
        cairo_pattern_set_matrix(pattern, &matrix);
        cairo_pattern_set_extend(pattern, style.repeat ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
        cairo_pattern_set_filter(pattern, style.smooth || canvas.smoothing() ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_save(cr);
        cairo_clip(cr);
        cairo_set_source(cr, pattern);
        cairo_paint_with_alpha(cr, canvas.alpha());
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    cairo_pattern_destroy(pattern);
}

void stroke(Canvas& canvas, const Graphics::Group& group) {
    cairo_t* cr = canvas.context();
    tracePath(cr, group, false);
    setColor(cr, group.line.color, group.line.alpha * canvas.alpha());
    if (group.line.thickness > 0) {
        cairo_set_line_width(cr, group.line.thickness);
    } else {
        // A hairline is one device pixel wide at any scale.
        double x = 1, y = 0;
        // At scale 4 the device vector (1, 0) becomes (0.25, 0), giving a width of 0.25.
        cairo_device_to_user_distance(cr, &x, &y);
        cairo_set_line_width(cr, std::hypot(x, y));
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

}  // namespace

void GraphicsPainter::paint(Canvas& canvas, const Graphics& graphics) {
    for (const auto& group : graphics.groups()) {
        if (group.segments.empty()) continue;
        if (group.fill.kind != Graphics::Fill::Kind::None) fill(canvas, group);
        if (group.line.present) stroke(canvas, group);
    }
}

}  // namespace runtime
