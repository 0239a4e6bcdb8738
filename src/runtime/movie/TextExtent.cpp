#include "runtime/movie/TextExtent.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

// Unhinted, as the art is drawn at any scale.
PangoContext* measuringContext() {
    static PangoContext* context = [] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(made, options);
        cairo_font_options_destroy(options);
        return made;
    }();
    return context;
}

// Larger sizes and spacings measure as these, well inside what pango's integer units hold.
constexpr double MAX_FONT_SIZE = 10000;
constexpr double MAX_LETTER_SPACING = 10000;

}  // namespace

TextExtent TextExtent::measure(const std::string& text, const Font& font) {
    TextExtent extent;
    if (text.empty() || !(font.size > 0)) return extent;
    PangoLayout* layout = pango_layout_new(measuringContext());
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.family.c_str());
    pango_font_description_set_absolute_size(description, std::min(font.size, MAX_FONT_SIZE) * PANGO_SCALE);
    pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    if (font.letterSpacing != 0 && std::isfinite(font.letterSpacing)) {
        const double spacing = std::clamp(font.letterSpacing, -MAX_LETTER_SPACING, MAX_LETTER_SPACING);
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(static_cast<int>(spacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    // pango takes valid UTF-8 only; a broken sequence measures as the replacement character.
    gchar* valid = g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size()));
    pango_layout_set_text(layout, valid, -1);
    g_free(valid);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    const double baseline = double(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    extent.advance = double(logical.width) / PANGO_SCALE;
    if (ink.width > 0 && ink.height > 0) {
        extent.inkLeft = double(ink.x) / PANGO_SCALE;
        extent.inkRight = double(ink.x + ink.width) / PANGO_SCALE;
        extent.ascent = baseline - double(ink.y) / PANGO_SCALE;
        extent.descent = double(ink.y + ink.height) / PANGO_SCALE - baseline;
    }
    g_object_unref(layout);
    return extent;
}

}  // namespace runtime
