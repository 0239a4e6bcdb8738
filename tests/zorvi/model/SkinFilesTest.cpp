// The four shipped skin files: every value, every key an attribute, every asset a class of the
// Interface movie.
#include "zorvi/model/Skin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "runtime/core/Value.h"
#include "runtime/data/YamlReader.h"

namespace zorvi::model {
namespace {

using runtime::Value;

// A name's position here is also its column in each Row, so the two must be changed together. A
// further file needs the array sizes here and in Row raised and a value added to each row; a value
// left out would be an empty optional, which reads as ABSENT.
const std::array<std::string, 4> SKIN_FILES = {"SkinMobile", "SkinTablet", "SkinTv", "SkinWeb"};

// The path is glued together from adjacent string literals, so ZV_SOURCE_DIR must be a macro that
// expands to a literal. Binary mode keeps the line endings as they stand in the file.
std::string readAsset(const std::string& path) {
    std::ifstream file(std::string(ZV_SOURCE_DIR "/assets/") + path, std::ios::binary);
    // An ASSERT would not compile here, because it returns without a value and this function
    // returns a string. A file that cannot be opened is therefore recorded as a failure and the
    // caller goes on with an empty text.
    EXPECT_TRUE(file) << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string skinText(const std::string& skinName) { return readAsset("skins/" + skinName + ".yaml"); }

// A key the file leaves out: the attribute keeps its default.
const std::optional<Value> ABSENT;

// One attribute with its expected value in each of the four files. An empty optional means that
// the file lacks the key, which differs from a Value that holds none. For example,
// itemHoveredBackground has a value in the third column alone, so SkinTv is expected to set it and
// the other three are not.
struct Row {
    const char* attribute;
    std::array<std::optional<Value>, 4> values;  // in the order of SKIN_FILES
};

// clang-format off
const Row ROWS[] = {
        {"zoomedSceneBackButtonBackground", {"InterfaceBackButton", "InterfaceBackButton", "InterfaceBackButton", "InterfaceBackButton"}},
        {"zoomedSceneBackButtonVerticalMargin", {10, 5, 24, 5}},
        {"zoomedSceneBackButtonHorizontalMargin", {10, 5, 32, 5}},
        {"zoomedSceneBackButtonScale", {0.4, 0.4, 0.4, 0.4}},
        {"sceneNavigatorCursor", {ABSENT, ABSENT, "InterfaceNavigator", ABSENT}},
        {"sceneHighlightImage", {ABSENT, ABSENT, "InterfaceNavigatorHint", ABSENT}},
        {"exitWebViewButtonBackground", {"InterfaceExitButton", "InterfaceExitButton", "InterfaceExitButton", "InterfaceExitButton"}},
        {"menuHintsIconBackground", {"InterfaceHintIcon", "InterfaceHintIcon", "InterfaceHintIcon", "InterfaceHintIcon"}},
        {"menuHintsIconScale", {0.6, 0.4, 0.4, 0.4}},
        {"menuMoreGamesIconBackground", {"InterfaceMoreGamesIcon", "InterfaceMoreGamesIcon", "InterfaceMarlowickIcon", "InterfaceMarlowickIcon"}},
        {"menuAudioOnIconBackground", {"InterfaceAudioOnIcon", "InterfaceAudioOnIcon", "InterfaceAudioOnIcon", "InterfaceAudioOnIcon"}},
        {"menuAudioOffIconBackground", {"InterfaceAudioOffIcon", "InterfaceAudioOffIcon", "InterfaceAudioOffIcon", "InterfaceAudioOffIcon"}},
        {"menuIconsVerticalMargin", {10, 5, 20, 5}},
        {"menuIconsHorizontalMargin", {10, 5, 25, 5}},
        {"menuIconsGap", {5, 5, 15, 15}},
        {"menuMoreGamesIconScale", {0.6, 0.4, ABSENT, ABSENT}},
        {"itemBackground", {"InterfaceItemBackground", "InterfaceItemBackground", "InterfaceItemBackground", "InterfaceItemBackground"}},
        {"itemHoveredBackground", {ABSENT, ABSENT, "InterfaceItemHoveredTvBackground", ABSENT}},
        {"itemSelectedBackground", {"InterfaceItemSelectedBackground", "InterfaceItemSelectedBackground", "InterfaceItemSelectedTvBackground", "InterfaceItemSelectedBackground"}},
        {"itemScale", {0.6, 0.3, 0.4, 0.3}},
        {"itemSize", {100, 100, 100, 100}},
        {"inventoryBackground", {"InterfaceInventoryBackgroundMobile", "InterfaceInventoryBackground", "InterfaceInventoryBackgroundTv", "InterfaceInventoryBackground"}},
        {"inventoryBackgroundScale", {1, 1, 1, 1}},
        {"inventoryBackgroundWidth", {450, 640, 75, 640}},
        {"inventoryBackgroundHeight", {300, 60, 720, 60}},
        {"inventoryItemVerticalMargin", {15, 5, 20, 5}},
        {"inventoryItemGap", {10, 5, 5, 5}},
        {"inventoryItemHorizontalMargin", {15, 10, 10, 10}},
        {"inventoryIcon", {"InterfaceInventoryIconMobile", ABSENT, ABSENT, ABSENT}},
        {"inventoryIconHorizontalMargin", {10, ABSENT, ABSENT, ABSENT}},
        {"inventoryIconVerticalMargin", {0, ABSENT, ABSENT, ABSENT}},
        {"descriptionBackground", {"InterfaceDescriptionBackgroundMobile", "InterfaceDescriptionBackground", "InterfaceDescriptionBackgroundTv", "InterfaceDescriptionBackground"}},
        {"descriptionScale", {1, 1, 1, 1}},
        {"descriptionHeight", {40, 60, 60, 60}},
        {"descriptionTextFont", {"Arial", "Arial", "Arial", "Arial"}},
        {"descriptionTextColor", {"0xcccccc", "0xcccccc", "0xcccccc", "0xcccccc"}},
        {"descriptionTextSize", {14, 14, 14, 14}},
        {"descriptionTextBold", {false, false, false, false}},
        {"descriptionTextItalic", {false, false, false, false}},
        {"dialogBackground", {"InterfaceDialogBackground", "InterfaceDialogBackground", "InterfaceDialogBackground", "InterfaceDialogBackground"}},
        {"dialogScale", {0.7, 0.7, 0.7, 0.7}},
        {"dialogWidth", {400, 400, 400, 400}},
        {"dialogHeight", {200, 150, 150, 150}},
        {"dialogTextFont", {"Arial", "Arial", "Arial", "Arial"}},
        {"dialogTextColor", {"0x000000", "0x000000", "0x000000", "0x000000"}},
        {"dialogTextSize", {18, 18, 18, 18}},
        {"dialogTextBold", {false, false, false, false}},
        {"dialogTextItalic", {false, false, false, false}},
        {"dialogTextMargin", {50, 50, 50, 50}},
        {"modalBackground", {"InterfaceModalBackground", "InterfaceModalBackground", "InterfaceModalBackground", "InterfaceModalBackground"}},
        {"modalScale", {0.7, 0.7, 0.7, 0.7}},
        {"modalWidth", {400, 400, 400, 400}},
        {"modalHeight", {250, 250, 250, 250}},
        {"modalTextFont", {"Arial", "Arial", "Arial", "Arial"}},
        {"modalTextColor", {"0x000000", "0x000000", "0x000000", "0x000000"}},
        {"modalTextSize", {20, 20, 20, 20}},
        {"modalTextBold", {true, true, true, true}},
        {"modalTextItalic", {false, false, false, false}},
        {"modalTextMargins", {50, 50, 50, 50}},
        {"modalButtonBackground", {"InterfaceButton", "InterfaceButton", "InterfaceButton", "InterfaceButton"}},
        {"modalButtonScale", {0.5, 0.5, 0.5, 0.5}},
        {"modalButtonTextFont", {"Arial", "Arial", "Arial", "Arial"}},
        {"modalButtonTextColor", {"0x64491b", "0x64491b", "0x64491b", "0x64491b"}},
        {"modalButtonTextSize", {14, 14, 14, 14}},
        {"modalButtonTextBold", {true, true, true, true}},
        {"modalButtonTextItalic", {true, true, true, true}},
        {"modalButtonsGap", {5, 5, 5, 5}},
        {"modalButtonsVerticalMargin", {40, 40, 40, 30}},
        {"modalButtonsHorizontalMargin", {45, 45, 45, 30}},
};
// clang-format on

bool sameValue(const Value& left, const Value& right) {
    // NaN is unequal to itself under the usual number comparison, so a NaN on the left is matched
    // by asking whether the right is NaN as well. This matters where an absent size falls back to
    // a NaN default. The kind checks come first because number() is meant for numbers.
    if (left.isNumber() && right.isNumber() && std::isnan(left.number())) return std::isnan(right.number());
    return left == right;
}

// The loop runs over Skin::ATTRIBUTES and looks up the row, not the other way round, so an
// attribute added to Skin without a row here makes the test fail.
TEST(SkinFilesTest, EachFileReadsToTheValuesOfItsColumn) {
    const Skin defaults;
    for (std::size_t file = 0; file < SKIN_FILES.size(); ++file) {
        auto skin = Skin::fromFile(skinText(SKIN_FILES[file]), SKIN_FILES[file]);
        for (const auto& attribute : Skin::ATTRIBUTES) {
            const Row* row = nullptr;
            // The comparison is between a std::string and a C string, so it goes by content and
            // not by address. The search does not stop at a match, so with two rows of one name
            // the later one would count.
            for (const auto& candidate : ROWS) {
                if (attribute == candidate.attribute) row = &candidate;
            }
            // Must be an ASSERT: the next line dereferences row. It ends the whole test, so later
            // attributes and files are not looked at.
            ASSERT_NE(row, nullptr) << "no expected values for " << attribute;
            // For SkinTv the row of menuMoreGamesIconScale is ABSENT, so the expected value is
            // what an untouched Skin holds. For SkinMobile the row gives 0.6 and the default is
            // passed over.
            const Value expected = row->values[file].value_or(defaults.getAttribute(attribute));
            EXPECT_TRUE(sameValue(skin->getAttribute(attribute), expected))
                << SKIN_FILES[file] << " " << attribute << ": " << skin->getAttribute(attribute) << " instead of "
                << expected;
        }
    }
}

// A misspelt key would be ignored silently and leave its attribute at the default.
TEST(SkinFilesTest, EveryKeyOfEveryFileNamesAnAttribute) {
    // The keys are taken from the YAML mapping itself, since a Skin made from the same text no
    // longer shows which keys it passed over.
    for (const auto& skinName : SKIN_FILES) {
        auto mapping = runtime::YamlReader::readMapping(skinText(skinName), skinName);
        for (const auto& key : mapping->keys()) {
            EXPECT_NE(std::find(Skin::ATTRIBUTES.begin(), Skin::ATTRIBUTES.end(), key), Skin::ATTRIBUTES.end())
                << skinName << " " << key;
        }
    }
}

// Asset names are keys of the Interface movie's exported classes: "Interface" followed by a symbol id.
TEST(SkinFilesTest, EveryAssetNameIsAClassOfTheInterfaceMovie) {
    // The movie is searched as plain text and not parsed, so the match below depends on how the
    // symbol elements are spelt in it.
    const std::string movie = readAsset("movies/Interface.svg");
    for (const auto& skinName : SKIN_FILES) {
        auto skin = Skin::fromFile(skinText(skinName), skinName);
        // An index is used because ATTRIBUTE_TYPES runs parallel to ATTRIBUTES: entry i of one
        // describes entry i of the other.
        for (std::size_t i = 0; i < Skin::ATTRIBUTES.size(); ++i) {
            const std::string& attribute = Skin::ATTRIBUTES[i];
            // Text attributes are fonts, colours or asset names, and the name's ending tells them
            // apart: dialogTextFont and dialogTextColor drop out, while itemBackground,
            // inventoryIcon and sceneNavigatorCursor stay. A new text attribute of another sort
            // would be taken for an asset unless it is excluded here.
            const bool isAssetName = Skin::ATTRIBUTE_TYPES[i] == "String" && !attribute.ends_with("Font") &&
                                     !attribute.ends_with("Color");
            Value value = skin->getAttribute(attribute);
            // None is a valid state for an asset that a skin does without, such as inventoryIcon
            // in SkinTablet. The check has to precede text(), which needs a text value.
            if (!isAssetName || value.isNone()) continue;
            const std::string& asset = value.text();
            // Checked before the prefix is cut off, because substr removes nine characters
            // whatever they are and throws on a text shorter than that.
            ASSERT_TRUE(asset.starts_with("Interface")) << skinName << " " << attribute << ": " << asset;
            // InterfaceButton is looked for as a symbol whose id is Button. The closing quote is
            // part of the search text, so Button cannot match a longer id that merely begins with
            // it.
            const std::string symbol = "<symbol id=\"" + asset.substr(std::string("Interface").size()) + "\"";
            EXPECT_NE(movie.find(symbol), std::string::npos) << skinName << " " << attribute << ": " << asset;
        }
    }
}

}  // namespace
}  // namespace zorvi::model
