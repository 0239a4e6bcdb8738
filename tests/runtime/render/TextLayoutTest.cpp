// Text fields and the text of vector art share one layout path, which mends broken UTF-8 before pango
// sees it.
#include "runtime/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/movie/TextExtent.h"
#include "runtime/render/Renderer.h"

namespace runtime {
namespace {

// Two bytes that begin no UTF-8 sequence, and the text with a replacement character for each.
const std::string BROKEN = "Door\xff\xfe key";
// EF BF BD is U+FFFD in UTF-8, once for each bad byte. The space after it also ends the hex
// escape, which would swallow a following letter from a to f.
const std::string MENDED = "Door\xEF\xBF\xBD\xEF\xBF\xBD key";

struct Shown {
    double textWidth;
    std::vector<std::uint32_t> pixels;
};

// Renders the text alone on a small stage and keeps every pixel, row by row, so that two texts can
// be compared exactly.
Shown shownInAField(const std::string& text) {
    auto stage = std::make_shared<Stage>(160, 40);
    auto field = stage->addChild(std::make_shared<TextField>());
    field->setDefaultTextFormat({.size = 20});
    field->setWidth(160);
    field->setText(text);
    Renderer renderer;
    renderer.render(*stage);
    Shown shown{field->textWidth(), {}};
    for (int y = 0; y < renderer.height(); ++y) {
        for (int x = 0; x < renderer.width(); ++x) shown.pixels.push_back(renderer.pixel(x, y));
    }
    return shown;
}

TEST(TextLayoutTest, BrokenUtf8InATextFieldDrawsReplacementCharactersAndPangoNeverSeesIt) {
    ::testing::internal::CaptureStderr();
    const Shown broken = shownInAField(BROKEN);
    // Ends the capture, so only the drawing of the broken text is covered. Pango reports bad input
    // as a warning on stderr.
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("Invalid UTF-8"), std::string::npos) << printed;

    const Shown mended = shownInAField(MENDED);
    EXPECT_EQ(broken.textWidth, mended.textWidth);
    EXPECT_TRUE(broken.pixels == mended.pixels) << "the broken text draws otherwise than the mended one";
    // Had the bad bytes simply been dropped, the widths would be equal.
    EXPECT_GT(broken.textWidth, shownInAField("Door key").textWidth);
}

TEST(TextLayoutTest, TheTextOfVectorArtMeasuresAsAFieldLaysItOut) {
    TextExtent::Font font;
    font.family = TextFormat::DEFAULT_FONT;
    font.size = 20;
    // Measuring gets the broken text and the layout the mended one, so they agree only if
    // measuring mends its input.
    const TextExtent extent = TextExtent::measure(BROKEN, font);
    const TextLayout layout(MENDED, TextFormat{.size = 20}, 0);
    EXPECT_EQ(extent.advance, layout.width());
    // The ascent reaches from the baseline up to the top of the ink, not to the font's nominal
    // height.
    EXPECT_EQ(extent.ascent, layout.baseline() - layout.ink().top());
    EXPECT_GT(extent.ascent, 10);
}

}  // namespace
}  // namespace runtime
