// The English language file: its keys, its kinds of text and the lines that the puzzles depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "runtime/core/Value.h"
#include "runtime/data/YamlReader.h"

namespace game {
namespace {

using runtime::RecordPtr;

// Reads the English language file and checks it against what the game expects of it.
// SetUpTestSuite parses the file once into the shared record lines_; the tests only read that
// record, so they can run in any order. Some walk through all entries to check keys, value types
// and forbidden characters, while others fetch single lines through text and check their wording.
// The path is joined at compile time from ZV_SOURCE_DIR, which must be a string literal, so the
// file in the source tree is read and not the copy embedded in the program.
constexpr const char* LANGUAGE_FILE = ZV_SOURCE_DIR "/assets/texts/English.yaml";

// Every key pattern the game reads, by kind.
const std::set<std::string> EXPECTED_KEYS = {
    // Menu dialogs
    "buttonYes", "buttonNo", "buttonOK", "newGame", "networkUnavailable", "saveUnreadable",
    // Templates
    "description_useItem", "description_combineItems",
    // Items
    "description_item_ItemHelp", "description_item_ItemForce", "description_item_ItemFood",
    "description_item_ItemKey", "description_item_ItemWatch", "description_item_ItemHook",
    "description_item_ItemWatchHook", "description_item_ItemPen", "description_item_ItemBullets",
    "description_item_ItemPenLoaded", "description_item_ItemChairLeg", "description_item_ItemCloth",
    "description_item_ItemFabric", "description_item_ItemFabricForce", "description_item_ItemMirrorShard",
    "description_item_ItemMirrorAndChairLeg", "description_item_ItemWire", "description_item_ItemPliers",
    "description_item_ItemWireClean", "description_item_ItemAcid", "description_item_ItemSafeCracker",
    "description_item_ItemGlasses",
    // Scene1
    "description_Scene1_cat", "description_Scene1_catClose", "description_Scene1_door",
    "description_Scene1_doorOpen", "description_Scene1_food", "description_Scene1_hole",
    "description_Scene1_prison", "dialog_Scene1_cat", "dialog_Scene1_cat_ItemFood", "dialog_Scene1_catClose",
    "dialog_Scene1_door", "dialog_Scene1_hole", "dialog_Scene1_prison", "dialog_Scene1_prison_ItemFood",
    // Scene2
    "description_Scene2_button", "description_Scene2_chair", "description_Scene2_hole",
    "description_Scene2_lasers", "description_Scene2_pen", "description_Scene2_stuff",
    "description_Scene2_watch", "description_Scene2_wires", "dialog_Scene2_button", "dialog_Scene2_chair",
    "dialog_Scene2_chair_ItemAcid", "dialog_Scene2_chair_ItemForce_1", "dialog_Scene2_chair_ItemForce_2",
    "dialog_Scene2_hole", "dialog_Scene2_hole_ItemWatch", "dialog_Scene2_lasers",
    "dialog_Scene2_lasers_ItemForce", "dialog_Scene2_lasers_ItemMirrorShard", "dialog_Scene2_lasers_ItemPliers",
    "dialog_Scene2_pen_1", "dialog_Scene2_pen_2", "dialog_Scene2_stuff", "dialog_Scene2_watch",
    "dialog_Scene2_wires",
    // Scene2Pliers
    "description_Scene2Pliers_pliers",
    // Scene3
    "description_Scene3_bullets", "description_Scene3_cat", "description_Scene3_chair",
    "description_Scene3_console", "description_Scene3_fridge", "description_Scene3_fridgeOpenned",
    "description_Scene3_painting", "description_Scene3_safe", "dialog_Scene3_cat_ItemAcid",
    "dialog_Scene3_cat_ItemPenLoaded", "dialog_Scene3_painting_1", "dialog_Scene3_painting_2",
    "dialog_Scene3_painting_new",
    // Scene3Console
    "description_Scene3Console_aAlCatraz", "description_Scene3Console_aCatboy",
    "description_Scene3Console_aCatdog", "description_Scene3Console_aDiamond", "description_Scene3Console_aEight",
    "description_Scene3Console_aFive", "description_Scene3Console_aFour", "description_Scene3Console_aKit",
    "description_Scene3Console_aMissy", "description_Scene3Console_aMoonlight",
    "description_Scene3Console_aMsKitty", "description_Scene3Console_aMuffin", "description_Scene3Console_aOne",
    "description_Scene3Console_aPuss", "description_Scene3Console_aSeven", "description_Scene3Console_aSix",
    "description_Scene3Console_aSkitty", "description_Scene3Console_aSnowball",
    "description_Scene3Console_aThree", "description_Scene3Console_aTwo", "description_Scene3Console_aVet",
    // Scene3Fridge
    "description_Scene3Fridge_acid",
    // Scene3Safe
    "description_Scene3Safe_down{1|2|3|4}", "description_Scene3Safe_glasses",
    "description_Scene3Safe_safeCracker", "description_Scene3Safe_safeLocked",
    "description_Scene3Safe_safeUnlocked", "description_Scene3Safe_up{1|2|3|4}",
    "dialog_Scene3Safe_safeCracker", "dialog_Scene3Safe_safeLocked", "dialog_Scene3Safe_safeLocked_ItemAcid",
    // Scene4
    "description_Scene4_battery", "description_Scene4_board", "description_Scene4_chair",
    "description_Scene4_connection", "description_Scene4_drawers", "description_Scene4_fixedConnection",
    "description_Scene4_hook", "description_Scene4_safeCracker", "description_Scene4_safeCrackerDanger",
    "description_Scene4_tank", "description_Scene4_tankDead", "dialog_Scene4_battery", "dialog_Scene4_board",
    "dialog_Scene4_chair", "dialog_Scene4_connection", "dialog_Scene4_drawers_1", "dialog_Scene4_drawers_2",
    "dialog_Scene4_fixedConnection", "dialog_Scene4_safeCracker", "dialog_Scene4_safeCrackerDanger",
    "dialog_Scene4_tank", "dialog_Scene4_tank_ItemAcid_1", "dialog_Scene4_tank_ItemAcid_2",
    "dialog_Scene4_tank_ItemPenLoaded", "dialog_Scene4_tankDead",
    // Scene4Board
    "description_Scene4Board_birthday", "description_Scene4Board_candles", "description_Scene4Board_plan",
    "dialog_Scene4Board_birthday", "dialog_Scene4Board_candles", "dialog_Scene4Board_plan",
    // Scene5
    "description_Scene5_bridge", "description_Scene5_button", "description_Scene5_cloth",
    "description_Scene5_locker{1|2|3|4}", "description_Scene5_mirror", "description_Scene5_yearbook",
    "dialog_Scene5_bridge", "dialog_Scene5_bridge_ItemPen", "dialog_Scene5_bridge_ItemPenLoaded",
    "dialog_Scene5_mirror_ItemForce",
    // Scene5Yearbook
    "description_Scene5Yearbook_catboy", "description_Scene5Yearbook_damien", "description_Scene5Yearbook_may",
    "description_Scene5Yearbook_melody", "dialog_Scene5Yearbook_catboy_1", "dialog_Scene5Yearbook_catboy_2",
    "dialog_Scene5Yearbook_damien", "dialog_Scene5Yearbook_may", "dialog_Scene5Yearbook_melody",
    // Scene6
    "description_Scene6_command", "description_Scene6_personel", "description_Scene6_planning",
    "description_Scene6_shaftClosed", "description_Scene6_shaftOpened", "description_Scene6_storage",
    // Scene7
    "description_Scene7_key", "description_Scene7_tag", "dialog_Scene7_key", "dialog_Scene7_tag",
};

// substr cuts the count down to what is there, so a text shorter than the prefix simply compares
// unequal: "new" against "newGame" gives false.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The search is by exact bytes, so capitals matter. An empty part would be found in any text.
bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// GoogleTest builds a new fixture object for each test, so the parsed record is kept in a static
// member instead of being read again each time.
class LanguageFileTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Binary mode passes the bytes on unchanged, line ends included.
        std::ifstream file(LANGUAGE_FILE, std::ios::binary);
        ASSERT_TRUE(file) << "cannot open " << LANGUAGE_FILE;
        std::ostringstream text;
        text << file.rdbuf();
        lines_ = runtime::YamlReader::readMapping(text.str(), "English");
    }

    // A missing key and a value that is not text both come back as an empty string. Tests that
    // expect certain words therefore fail with a readable message instead of following a null
    // pointer. Tests that look for forbidden characters find none in it, so they rely on
    // EveryValueIsANonEmptyText to report such a value.
    static std::string text(const std::string& key) {
        const runtime::Value* value = lines_->find(key);
        return value && value->isText() ? value->text() : std::string();
    }

    static RecordPtr lines_;
};

// A static member that is only declared in the class needs this definition. It holds no record
// until SetUpTestSuite has run.
RecordPtr LanguageFileTest::lines_;

TEST_F(LanguageFileTest, HoldsExactlyTheKeysTheGameReads) {
    const std::vector<std::string> keys = lines_->keys();
    // The set does two jobs: it drops repeated keys, so that the sizes differ if the list had any,
    // and it puts the keys in the sorted order that set_difference requires of both its inputs.
    const std::set<std::string> present(keys.begin(), keys.end());
    EXPECT_EQ(keys.size(), present.size()) << "a key is written twice";

    std::vector<std::string> missing;
    std::vector<std::string> unknown;
    // The difference is taken in both directions, so a misspelt key shows up twice. "buttonOk"
    // written for "buttonOK" would give "buttonOK" as missing and "buttonOk" as unknown. Grouped
    // keys are compared as plain text and are not expanded: four separate locker keys would count
    // as four unknown ones, with "description_Scene5_locker{1|2|3|4}" missing.
    std::ranges::set_difference(EXPECTED_KEYS, present, std::back_inserter(missing));
    std::ranges::set_difference(present, EXPECTED_KEYS, std::back_inserter(unknown));
    EXPECT_TRUE(missing.empty()) << "missing: " << testing::PrintToString(missing);
    EXPECT_TRUE(unknown.empty()) << "not read by the game: " << testing::PrintToString(unknown);
}

TEST_F(LanguageFileTest, EveryValueIsANonEmptyText) {
    // An unquoted 12, yes or ~ would arrive as a number, a Boolean or nothing.
    for (const auto& [key, value] : *lines_) {
        // This has to end the test at the first wrong value, because the next line asks that value
        // for its text.
        ASSERT_TRUE(value.isText()) << key << " is " << value;
        EXPECT_FALSE(value.text().empty()) << key;
    }
}

TEST_F(LanguageFileTest, HasNoIntroLines) {
    // Any dialog_Intro_1 would hold the intro still until it is read.
    for (const std::string& key : lines_->keys()) EXPECT_FALSE(startsWith(key, "dialog_Intro_")) << key;
}

TEST_F(LanguageFileTest, TemplatesCarryTheirTagsAndNoOtherTextHasAny) {
    // This template is compared as a whole, while the one for combining items only has to contain
    // both of its tags and may be worded freely.
    EXPECT_EQ(text("description_useItem"), "Use {{item}} on {{object}}");
    const std::string combine = text("description_combineItems");
    EXPECT_TRUE(contains(combine, "{{selectedItem}}")) << combine;
    EXPECT_TRUE(contains(combine, "{{targetItem}}")) << combine;

    // Every line goes through the template renderer, which would swallow a stray tag.
    for (const auto& [key, value] : *lines_) {
        if (key == "description_useItem" || key == "description_combineItems") continue;
        // Looking for the opening pair is enough to find a tag; a single brace is allowed.
        EXPECT_FALSE(contains(text(key), "{{")) << key;
    }
}

TEST_F(LanguageFileTest, DescriptionsFitOneLineOfPlainText) {
    // The bar is one line, and the renderer escapes markup characters in what it puts into a template.
    for (const auto& [key, value] : *lines_) {
        // The two templates begin with "description_" as well, so they are held to the same limit;
        // their braces are not among the refused characters.
        if (!startsWith(key, "description_")) continue;
        // find_first_of looks for any one of the four characters, not for the sequence. In "cat &
        // dog" it would return 4 instead of npos.
        EXPECT_EQ(text(key).find_first_of("\n&<>"), std::string::npos) << key;
    }
}

TEST_F(LanguageFileTest, MenuDialogLinesAreTheShellsOwn) {
    const std::pair<const char*, const char*> cases[] = {
        {"buttonYes", "Yes"},
        {"buttonNo", "No"},
        {"buttonOK", "OK"},
        {"newGame", "Do you want to start a new game? Progress from the old game will be lost."},
        {"networkUnavailable", "Service unavailable on this network."},
        {"saveUnreadable", "The saved game could not be read. It has been kept aside; Play starts a new game."},
    };
    // The whole text is compared, so a change of even one full stop in the file has to be repeated
    // in the table.
    for (const auto& [key, expected] : cases) EXPECT_EQ(text(key), expected) << key;
}

TEST_F(LanguageFileTest, CluesOfThePuzzlesAreSaid) {
    // Without these the quiz and the safe cannot be solved by reading the game.
    const std::pair<const char*, const char*> cases[] = {
        {"dialog_Scene7_tag", "MISSY"},
        {"dialog_Scene5Yearbook_catboy_2", "Catboy"},
        {"description_Scene6_shaftClosed", "four lamps"},
        {"dialog_Scene4Board_birthday", "14 / 3"},
        {"dialog_Scene4Board_candles", "six candles"},
        {"dialog_Scene4Board_plan", "SAFE = DAY · MONTH · CANDLES"},
        {"dialog_Scene4_board", "glasses"},
        {"dialog_Scene3Safe_safeLocked", "safe cracker"},
        {"dialog_Scene4_safeCracker", "needle"},
        // the wire must be stripped before the joint takes it
        {"dialog_Scene2_wires", "pliers"},
        {"dialog_Scene4_connection", "strip"},
        {"dialog_Scene4_fixedConnection", "stripped"},
        // nothing on screen changes when the wheels are right, and the placed cracker's own line is never shown
        {"dialog_Scene3Safe_safeLocked", "handle"},
        {"dialog_Scene4_safeCracker", "handle"},
        // the lamp needs both the battery and the joint
        {"dialog_Scene4_battery", "cable"},
        // as the yearbook's page has it
        {"dialog_Scene5Yearbook_may", "Stay away from my cat, Catboy!"},
        {"dialog_Scene5Yearbook_melody", "Friends forever, Catboy!"},
    };
    // Only the clue is fixed and the rest of the line may be reworded. The match is exact, so
    // "Missy" would not do for "MISSY", and the raised dots in the plan's line must be the same
    // characters here and in the language file. A failure prints the full line, or nothing after
    // the key when the key is missing.
    for (const auto& [key, clue] : cases) EXPECT_TRUE(contains(text(key), clue)) << key << ": " << text(key);
}

}  // namespace
}  // namespace game
