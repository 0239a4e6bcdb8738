/*
 * Builds a pango layout once in the constructor, reads its measures back in pixels, and later
 * shows that same layout through cairo. The text is repaired and its line breaks unified before
 * pango gets it, and sizes and spacings are brought into range. Measuring comes last in the
 * constructor, since font, spacing, alignment and wrapping all affect the extents.
 */
#include "runtime/render/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/render/Canvas.h"

namespace runtime {

namespace {

// One context for all text, with no hinting of outlines or metrics.
PangoContext* sharedContext() {
    // Made on first use and kept for the life of the process. The context takes a copy of the
    // options, so they are destroyed right away.
    static PangoContext* context = [] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(made, options);
        cairo_font_options_destroy(options);
        return made;
    }();
    return context;
}

// Larger sizes and spacings lay out as these, well inside what pango's integer units hold.
constexpr double MAX_FONT_SIZE = 10000;
constexpr double MAX_LETTER_SPACING = 10000;

PangoAlignment alignmentOf(TextFormatAlign align) {
    switch (align) {
    case TextFormatAlign::Center:
        return PANGO_ALIGN_CENTER;
    case TextFormatAlign::Right:
        return PANGO_ALIGN_RIGHT;
    case TextFormatAlign::Left:
        break;
    }
    return PANGO_ALIGN_LEFT;
}

// Reads every field without a check, so the format must have been merged over the defaults first.
// Letter spacing stays 0.
TextLayout::Font fontOf(const TextFormat& resolved) {
    return {.family = *resolved.font, .size = *resolved.size, .bold = *resolved.bold, .italic = *resolved.italic};
}

// pango takes valid UTF-8 only: each broken sequence becomes the replacement character.
std::string laidOutText(const std::string& text) {
    // Returns newly allocated memory, which is copied into a string and then given back with
    // g_free.
    gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
    std::string lines(valid);
    g_free(valid);
    // A carriage return followed by a line feed becomes two line feeds, which leaves an empty line
    // between.
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    return lines;
}

// pango counts in 1024 units to the pixel: 1536 units are 1.5 pixels.
Rectangle inPixels(const PangoRectangle& rectangle) {
    return {double(rectangle.x) / PANGO_SCALE, double(rectangle.y) / PANGO_SCALE, double(rectangle.width) / PANGO_SCALE,
            double(rectangle.height) / PANGO_SCALE};
}

}  // namespace

struct TextLayout::Pango {
    // Takes over the reference that pango_layout_new returns, and the destructor drops it. A copy
    // would drop it twice, hence no copying.
    explicit Pango(PangoLayout* made) : layout(made) {}
    Pango(const Pango&) = delete;
    Pango& operator=(const Pango&) = delete;
    ~Pango() { g_object_unref(layout); }
    PangoLayout* layout;
};

TextLayout::TextLayout(const std::string& text, const Font& font, TextFormatAlign align, double wrapWidth)
    : pango_(std::make_unique<Pango>(pango_layout_new(sharedContext()))) {
    PangoLayout* layout = pango_->layout;
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.family.c_str());
    // A size that is negative, infinite or not a number becomes 0, and 12000 becomes 10000.
    const double size = std::isfinite(font.size) && font.size > 0 ? std::min(font.size, MAX_FONT_SIZE) : 0;
    pango_font_description_set_absolute_size(description, size * PANGO_SCALE);
    pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    if (font.letterSpacing != 0 && std::isfinite(font.letterSpacing)) {
        const double spacing = std::clamp(font.letterSpacing, -MAX_LETTER_SPACING, MAX_LETTER_SPACING);
        PangoAttrList* attributes = pango_attr_list_new();
        // The list takes ownership of the attribute, and the layout holds its own reference to the
        // list, so only the list is released here.
        pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(static_cast<int>(spacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    pango_layout_set_alignment(layout, alignmentOf(align));
    // Without a width pango never wraps, and alignment then works among the lines themselves.
    if (wrapWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_text(layout, laidOutText(text).c_str(), -1);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    const Rectangle lines = inPixels(logical);
    left_ = lines.x;
    width_ = lines.width;
    height_ = lines.height;
    // Text of spaces alone has a logical extent but no ink, so ink_ keeps its empty default.
    if (ink.width > 0 && ink.height > 0) ink_ = inPixels(ink);
    baseline_ = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
}

// Format fields override the defaults, and the merged result supplies both font and alignment.
TextLayout::TextLayout(const std::string& text, const TextFormat& format, double wrapWidth)
    : TextLayout(text, fontOf(TextFormat::defaults().mergedWith(format)),
                 *TextFormat::defaults().mergedWith(format).align, wrapWidth) {}

TextLayout::~TextLayout() = default;

void TextLayout::paint(Canvas& canvas, Point origin, std::uint32_t color) const {
    cairo_t* cr = canvas.context();
    // Only the low 24 bits of the color count; opacity comes from the canvas.
    cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0,
                          canvas.alpha());
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, pango_->layout);
    // Clears the current point set above, so that the next path on this context does not start
    // from it.
    cairo_new_path(cr);
}

// Narrows whatever clip is already set, and lasts until the caller restores the cairo state.
void TextLayout::clip(Canvas& canvas, const Rectangle& rectangle) {
    cairo_rectangle(canvas.context(), rectangle.x, rectangle.y, rectangle.width, rectangle.height);
    cairo_clip(canvas.context());
}

}  // namespace runtime
