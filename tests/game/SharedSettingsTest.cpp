// The settings record of the game: what the engine and the shell read from it, and the combination rules.
#include "game/SharedSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/Audio.h"
#include "game/Items.h"
#include "game/Line.h"
#include "game/Scenes.h"
#include "zorvi/gameplay/ItemCombination.h"
#include "zorvi/model/Item.h"

namespace game {
namespace {

using zorvi::gameplay::ItemCombinationPtr;
using Names = std::vector<std::string>;

// Checks the record that SharedSettings::getSettings fills: its plain values, its item combination
// rules and its list of ignored child names. held turns names into items that carry only a name,
// ruleFor offers them to the rules in list order, and namesOf turns a rule's records back into
// names that can be compared. Each test asks for its own record, and one test changes a record on
// purpose to show that another stays as it was.
std::vector<zorvi::model::ItemPtr> held(const Names& names) {
    std::vector<zorvi::model::ItemPtr> items;
    for (const std::string& name : names) {
        auto item = std::make_shared<zorvi::model::Item>();
        item->name(name);
        items.push_back(std::move(item));
    }
    return items;
}

Names namesOf(const std::vector<zorvi::gameplay::ItemCombinationRecord>& records) {
    Names names;
    for (const auto& record : records) {
        // Checking the quantity here covers each list that goes through this helper. A mismatch is
        // reported without stopping, so the names are still all returned for the caller's own
        // comparison.
        EXPECT_EQ(record.quantity, 1) << record.name;
        names.push_back(record.name);
    }
    return names;
}

// The first rule that matches the two items, as the inventory looks for it; null when none does.
ItemCombinationPtr ruleFor(const zorvi::gameplay::GameSettings& settings, const Names& items) {
    // List order decides: if two rules matched the same pair, the earlier one would be returned.
    // The items are built anew for each rule.
    for (const auto& rule : *settings.inventoryOnTouchItemCombinations) {
        if (rule->matchRequiredItems(held(items))) return rule;
    }
    return nullptr;
}

TEST(SharedSettingsTest, FillsTheRecordAndLeavesPlatformAndSkinToTheMenu) {
    const auto settings = SharedSettings::getSettings();
    EXPECT_EQ(settings->languages, Names{"English"});
    EXPECT_EQ(settings->activeLanguage, "English");
    EXPECT_EQ(settings->sceneNames, Scenes::SCENE_NAMES);
    ASSERT_TRUE(settings->sceneSwfClasses);
    // Only the number of classes is compared with the scene names, so adding a scene means adding
    // its class as well.
    EXPECT_EQ(settings->sceneSwfClasses->size(), Scenes::SCENE_NAMES.size());
    EXPECT_EQ(settings->firstScene, "Scene1");
    EXPECT_EQ(settings->inventoryPickupSound, Audio::PICK_UP_ITEM);
    EXPECT_EQ(settings->gameSaveLocation, SharedSettings::SAVE_LOCATION);
    EXPECT_EQ(SharedSettings::SAVE_LOCATION, "Tarnhollow");
    EXPECT_EQ(settings->savingTimeInterval, 10000);
    EXPECT_TRUE(settings->startMusicAfterIntro);
    EXPECT_EQ(settings->musicVolume, 1);
    EXPECT_TRUE(settings->centerSceneByWidth);
    EXPECT_TRUE(settings->centerSceneByHeight);
    // Chosen by the menu from the screen, and decoded by the engine.
    EXPECT_FALSE(settings->platform);
    EXPECT_FALSE(settings->skinAsset);
    EXPECT_FALSE(settings->skin);
}

TEST(SharedSettingsTest, EachRecordHasRulesAndIgnoreListsOfItsOwn) {
    const auto first = SharedSettings::getSettings();
    const auto second = SharedSettings::getSettings();
    // This has to stop the test on a wrong count, since front() on an empty list is undefined.
    ASSERT_EQ(first->inventoryOnTouchItemCombinations->size(), 5u);
    // The two pointers are compared, not the rules' contents: equal rules are expected, but as
    // separate objects.
    EXPECT_NE(first->inventoryOnTouchItemCombinations->front(), second->inventoryOnTouchItemCombinations->front());
    first->itemIgnoreProxies->clear();
    // Both kinds of sharing are tried: the line above empties a list, and this one alters a rule
    // inside a list. A copied list that still pointed to the same rules would pass the first and
    // carry the extra key into the second record.
    first->inventoryOnTouchItemCombinations->front()->pushRequiredItem(Items::ITEM_KEY);
    EXPECT_EQ(second->itemIgnoreProxies->size(), 19u);
    EXPECT_TRUE(ruleFor(*second, {Items::ITEM_CHAIR_LEG, Items::ITEM_MIRROR_SHARD}));
    EXPECT_EQ(SharedSettings::getSettings()->sceneNames, second->sceneNames);
}

TEST(SharedSettingsTest, CombinationRulesTakeAndGiveTheirItemsWithTheirSounds) {
    struct Case {
        Names touched;  // the selected item, then the touched one
        Names removed;
        Names added;
        std::optional<std::string> sound;
    };
    const Case cases[] = {
        // At once, without a sound, so input is never locked.
        {{Items::ITEM_MIRROR_SHARD, Items::ITEM_CHAIR_LEG}, {Items::ITEM_CHAIR_LEG, Items::ITEM_MIRROR_SHARD},
         {Items::ITEM_MIRROR_AND_CHAIR_LEG}, std::nullopt},
        {{Items::ITEM_HOOK, Items::ITEM_WATCH}, {Items::ITEM_WATCH, Items::ITEM_HOOK}, {Items::ITEM_WATCH_HOOK},
         Audio::WATCH_HOOK_COMBO},
        // The pliers stay for the planning room, whichever of the two is selected.
        {{Items::ITEM_PLIERS, Items::ITEM_WIRE}, {Items::ITEM_WIRE}, {Items::ITEM_WIRE_CLEAN}, Audio::PLIERS},
        {{Items::ITEM_WIRE, Items::ITEM_PLIERS}, {Items::ITEM_WIRE}, {Items::ITEM_WIRE_CLEAN}, Audio::PLIERS},
        {{Items::ITEM_BULLETS, Items::ITEM_PEN}, {Items::ITEM_PEN, Items::ITEM_BULLETS}, {Items::ITEM_PEN_LOADED},
         Audio::PEN_LOAD},
        // The fist stays: it is the hero's own.
        {{Items::ITEM_CLOTH, Items::ITEM_FORCE}, {Items::ITEM_CLOTH}, {Items::ITEM_FABRIC_FORCE}, Audio::WRAP_HANDS},
    };
    const auto settings = SharedSettings::getSettings();
    for (const Case& expected : cases) {
        const std::string what = expected.touched[0] + " on " + expected.touched[1];
        // The search runs over the whole list, so an earlier rule that also matched the pair would
        // show up below as wrong items or a wrong sound.
        const ItemCombinationPtr rule = ruleFor(*settings, expected.touched);
        ASSERT_TRUE(rule) << what;
        // Removed items are compared in the rule's own order, not in the order of touching: the
        // shard used on the chair leg still lists the chair leg first.
        EXPECT_EQ(namesOf(rule->itemsToRemove()), expected.removed) << what;
        EXPECT_EQ(namesOf(rule->itemsToAdd()), expected.added) << what;
        EXPECT_EQ(rule->sound(), expected.sound) << what;
        Names required = namesOf(rule->requiredItems());
        Names touched = expected.touched;
        // Either item may be selected first, so both copies are sorted before they are compared.
        // Equality then means that the rule needs exactly these two items and no third.
        std::ranges::sort(required);
        std::ranges::sort(touched);
        EXPECT_EQ(required, touched) << what;
    }
    // Sharing one item with a rule is not enough for a match.
    EXPECT_FALSE(ruleFor(*settings, {Items::ITEM_WIRE, Items::ITEM_KEY}));
    // A cleaned wire no longer matches the pliers rule, so the same step cannot be repeated.
    EXPECT_FALSE(ruleFor(*settings, {Items::ITEM_WIRE_CLEAN, Items::ITEM_PLIERS}));
}

TEST(SharedSettingsTest, IgnoredChildrenAreTheHubsRoomsTheBoardTheYearbookAndTheTag) {
    // Each ignored name that a description makes touchable, by scene; the first seven touch nothing here.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"left", ""},          {"right", ""},          {"back", ""},          {"exit1", ""},
        {"exit2", ""},         {"exit3", ""},          {"exit4", ""},         {"personel", "Scene6"},
        {"storage", "Scene6"}, {"command", "Scene6"},  {"planning", "Scene6"}, {"birthday", "Scene4Board"},
        {"candles", "Scene4Board"}, {"plan", "Scene4Board"}, {"damien", "Scene5Yearbook"}, {"may", "Scene5Yearbook"},
        {"catboy", "Scene5Yearbook"}, {"melody", "Scene5Yearbook"}, {"tag", "Scene7"},
    };
    const auto settings = SharedSettings::getSettings();
    // Equal sizes are required before the loop, which uses one index for both lists; the order of
    // the ignored names is therefore checked too.
    ASSERT_EQ(settings->itemIgnoreProxies->size(), expected.size());
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const auto& [name, scene] = expected[index];
        EXPECT_EQ((*settings->itemIgnoreProxies)[index], name);
        std::vector<std::string> describedIn;
        for (const std::string& key : Line::NAMES) {
            const std::string prefix = "description_";
            const std::string suffix = "_" + name;
            // The leading underscore in the suffix makes the name match a whole last part of the
            // key. Item descriptions share the prefix and are left out because they name no scene.
            if (key.starts_with(prefix) && key.ends_with(suffix) && !key.starts_with("description_item_")) {
                // What remains between prefix and suffix is the scene: "description_Scene7_tag"
                // has 22 characters, less 12 and 4, which leaves the 6 of "Scene7".
                describedIn.push_back(key.substr(prefix.size(), key.size() - prefix.size() - suffix.size()));
            }
        }
        // Comparing whole lists also fails when a name is described in a second scene, not just
        // when the expected scene is absent.
        EXPECT_EQ(describedIn, scene.empty() ? std::vector<std::string>{} : std::vector<std::string>{scene}) << name;
    }
}

}  // namespace
}  // namespace game
