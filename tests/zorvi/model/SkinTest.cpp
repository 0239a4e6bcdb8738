/*
 * Checks how Skin turns YAML text into typed attributes, using small texts written into the tests.
 * Each text goes through Skin::fromFile and is read back by a typed getter or, by name, through
 * getAttribute as a Value. Together the tests fix three outcomes: a missing key leaves the
 * default, a value of the wrong kind gives zero, false or none, and a text that is no mapping
 * throws FormatError. Unset sizes are NaN and unset texts are none, which is why the checks use
 * isnan and nullopt besides plain equality.
 */
#include "zorvi/model/Skin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/Errors.h"

namespace zorvi::model {
namespace {

using runtime::Value;

TEST(SkinTest, DeclaresItsAttributesInTheReadingOrderWithTheirTypeStrings) {
    EXPECT_EQ(Skin::ATTRIBUTE_MENU_ICONS_VERTICAL_MARGIN, "menuIconsVerticalMargin");
    EXPECT_EQ(Skin::ATTRIBUTE_ZOOMED_SCENE_BACK_BUTTON_HORIZONTAL_MARGIN, "zoomedSceneBackButtonHorizontalMargin");
    // The sizes are asserted first because the lines below index up to 55 without a bounds check.
    ASSERT_EQ(Skin::ATTRIBUTES.size(), 69u);
    ASSERT_EQ(Skin::ATTRIBUTE_TYPES.size(), 69u);
    // A set drops repeated names, so a size of 69 shows that no attribute is listed twice.
    EXPECT_EQ(std::set<std::string>(Skin::ATTRIBUTES.begin(), Skin::ATTRIBUTES.end()).size(), 69u);
    EXPECT_EQ(Skin::ATTRIBUTES.front(), "inventoryIconHorizontalMargin");
    EXPECT_EQ(Skin::ATTRIBUTES[1], "modalButtonTextSize");
    EXPECT_EQ(Skin::ATTRIBUTES[34], "descriptionBackground");
    EXPECT_EQ(Skin::ATTRIBUTES[55], "zoomedSceneBackButtonVerticalMargin");
    EXPECT_EQ(Skin::ATTRIBUTES.back(), "itemSize");
    EXPECT_EQ(Skin::ATTRIBUTE_TYPES[4], "String");
    EXPECT_EQ(Skin::ATTRIBUTE_TYPES[7], "Boolean");
    EXPECT_EQ(Skin::ATTRIBUTE_TYPES.back(), "Number");

    Skin skin;
    // A new object must register its attributes in the same order as the static list, not just the
    // same names.
    EXPECT_EQ(skin.registeredAttributes(), Skin::ATTRIBUTES);
    EXPECT_EQ(skin.contextId(), nullptr);
}

// A new skin and a skin read from an empty mapping hold the same defaults.
TEST(SkinTest, AnEmptyFileGivesEveryDefault) {
    for (const auto& skin : {std::make_shared<Skin>(), Skin::fromFile("{}\n", "Empty")}) {
        EXPECT_EQ(skin->inventoryIconHorizontalMargin(), 0);
        EXPECT_EQ(skin->menuIconsGap(), 0);
        EXPECT_EQ(skin->itemScale(), 1);
        EXPECT_EQ(skin->modalScale(), 1);
        EXPECT_EQ(skin->modalButtonTextSize(), 12);
        EXPECT_EQ(skin->descriptionTextSize(), 12);
        EXPECT_EQ(skin->dialogTextMargin(), 50);
        EXPECT_EQ(skin->modalTextMargins(), 50);
        EXPECT_EQ(skin->descriptionTextFont(), "Arial");
        EXPECT_EQ(skin->modalButtonTextFont(), "Arial");
        EXPECT_EQ(skin->dialogTextColor(), "0x000000");
        EXPECT_EQ(skin->modalButtonTextColor(), "0x000000");
        EXPECT_FALSE(skin->modalTextBold());
        EXPECT_FALSE(skin->modalButtonTextItalic());

        // Both lists are filled in the order of ATTRIBUTES, so the expected names below stand in
        // that order and not in alphabetical or layout order.
        std::vector<std::string> unsetSizes;
        std::vector<std::string> unsetTexts;
        for (std::size_t i = 0; i < Skin::ATTRIBUTES.size(); ++i) {
            Value value = skin->getAttribute(Skin::ATTRIBUTES[i]);
            if (value.isNone()) unsetTexts.push_back(Skin::ATTRIBUTES[i]);
            if (value.isNumber() && std::isnan(value.number())) unsetSizes.push_back(Skin::ATTRIBUTES[i]);
            EXPECT_FALSE(value.isBoolean() && value.boolean()) << Skin::ATTRIBUTES[i];
        }
        EXPECT_EQ(unsetSizes, (std::vector<std::string>{"dialogWidth", "modalHeight", "descriptionHeight",
                                                        "inventoryBackgroundHeight", "modalWidth",
                                                        "inventoryBackgroundWidth", "dialogHeight", "itemSize"}));
        // Seventeen is the number of text attributes that name an asset; the four fonts and four
        // colours account for the other texts.
        EXPECT_EQ(unsetTexts.size(), 17u);
        EXPECT_EQ(skin->itemHoveredBackground(), std::nullopt);
        EXPECT_EQ(skin->zoomedSceneBackButtonBackground(), std::nullopt);
    }
}

// The result of a wrong kind is not the default. An itemScale with no value reads as 0 although
// its default is 1, a quoted itemSize reads as 0 and not NaN, and a descriptionTextFont with no
// value reads as none and not Arial.
TEST(SkinTest, AValueOfTheWrongKindReadsAsZeroFalseOrNoText) {
    struct Case {
        const char* line;
        const char* attribute;
        Value expected;
    };
    // Quotes decide the kind. Colours must be quoted in a skin file, since a bare 0xcccccc reads
    // as no text, while numbers and booleans must be bare, since "14" and "true" are not
    // converted.
    const Case cases[] = {
        {"itemSize: \"100\"", "itemSize", 0},
        {"modalButtonTextSize: \"14\"", "modalButtonTextSize", 0},
        {"itemScale:", "itemScale", 0},
        {"itemScale: true", "itemScale", 0},
        {"modalTextBold: \"true\"", "modalTextBold", false},
        {"modalTextBold: 1", "modalTextBold", false},
        {"descriptionTextFont: 12", "descriptionTextFont", Value()},
        {"descriptionTextColor: 0xcccccc", "descriptionTextColor", Value()},
        {"itemBackground: true", "itemBackground", Value()},
        {"descriptionTextFont:", "descriptionTextFont", Value()},
        // The right kinds, for contrast.
        {"itemSize: 100", "itemSize", 100},
        {"itemScale: 0.3", "itemScale", 0.3},
        {"modalTextBold: true", "modalTextBold", true},
        {"descriptionTextColor: \"0xcccccc\"", "descriptionTextColor", "0xcccccc"},
        {"itemBackground: \"12\"", "itemBackground", "12"},
    };
    for (const auto& c : cases) {
        auto skin = Skin::fromFile(std::string(c.line) + "\n", "Case");
        EXPECT_EQ(skin->getAttribute(c.attribute), c.expected) << c.line;
    }
}

TEST(SkinTest, KeysThatNameNoAttributeAreIgnored) {
    // Matching is by exact case, so neither ItemSize nor itemsize reaches itemSize, which stays
    // NaN. The valid modalWidth at the end shows that stray keys do not stop the reading.
    auto skin = Skin::fromFile(
        "ItemSize: 100\nitemsize: 90\nmodalTextBOLD: true\nbackground: \"InterfaceButton\"\nid: 7\nmodalWidth: 400\n",
        "Stray");
    EXPECT_TRUE(std::isnan(skin->itemSize()));
    EXPECT_FALSE(skin->modalTextBold());
    EXPECT_EQ(skin->modalWidth(), 400);
    EXPECT_EQ(skin->contextId(), nullptr);  // an "id" that is no text gives no identifier
}

TEST(SkinTest, ReadingOneFileTwiceGivesTwoIndependentRecords) {
    const char* text = "itemScale: 0.6\nitemBackground: \"InterfaceItemBackground\"\n";
    auto first = Skin::fromFile(text, "Twice");
    auto second = Skin::fromFile(text, "Twice");
    // Compares the pointers: the second call must make a new object and not hand back the first.
    ASSERT_NE(first, second);
    EXPECT_EQ(first->itemScale(), second->itemScale());
    EXPECT_EQ(first->itemBackground(), second->itemBackground());
    // A write to one record must not show in the other, so the second still has the 0.6 from the
    // text.
    first->itemScale(2);
    EXPECT_EQ(second->itemScale(), 0.6);
}

TEST(SkinTest, ATextThatIsNoMappingIsRefusedWithItsName) {
    // A list, a bare scalar and an unclosed bracket: the first two are sound YAML of the wrong
    // shape, the third is a syntax error. The same exception type is expected for all three.
    for (const char* text : {"- itemSize\n- 100\n", "just words\n", "itemSize: [1\n"}) {
        try {
            Skin::fromFile(text, "SkinBroken");
            // Reached when nothing was thrown. An exception of a type outside FormatError passes
            // the catch and is reported by the test framework.
            ADD_FAILURE() << text;
        } catch (const runtime::FormatError& error) {
            EXPECT_NE(std::string(error.what()).find("SkinBroken"), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace zorvi::model
