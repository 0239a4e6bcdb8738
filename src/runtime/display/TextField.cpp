/*
 * Keeps a text, its format and a box, and lays the text out inside that box. Setters that affect
 * the shown text drop the cached layout through relayout, which also refits an auto-sized box;
 * layout() builds a new one when it is next measured or painted. Box sizes are in the field's own
 * coordinates, before its scale.
 */
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/TextLayout.h"

namespace runtime {

TextField::TextField() : defaultFormat_(TextFormat::defaults()), format_(TextFormat::defaults()) {}

TextField::~TextField() = default;

void TextField::setText(std::string text) {
    text_ = std::move(text);
    format_ = defaultFormat_;
    relayout();
}

// Text already there keeps its format; the next setText picks this one up.
void TextField::setDefaultTextFormat(const TextFormat& format) { defaultFormat_ = defaultFormat_.mergedWith(format); }

void TextField::setTextFormat(const TextFormat& format) {
    format_ = format_.mergedWith(format);
    relayout();
}

TextFormat TextField::getTextFormat() const { return format_; }

void TextField::setWordWrap(bool wordWrap) {
    if (wordWrap == wordWrap_) return;
    wordWrap_ = wordWrap;
    relayout();
}

void TextField::setAutoSize(TextFieldAutoSize autoSize) {
    if (autoSize == autoSize_) return;
    autoSize_ = autoSize;
    relayout();
}

void TextField::setWidth(double width) {
    double scale = std::abs(scaleX());
    // The width asked for includes the scale: 200 at scale 2 makes a box of 100. At scale 0 it is
    // taken as it is.
    boxWidth_ = std::max(0.0, scale > 0 ? width / scale : width);
    relayout();
}

void TextField::setHeight(double height) {
    double scale = std::abs(scaleY());
    boxHeight_ = std::max(0.0, scale > 0 ? height / scale : height);
    relayout();
}

double TextField::textWidth() const { return layout().width(); }

double TextField::textHeight() const { return layout().height(); }

Rectangle TextField::paintedBounds() const {
    if (text_.empty()) return {};
    Point origin = layoutOrigin();
    return contentBounds().intersected({origin.x + layout().left(), origin.y, textWidth(), textHeight()});
}

void TextField::paintContent(Canvas& canvas) const {
    if (text_.empty()) return;
    TextLayout::clip(canvas, contentBounds());
    layout().paint(canvas, layoutOrigin(), format_.color.value_or(0));
}

Point TextField::layoutOrigin() const {
    // A box 100 wide without margins has 96 inside; a centred text 40 wide leaves 56 spare and
    // starts at 2 + 28 = 30.
    double x = GUTTER + format_.leftMargin.value_or(0);
    if (!wordWrap_) {
        // Unwrapped lines align among themselves; the block aligns in the box.
        double spare = innerWidth() - textWidth();
        if (format_.align == TextFormatAlign::Center) x += spare / 2;
        if (format_.align == TextFormatAlign::Right) x += spare;
        x -= layout().left();
    }
    return {x, GUTTER};
}

const TextLayout& TextField::layout() const {
    // An unwrapped field passes 0, so the width of a wrapped one is kept at 1 or more.
    if (!layout_) layout_ = std::make_unique<TextLayout>(text_, format_, wordWrap_ ? std::max(innerWidth(), 1.0) : 0.0);
    return *layout_;
}

double TextField::innerWidth() const {
    return boxWidth_ - 2 * GUTTER - format_.leftMargin.value_or(0) - format_.rightMargin.value_or(0);
}

void TextField::relayout() {
    // Dropped first, so that textWidth and textHeight below measure the new layout.
    layout_.reset();
    if (autoSize_ != TextFieldAutoSize::None) {
        if (!wordWrap_) {
            double fitted = textWidth() + 2 * GUTTER + format_.leftMargin.value_or(0) + format_.rightMargin.value_or(0);
            // Shrinking from 100 to 60 at scale 1 gives a shift of 40: Right moves the field by
            // 40, Center by 20.
            double shift = (boxWidth_ - fitted) * scaleX();
            if (autoSize_ == TextFieldAutoSize::Center) setX(x() + shift / 2);
            if (autoSize_ == TextFieldAutoSize::Right) setX(x() + shift);
            boxWidth_ = fitted;
        }
        boxHeight_ = textHeight() + 2 * GUTTER;
    }
    contentChanged();
}

}  // namespace runtime
