/*
 * Checks how a text field turns its text, format and box settings into sizes and positions.
 * Measured text is compared with other measurements or with box arithmetic instead of fixed pixel
 * numbers, so the tests don't hang on exact glyph widths. A helper builds a field with a default
 * format and a text; the tests then change size mode, wrapping, scale or margins and read the
 * result.
 */
#include "runtime/display/TextField.h"

#include <gtest/gtest.h>

#include "runtime/display/Sprite.h"

namespace runtime {
namespace {

TextFieldPtr fieldWith(const std::string& text, TextFormat format = {}) {
    auto field = std::make_shared<TextField>();
    // The format comes first because text takes the default format when it is set.
    field->setDefaultTextFormat(format);
    field->setText(text);
    return field;
}

TEST(TextFieldTest, TextIsMeasuredInPixelsOfItsSize) {
    auto small = fieldWith("Hello", {.size = 10});
    auto large = fieldWith("Hello", {.size = 40});
    // Guards the ratios below, which would also hold if both widths came out as zero.
    EXPECT_GT(small->textWidth(), 10);
    EXPECT_NEAR(large->textWidth(), 4 * small->textWidth(), 1);
    EXPECT_NEAR(large->textHeight(), 4 * small->textHeight(), 1);
    EXPECT_GT(fieldWith("Hello", {.size = 10, .bold = true})->textWidth(), small->textWidth());
}

TEST(TextFieldTest, ArialAndNoFontAtAllUseTheSameFace) {
    auto arial = fieldWith("Escape the lair", {.font = "Arial", .size = 20});
    auto plain = fieldWith("Escape the lair", {.size = 20});
    EXPECT_DOUBLE_EQ(arial->textWidth(), plain->textWidth());
}

TEST(TextFieldTest, AutoSizeFitsAFieldThatDoesNotWrapAroundItsAnchor) {
    // A field at x 100, 300 wide: its left edge is at 100, its centre at 250, its right edge at 400.
    struct Case {
        TextFieldAutoSize mode;
        const char* anchor;
        double expected;
        double (*anchorOf)(const TextField&);
    };
    const Case cases[] = {
        {TextFieldAutoSize::Left, "left", 100, [](const TextField& field) { return field.x(); }},
        {TextFieldAutoSize::Center, "centre", 250, [](const TextField& field) { return field.x() + field.width() / 2; }},
        {TextFieldAutoSize::Right, "right", 400, [](const TextField& field) { return field.x() + field.width(); }},
    };
    for (const Case& c : cases) {
        auto field = std::make_shared<TextField>();
        field->setX(100);
        // Position and width are set before the text, since they define the anchor: with x 100 and
        // width 300 the right edge to hold is 400.
        field->setWidth(300);
        field->setAutoSize(c.mode);
        field->setText("A short line");
        EXPECT_NEAR(field->width(), field->textWidth() + 2 * TextField::GUTTER, 1e-6) << c.anchor;
        EXPECT_NEAR(field->height(), field->textHeight() + 2 * TextField::GUTTER, 1e-6) << c.anchor;
        EXPECT_NEAR(c.anchorOf(*field), c.expected, 1e-6) << c.anchor;
        double shortWidth = field->width();
        // A second, longer text shows that the anchor survives regrowth: the left edge stays in
        // one mode, while in the others x moves left to make room.
        field->setText("A much longer line of text than before");
        EXPECT_GT(field->width(), shortWidth) << c.anchor;
        EXPECT_NEAR(c.anchorOf(*field), c.expected, 1e-6) << c.anchor;
    }
}

TEST(TextFieldTest, AWrappingFieldKeepsItsWidthAndTakesTheHeightOfItsLines) {
    auto field = std::make_shared<TextField>();
    field->setWidth(120);
    field->setWordWrap(true);
    field->setMultiline(true);
    field->setAutoSize(TextFieldAutoSize::Left);
    field->setText("one");
    double oneLine = field->height();
    field->setText("one two three four five six seven eight nine ten");
    EXPECT_EQ(field->width(), 120);
    // One line's height less both gutters is the bare line. Asking for more than 2.5 of those
    // proves wrapping without fixing where the lines break.
    EXPECT_GT(field->height(), 2.5 * (oneLine - 2 * TextField::GUTTER));
    EXPECT_LE(field->textWidth(), 120 - 2 * TextField::GUTTER);
}

TEST(TextFieldTest, WithoutAutoSizeTheBoxStaysAndScalingShowsIt) {
    auto field = fieldWith("Some words that are longer than the box");
    EXPECT_EQ(field->width(), 100);
    EXPECT_EQ(field->height(), 100);
    field->setScaleX(2);
    EXPECT_EQ(field->width(), 200);
    field->setWidth(50);  // resizes the box, keeping the scale
    EXPECT_EQ(field->scaleX(), 2);
    // Width is measured after scaling, so 50 at scale 2 means a box of 25 in the field's own
    // space.
    EXPECT_EQ(field->width(), 50);
}

TEST(TextFieldTest, FormatsMergeOverTheDisplayDefaults) {
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat({.color = 0xFF0000u});
    field->setText("red");
    // Only size and alignment are given here, so the red must come from the default format and the
    // font from the display defaults.
    field->setTextFormat({.size = 30, .align = TextFormatAlign::Center});
    TextFormat format = field->getTextFormat();
    EXPECT_EQ(format.font, TextFormat::DEFAULT_FONT);
    EXPECT_EQ(format.color, 0xFF0000u);
    EXPECT_EQ(format.size, 30);
    EXPECT_EQ(format.align, TextFormatAlign::Center);
    // New text takes the default format again.
    field->setText("again");
    // The default format names only a colour, so the size falls back to 12 and the 30 set on the
    // old text is gone.
    EXPECT_EQ(field->getTextFormat().size, 12);
}

TEST(TextFieldTest, MarginsWidenAnAutoSizedField) {
    auto plain = fieldWith("Margins");
    plain->setAutoSize(TextFieldAutoSize::Left);
    auto padded = fieldWith("Margins", {.leftMargin = 10.0, .rightMargin = 6.0});
    padded->setAutoSize(TextFieldAutoSize::Left);
    // Text and gutters are equal in both fields and cancel out, leaving the margins: 10 + 6 = 16.
    // Both texts were set before auto-sizing, so switching it on must refit the box at once.
    EXPECT_NEAR(padded->width(), plain->width() + 16, 1e-6);
}

}  // namespace
}  // namespace runtime
