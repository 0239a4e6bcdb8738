#include "runtime/render/TextLayout.h"

#include <pango/pangocairo.h>

#include "runtime/render/Canvas.h"

namespace runtime {

namespace {

// One context for all text, with no hinting of outlines or metrics.
PangoContext* sharedContext() {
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

}  // namespace

struct TextLayout::Pango {
    explicit Pango(PangoLayout* made) : layout(made) {}
    Pango(const Pango&) = delete;
    Pango& operator=(const Pango&) = delete;
    ~Pango() { g_object_unref(layout); }
    PangoLayout* layout;
};

TextLayout::TextLayout(const std::string& text, const TextFormat& format, double wrapWidth)
    : pango_(std::make_unique<Pango>(pango_layout_new(sharedContext()))) {
    const TextFormat resolved = TextFormat::defaults().mergedWith(format);
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, resolved.font->c_str());
    pango_font_description_set_absolute_size(font, *resolved.size * PANGO_SCALE);
    pango_font_description_set_weight(font, *resolved.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(font, *resolved.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    PangoLayout* layout = pango_->layout;
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_alignment(layout, alignmentOf(*resolved.align));
    if (wrapWidth > 0) {
        pango_layout_set_width(layout, static_cast<int>(wrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    // The platform breaks lines at carriage returns as well as line feeds.
    std::string lines = text;
    for (char& character : lines) {
        if (character == '\r') character = '\n';
    }
    pango_layout_set_text(layout, lines.c_str(), static_cast<int>(lines.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    left_ = double(logical.x) / PANGO_SCALE;
    width_ = double(logical.width) / PANGO_SCALE;
    height_ = double(logical.height) / PANGO_SCALE;
}

TextLayout::~TextLayout() = default;

void TextLayout::paint(Canvas& canvas, Point origin, std::uint32_t color) const {
    cairo_t* cr = canvas.context();
    cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0,
                          canvas.alpha());
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, pango_->layout);
    cairo_new_path(cr);
}

void TextLayout::clip(Canvas& canvas, const Rectangle& rectangle) {
    cairo_rectangle(canvas.context(), rectangle.x, rectangle.y, rectangle.width, rectangle.height);
    cairo_clip(canvas.context());
}

}  // namespace runtime
