/*
 * Reads movies from SVG text and checks the symbols they list, the display objects they build and
 * the messages of the errors they raise. Checks of a whole scene share the fixture Scene.svg,
 * while small cases write their own markup and pass it to Movie::read. Reading comes first, and
 * createRoot or instantiate then makes the objects. Faults in the markup surface as a FormatError
 * on reading, whereas asking a good movie for an unknown symbol gives a ReferenceError.
 */
#include "runtime/movie/Movie.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "runtime/movie/MovieFixtures.h"
#include "runtime/core/Errors.h"
#include "runtime/movie/HotSpotClip.h"

namespace runtime {
namespace {

// Takes degrees and returns radians, as the standard functions need: 30 gives about 0.524.
double degrees(double value) { return value * std::numbers::pi / 180; }

TEST(MovieTest, ReadsTheStageSizeAndListsTheSymbolsInDocumentOrder) {
    Movie scene = fixtures::movie("Scene.svg");
    EXPECT_EQ(scene.stageWidth(), 1050);
    EXPECT_EQ(scene.stageHeight(), 700);
    // Names are matched with case, so "Hotspot" is an ordinary symbol. The scene's hot spot
    // rectangles, door and window, are not symbols and do not appear in the list.
    EXPECT_EQ(scene.symbolNames(), (std::vector<std::string>{"Backdrop", "Crate", "Plank", "Hotspot", "pkg.HotSpot"}));
}

TEST(MovieTest, RootChildrenComeInOrderWithNameClassAndPlacement) {
    // Width and height are those of the upright box around the placed object, in its parent's
    // units, so they include its turn and scale.
    struct Expected {
        std::optional<std::string> name;  // none: named by the runtime
        std::string className;
        double x, y, rotation, scaleX, alpha;
        bool visible;
        double width, height;
    };
    // The box around a turned rectangle is w cos + h sin wide and w sin + h cos high. At 30
    // degrees the plank of 120 x 20 gives about 113.9 x 77.3, and the window of 120 x 90 about
    // 148.9 x 137.9.
    const double plankWidth = 120 * std::cos(degrees(30)) + 20 * std::sin(degrees(30));
    const double plankHeight = 120 * std::sin(degrees(30)) + 20 * std::cos(degrees(30));
    const double windowWidth = 120 * std::cos(degrees(30)) + 90 * std::sin(degrees(30));
    const double windowHeight = 120 * std::sin(degrees(30)) + 90 * std::cos(degrees(30));
    // The rows follow the order of the children. The hidden entry still takes its place and keeps
    // its size, and its class has a double colon although the symbol is listed with a dot. The
    // sign's 80 already contains its scale of 2.
    const std::vector<Expected> expected{
        {std::nullopt, "Backdrop", 0, 0, 0, 1, 1, true, 1050, 700},
        // The stroke reaches half its width beyond the rectangle.
        {"crate", "Crate", 100, 500, 0, 1, 1, true, 104, 84},
        {"plank", "Plank", 400, 300, 30, 1, 1, true, plankWidth, plankHeight},
        {"sign", "Hotspot", 600, 100, 0, 2, 0.5, true, 80, 80},
        {"packaged", "pkg::HotSpot", 10, 10, 0, 1, 1, false, 10, 10},
        {"door", "HotSpot", 700, 200, 0, 1, 1, true, 150, 300},
        {"window", "HotSpot", 600, 80, 30, 1, 1, true, windowWidth, windowHeight},
    };
    auto root = fixtures::movie("Scene.svg").createRoot();
    // A wrong count must stop the test here, because the loop fetches one child for each row.
    ASSERT_EQ(root->numChildren(), static_cast<int>(expected.size()));
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const Expected& want = expected[index];
        auto child = root->getChildAt(static_cast<int>(index));
        SCOPED_TRACE(want.className);
        if (want.name) {
            EXPECT_EQ(child->name(), *want.name);
        } else {
            // Just the start is compared, as the rest of a runtime name may depend on what was
            // made before.
            EXPECT_TRUE(child->name().starts_with("instance")) << child->name();
        }
        EXPECT_EQ(child->className(), want.className);
        EXPECT_NEAR(child->x(), want.x, 1e-9);
        EXPECT_NEAR(child->y(), want.y, 1e-9);
        EXPECT_NEAR(child->rotation(), want.rotation, 1e-9);
        EXPECT_NEAR(child->scaleX(), want.scaleX, 1e-9);
        EXPECT_NEAR(child->alpha(), want.alpha, 1e-9);
        EXPECT_EQ(child->visible(), want.visible);
        EXPECT_NEAR(child->width(), want.width, 1e-6);
        EXPECT_NEAR(child->height(), want.height, 1e-6);
    }
}

// A skew cannot be held by a display object: it is dropped, and the instance keeps its turn, the length of
// its x axis and its height across that axis.
TEST(MovieTest, ASkewIsDroppedAndTheHeightAcrossTheXAxisKept) {
    struct Case {
        std::string transform;
        double rotation, scaleX, scaleY;
    };
    const double tan30 = std::tan(degrees(30));
    // In the matrix case the x axis is (2, 0) and the y axis (3, 4): scaleY is 4, the part of the
    // y axis across x, and not its length 5. skewY(30) turns the x axis by 30 degrees and
    // stretches it to about 1.155; the area stays 1, so the height across it is 1 / 1.155. The
    // last case keeps its mirroring as a negative scaleX with no turn, although a turn of 180
    // degrees with a negative scaleY would describe the same placement.
    const std::vector<Case> cases{
        {"skewX(45)", 0, 1, 1},
        {"translate(5 5) skewX(30) scale(2 3)", 0, 2, 3},
        {"matrix(2 0 3 4 0 0)", 0, 2, 4},
        {"skewY(30)", 30, std::hypot(1, tan30), 1 / std::hypot(1, tan30)},
        {"scale(-1 1) skewX(20)", 0, -1, 1},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.transform);
        const std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"90\"><defs><symbol id=\"Square\">"
                                 "<rect width=\"10\" height=\"10\"/></symbol></defs><use href=\"#Square\" transform=\"" +
                                 each.transform + "\"/></svg>";
        auto square = Movie::read("Skew.svg", *ByteArray::fromText(text)).createRoot()->getChildAt(0);
        EXPECT_NEAR(square->rotation(), each.rotation, 1e-9);
        EXPECT_NEAR(square->scaleX(), each.scaleX, 1e-9);
        EXPECT_NEAR(square->scaleY(), each.scaleY, 1e-9);
    }
}

TEST(MovieTest, AHotSpotIsItsUnturnedRectangleThatTakesThePointerAndPaintsNothing) {
    auto root = fixtures::movie("Scene.svg").createRoot();
    auto window = std::dynamic_pointer_cast<HotSpotClip>(root->getChildByName("window"));
    ASSERT_NE(window, nullptr);
    // Nothing is painted, so hits have to come from the rectangle itself, and the size checked
    // below does not come from a picture.
    EXPECT_TRUE(window->paintedBounds().isEmpty());
    // Turned about its own corner: a point just inside the far corner of the turned rectangle is on it.
    const Point farCorner = window->localToGlobal({119, 89});
    EXPECT_TRUE(window->hitTestPoint(farCorner.x, farCorner.y, true));
    // This point would be inside if the rectangle were not turned. Turned, it reaches just about
    // 104 to the right of its corner, so 119 is beyond it.
    EXPECT_FALSE(window->hitTestPoint(600 + 119, 80 + 1, true));
    // With the turn taken away the surrounding box is the rectangle itself, so its plain size can
    // be read.
    window->setRotation(0);
    EXPECT_DOUBLE_EQ(window->width(), 120);
    EXPECT_DOUBLE_EQ(window->height(), 90);
}

TEST(MovieTest, InstantiatesSymbolsByTheirListedName) {
    Movie scene = fixtures::movie("Scene.svg");
    // The same symbol has two spellings: the listed name with a dot is used to ask for it, and
    // className reports a double colon. hasSymbol does not accept the second.
    EXPECT_EQ(scene.instantiate("pkg.HotSpot")->className(), "pkg::HotSpot");
    EXPECT_NE(scene.instantiate("Crate"), scene.instantiate("Crate"));
    EXPECT_TRUE(scene.hasSymbol("Crate"));
    EXPECT_FALSE(scene.hasSymbol("pkg::HotSpot"));
    try {
        scene.instantiate("Barrel");
        FAIL() << "no error";
    } catch (const ReferenceError& error) {
        EXPECT_STREQ(error.what(), "Class Barrel is not defined in Scene.svg.");
    }
}

TEST(MovieTest, TheSameBytesAreReadOnceAndTheirInstancesShareThePictures) {
    auto bytes = fixtures::movieBytes("Scene.svg");
    auto first = Movie::load("Scene.svg", *bytes).instantiate("Crate");
    // The fixture is read into a second array, so the sharing goes by equal contents and not by
    // the array object.
    auto second = Movie::load("Scene.svg", *fixtures::movieBytes("Scene.svg")).instantiate("Crate");
    ASSERT_EQ(first->numChildren(), 1);
    ASSERT_EQ(second->numChildren(), 1);
    EXPECT_NE(first->getChildAt(0), second->getChildAt(0));
    // The children are separate objects, but owner and version of their content keys agree, which
    // marks them as showing one shared picture.
    EXPECT_EQ(first->getChildAt(0)->contentKey().owner, second->getChildAt(0)->contentKey().owner);
    EXPECT_EQ(first->getChildAt(0)->contentKey().version, second->getChildAt(0)->contentKey().version);
}

// Every broken movie names the file, the element and the line.
TEST(MovieTest, BrokenMoviesFailWithFileElementAndLine) {
    const std::string head = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">\n";
    struct Case {
        std::string text;
        // Compared in full, so rewording an error means changing its rows here.
        std::string message;
    };
    const std::vector<Case> cases{
        {head + "<defs>\n<symbol id=\"Door\"/>\n</defs>\n<use href=\"#Dor\"/>\n</svg>",
         "Broken.svg:5: <use href=\"#Dor\">: unknown symbol \"Dor\""},
        // Not well-formed: blamed on the element left open, at its start tag, or on the tag the parser broke off in.
        {head + "<defs>\n<symbol id=\"Door\">\n<rect width=\"5\" height=\"5\">\n</symbol>\n</defs>\n</svg>",
         "Broken.svg:4: <rect>: left open (not well-formed XML: Start-end tags mismatch at line 5)"},
        {head + "<defs>\n<symbol id=\"Door\">\n<rect width=\"5\" height=\"5\"/>\n<circle r=\"2\"/>\n</defs>\n</svg>",
         "Broken.svg:3: <symbol id=\"Door\">: left open (not well-formed XML: Start-end tags mismatch at line 6)"},
        {head + "<defs>\n<symbol id=\"Door\">\n<!-- <g> -->\n<rect width=\"5\" height=\"5\"/>\n",
         "Broken.svg:3: <symbol id=\"Door\">: left open (not well-formed XML: Start-end tags mismatch at line 5)"},
        {head + "<defs>\n<symbol id=\"Door\">\n<rect width=5 height=\"5\"/>\n</symbol>\n</defs>\n</svg>",
         "Broken.svg:4: <rect>: not well-formed XML (Error parsing element attribute at line 4)"},
        {head + "</svg>\n</svg>", "Broken.svg:3: </svg>: not well-formed XML (Start-end tags mismatch at line 3)"},
        {"", "Broken.svg:1: not well-formed XML (No document element found)"},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\">\n</svg>", "Broken.svg:1: <svg>: no stage size"},
        // Numbers, lengths, opacities and transforms that do not read.
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1O0\" height=\"100\"/>", "Broken.svg:1: <svg width=\"1O0\">: bad length \"1O0\""},
        {head + "<defs>\n<symbol id=\"Door\"/>\n</defs>\n<use href=\"#Door\" x=\"6OO\"/>\n</svg>",
         "Broken.svg:5: <use x=\"6OO\">: bad length \"6OO\""},
        {head + "<defs>\n<symbol id=\"Door\"/>\n</defs>\n<use href=\"#Door\" y=\"12em\"/>\n</svg>",
         "Broken.svg:5: <use y=\"12em\">: bad length \"12em\""},
        {head + "<rect class=\"HotSpot\" id=\"door\" width=\"4O\" height=\"4\"/>\n</svg>",
         "Broken.svg:2: <rect width=\"4O\">: bad length \"4O\""},
        {head + "<defs>\n<symbol id=\"Door\"/>\n</defs>\n<use href=\"#Door\" opacity=\"O.5\"/>\n</svg>",
         "Broken.svg:5: <use opacity=\"O.5\">: bad opacity \"O.5\""},
        {head + "<defs>\n<symbol id=\"Door\"/>\n</defs>\n<use href=\"#Door\" style=\"opacity: half\"/>\n</svg>",
         "Broken.svg:5: <use style=\"opacity: half\">: bad opacity \"half\""},
        {head + "<defs>\n<symbol id=\"Door\"/>\n</defs>\n<use href=\"#Door\" transform=\"rotate(3O)\"/>\n</svg>",
         "Broken.svg:5: <use transform=\"rotate(3O)\">: bad transform \"rotate(3O)\""},
        {head + "<defs>\n<symbol id=\"Door\"/>\n</defs>\n<use href=\"#Door\" transform=\"rotat(30)\"/>\n</svg>",
         "Broken.svg:5: <use transform=\"rotat(30)\">: bad transform \"rotat(30)\""},
        {head + "<defs>\n<symbol id=\"Door\"/>\n</defs>\n<use href=\"#Door\" transform=\"translate(5 5) scale(2\"/>\n</svg>",
         "Broken.svg:5: <use transform=\"translate(5 5) scale(2\">: bad transform \"translate(5 5) scale(2\""},
        {head + "<defs>\n<symbol id=\"Door\">\n<circle r=\"5\" transform=\"scale(1,)\"/>\n</symbol>\n</defs>\n</svg>",
         "Broken.svg:4: <circle transform=\"scale(1,)\">: bad transform \"scale(1,)\""},
        // Sizes beyond the limits.
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"60000\"/>",
         "Broken.svg:1: <svg height=\"60000\">: the stage is larger than 10000 x 10000"},
        {head + "<defs>\n<symbol id=\"Door\">\n<rect width=\"1e8\" height=\"6e7\"/>\n</symbol>\n</defs>\n</svg>",
         "Broken.svg:3: <symbol id=\"Door\">: a picture reaches beyond 10000 units from the registration point (0, 0 to 100000000, 60000000)"},
        {head + "<defs>\n<symbol id=\"Door\">\n<circle cx=\"-10002\" r=\"5\"/>\n</symbol>\n</defs>\n</svg>",
         "Broken.svg:3: <symbol id=\"Door\">: a picture reaches beyond 10000 units from the registration point (-10007, -5 to -9997, 5)"},
        // A million stars: each level of shared drawing uses the one below ten times.
        {head + "<defs>\n<circle id=\"star0\" r=\"1\"/>\n" + [] {
             std::string levels;
             for (int level = 1; level <= 6; ++level) {
                 levels += "<g id=\"star" + std::to_string(level) + "\">";
                 for (int copy = 0; copy < 10; ++copy) levels += "<use href=\"#star" + std::to_string(level - 1) + "\"/>";
                 levels += "</g>\n";
             }
             return levels;
         }() + "<symbol id=\"Sky\"><use href=\"#star6\"/></symbol>\n</defs>\n</svg>",
         "Broken.svg:10: <symbol id=\"Sky\">: too much drawing to measure: the pictures up to this symbol's hold more than 100000 elements, "
         "each use of shared drawing counting again"},
        {"<html xmlns=\"http://www.w3.org/1999/xhtml\"/>", "Broken.svg:1: <html>: the root element is not an SVG <svg>"},
        {head + "<defs>\n<symbol id=\"A\"><use href=\"#B\"/></symbol>\n<symbol id=\"B\">\n<use href=\"#A\"/>\n</symbol>\n</defs>\n</svg>",
         "Broken.svg:5: <use href=\"#A\">: symbol \"A\" places itself"},
        {head + "<defs>\n<symbol id=\"A\">\n<g data-frame=\"3-1\"/>\n</symbol>\n</defs>\n</svg>",
         "Broken.svg:4: <g data-frame=\"3-1\">: bad frame range \"3-1\""},
        {head + "<defs>\n<symbol id=\"A\" data-frames=\"2\">\n<g data-frame=\"3\"/>\n</symbol>\n</defs>\n</svg>",
         "Broken.svg:4: <g data-frame=\"3\">: frame 3 is beyond the last frame"},
        {head + "<defs>\n<symbol id=\"A\" data-frames=\"two\"/>\n</defs>\n</svg>",
         "Broken.svg:3: <symbol data-frames=\"two\">: bad frame count \"two\""},
        {head + "<defs>\n<symbol id=\"A\" data-frames=\"2\" data-stop=\"1,3\"/>\n</defs>\n</svg>",
         "Broken.svg:3: <symbol data-stop=\"1,3\">: bad stop frame \"3\""},
        {head + "<defs>\n<symbol id=\"A\" data-frames=\"2\" data-frame-rate=\"60\"/>\n</defs>\n</svg>",
         "Broken.svg:3: <symbol data-frame-rate=\"60\">: bad frame rate \"60\""},
        {head + "<defs>\n<symbol id=\"A\" data-frame-rate=\"0\"/>\n</defs>\n</svg>",
         "Broken.svg:3: <symbol data-frame-rate=\"0\">: bad frame rate \"0\""},
        {head + "<defs>\n<symbol id=\"A\"/>\n<symbol id=\"B\">\n<use href=\"#A\" data-keys=\"1: x=0; 1: x=5\"/>\n</symbol>\n</defs>\n</svg>",
         "Broken.svg:5: <use data-keys=\"1: x=0; 1: x=5\">: key frame 1 does not come after frame 1"},
        {head + "<defs>\n<symbol id=\"A\"/>\n<symbol id=\"B\">\n<use href=\"#A\" data-keys=\"1: size=2\"/>\n</symbol>\n</defs>\n</svg>",
         "Broken.svg:5: <use data-keys=\"1: size=2\">: unknown key property \"size\""},
        {head + "<defs>\n<symbol id=\"A\"/>\n<symbol id=\"B\">\n<use href=\"#A\" data-keys=\"1: x=left\"/>\n</symbol>\n</defs>\n</svg>",
         "Broken.svg:5: <use data-keys=\"1: x=left\">: bad key \"x=left\""},
        {head + "<defs>\n<symbol id=\"A\"/>\n<symbol id=\"B\">\n<g>\n<use href=\"#A\"/>\n</g>\n</symbol>\n</defs>\n</svg>",
         "Broken.svg:6: <use href=\"#A\">: an instance stands directly in a symbol or in one of its frame groups"},
        {head + "<circle r=\"4\"/>\n</svg>", "Broken.svg:2: <circle>: only instances and hot spots stand at the top level"},
        {head + "<rect class=\"HotSpot\" width=\"4\" height=\"4\"/>\n</svg>", "Broken.svg:2: <rect class=\"HotSpot\">: a hot spot needs an id"},
        {head + "<defs>\n<symbol id=\"A\"/>\n<symbol id=\"A\"/>\n</defs>\n</svg>", "Broken.svg:4: <symbol id=\"A\">: duplicate symbol \"A\""},
    };
    for (const Case& broken : cases) {
        // The movie's text serves as the label of a failing case.
        SCOPED_TRACE(broken.text);
        try {
            // Neither createRoot nor instantiate is called: reading alone has to find each of
            // these faults.
            Movie::read("Broken.svg", *ByteArray::fromText(broken.text));
            ADD_FAILURE() << "no error";
        } catch (const FormatError& error) {
            EXPECT_EQ(error.what(), broken.message);
        }
    }
}

TEST(MovieTest, SymbolsPlacingSymbolsManyTimesOverAreRefusedBeforeAnythingIsBuilt) {
    // Each level places the one below ten times: a million objects at the sixth.
    std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"><defs>\n<symbol id=\"L0\"><rect width=\"1\" height=\"1\"/></symbol>\n";
    for (int level = 1; level <= 6; ++level) {
        text += "<symbol id=\"L" + std::to_string(level) + "\">";
        for (int copy = 0; copy < 10; ++copy) text += "<use href=\"#L" + std::to_string(level - 1) + "\"/>";
        text += "</symbol>\n";
    }
    text += "</defs></svg>";
    // The size is refused while reading, before an instance is asked for, so a small file cannot
    // make the program build a million objects.
    try {
        Movie::read("Nested.svg", *ByteArray::fromText(text));
        FAIL() << "no error";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "Nested.svg:8: <symbol id=\"L6\">: the symbol is too large to build");
    }
}

TEST(MovieTest, AFrameGroupsTransformPlacesTheInstancesInIt) {
    const std::string text =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\"><defs><symbol id=\"Dot\"><circle r=\"1\"/></symbol>"
        "<symbol id=\"Two\"><g data-frame=\"2\" transform=\"translate(10 0) scale(2)\"><use href=\"#Dot\" id=\"dot\" x=\"3\" y=\"4\"/></g>"
        "</symbol></defs></svg>";
    auto two = Movie::read("Group.svg", *ByteArray::fromText(text)).instantiate("Two");
    // The symbol has no data-frames, so its length comes from the frame group on frame 2. Where
    // data-frames is written, a group beyond it is an error, as the table of broken movies shows.
    EXPECT_EQ(two->totalFrames(), 2);
    // On frame 1 the instance does not exist yet; it is found after the move to frame 2.
    EXPECT_EQ(two->getChildByName("dot"), nullptr);
    two->gotoAndStop(2);
    auto dot = two->getChildByName("dot");
    ASSERT_NE(dot, nullptr);
    // The group's scale acts on the instance's position before its shift does: 3 * 2 + 10 = 16
    // across and 4 * 2 + 0 = 8 down. The dot is found as a child of the clip itself and carries
    // the group's scale, so code that looks it up need not know about the group.
    EXPECT_DOUBLE_EQ(dot->x(), 16);
    EXPECT_DOUBLE_EQ(dot->y(), 8);
    EXPECT_DOUBLE_EQ(dot->scaleX(), 2);
}

TEST(MovieTest, LinesAreCountedInFilesWithWindowsLineEnds) {
    const std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9\" height=\"9\">\r\n<g/>\r\n</svg>";
    try {
        Movie::read("Windows.svg", *ByteArray::fromText(text));
        FAIL() << "no error";
    } catch (const FormatError& error) {
        EXPECT_STREQ(error.what(), "Windows.svg:2: <g>: only instances and hot spots stand at the top level");
    }
}

TEST(MovieTest, ElementsOfOtherNamespacesAreIgnoredEverywhere) {
    // The foreign namespace appears as an attribute, as an element inside a symbol and as a layer
    // at the top level. The layer holds an SVG circle, which would be an error at the top level,
    // so a foreign element has to be skipped together with its contents.
    const std::string text =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:ed=\"urn:editor\" width=\"9\" height=\"9\">"
        "<defs><symbol id=\"A\" ed:note=\"x\"><ed:guide/><rect width=\"3\" height=\"2\"/></symbol></defs>"
        "<ed:layer><circle r=\"3\"/></ed:layer><use href=\"#A\" id=\"a\"/></svg>";
    auto root = Movie::read("Editor.svg", *ByteArray::fromText(text)).createRoot();
    // Just the use is left, and its width of 3 comes from the rect alone; neither the guide nor
    // the circle in the layer adds to it.
    ASSERT_EQ(root->numChildren(), 1);
    EXPECT_DOUBLE_EQ(root->getChildAt(0)->width(), 3);
}

}  // namespace
}  // namespace runtime
