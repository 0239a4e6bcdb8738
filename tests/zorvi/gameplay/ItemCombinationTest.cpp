/*
 * Exercises the rule that decides whether given items fit a list of required names and quantities,
 * along with the removal, addition and sound data it carries. Two helpers turn plain name and
 * quantity pairs into model items on one side and a rule on the other, so a matching case can be
 * written as data. The first two tests run such pairs through matchRequiredItems, and the last
 * reads the stored lists back without matching anything.
 */
#include "zorvi/gameplay/ItemCombination.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "zorvi/model/Item.h"

namespace zorvi::gameplay {
namespace {

using Held = std::vector<std::pair<std::string, std::int32_t>>;

// Makes new items on every call, in the order of the pairs, so no case can see an item changed by
// another. An empty list gives an empty vector.
std::vector<model::ItemPtr> items(const Held& held) {
    std::vector<model::ItemPtr> result;
    for (const auto& [name, quantity] : held) {
        auto item = std::make_shared<model::Item>();
        item->name(name);
        item->quantity(quantity);
        result.push_back(item);
    }
    return result;
}

// Fills in required items only; what the rule would remove or add stays empty, as the matching
// cases don't need it.
ItemCombination ruleRequiring(const Held& required) {
    ItemCombination rule;
    for (const auto& [name, quantity] : required) rule.pushRequiredItem(name, quantity);
    return rule;
}

// Quantities must be equal, not merely sufficient: a rule for one wire rejects a stack of two,
// just as a rule for two bullets rejects one. The number of given items counts as well, so an
// extra key spoils an otherwise full match.
TEST(ItemCombinationTest, MatchesExactlyTheRequiredItemsInAnyOrder) {
    struct Case {
        const char* what;
        Held required;
        Held given;
        bool matches;
    };
    const Case cases[] = {
        {"both, in order", {{"ItemWire", 1}, {"ItemPliers", 1}}, {{"ItemWire", 1}, {"ItemPliers", 1}}, true},
        {"both, reversed", {{"ItemWire", 1}, {"ItemPliers", 1}}, {{"ItemPliers", 1}, {"ItemWire", 1}}, true},
        {"one missing", {{"ItemWire", 1}, {"ItemPliers", 1}}, {{"ItemWire", 1}}, false},
        {"an extra item", {{"ItemWire", 1}, {"ItemPliers", 1}}, {{"ItemWire", 1}, {"ItemPliers", 1}, {"ItemKey", 1}},
         false},
        {"another item instead", {{"ItemWire", 1}, {"ItemPliers", 1}}, {{"ItemWire", 1}, {"ItemKey", 1}}, false},
        {"held twice, one needed", {{"ItemWire", 1}, {"ItemPliers", 1}}, {{"ItemWire", 2}, {"ItemPliers", 1}},
         false},
        {"held once, two needed", {{"ItemBullets", 2}, {"ItemPen", 1}}, {{"ItemBullets", 1}, {"ItemPen", 1}},
         false},
        {"two needed, two held", {{"ItemBullets", 2}, {"ItemPen", 1}}, {{"ItemPen", 1}, {"ItemBullets", 2}}, true},
        {"names differ in case", {{"ItemWire", 1}, {"ItemPliers", 1}}, {{"itemwire", 1}, {"ItemPliers", 1}}, false},
        {"no records, no items", {}, {}, true},
        {"no records, one item", {}, {{"ItemWire", 1}}, false},
        // Both records find the same first item, so any second item passes beside it.
        {"named twice, with another item", {{"ItemWire", 1}, {"ItemWire", 1}}, {{"ItemWire", 1}, {"ItemKey", 1}},
         true},
        {"named twice, given twice", {{"ItemWire", 1}, {"ItemWire", 1}}, {{"ItemWire", 1}, {"ItemWire", 1}}, true},
    };
    for (const auto& c : cases) {
        // A new rule and new items are built for each row, and the row's label is printed on
        // failure because the loop gives no other hint of which case broke.
        EXPECT_EQ(ruleRequiring(c.required).matchRequiredItems(items(c.given)), c.matches) << c.what;
    }
}

TEST(ItemCombinationTest, AnItemWithoutANameOrAMissingItemMatchesNoRecord) {
    auto given = items({{"ItemWire", 1}});
    // The unnamed item brings the count to the two that the rule asks for, so the refusal can't
    // come from the list's length.
    given.push_back(std::make_shared<model::Item>());
    EXPECT_FALSE(ruleRequiring({{"ItemWire", 1}, {"ItemPliers", 1}}).matchRequiredItems(given));
    // The null takes the unnamed item's place, keeping the length at two. Matching has to cope
    // with a null entry and answer false.
    given.back() = nullptr;
    EXPECT_FALSE(ruleRequiring({{"ItemWire", 1}, {"ItemPliers", 1}}).matchRequiredItems(given));
}

TEST(ItemCombinationTest, KeepsItsListsInPushOrderWithQuantityOneByDefault) {
    ItemCombination rule;
    EXPECT_TRUE(rule.requiredItems().empty());
    // The sound is optional: nullopt until one is set, through the overload of the same name that
    // takes a value.
    EXPECT_EQ(rule.sound(), std::nullopt);

    // The quantity is left out here and in pushItemToRemove below, which is where the default of
    // one gets tested; the other two pushes pass their own.
    rule.pushRequiredItem("ItemWire");
    rule.pushRequiredItem("ItemPliers", 3);
    rule.pushItemToRemove("ItemWire");
    rule.pushItemToAdd("ItemWireClean", 2);
    rule.sound("Pliers");

    // Sizes are asserted before indexing, because reading past the end of a vector is undefined
    // behaviour and would hide the real failure.
    ASSERT_EQ(rule.requiredItems().size(), 2u);
    EXPECT_EQ(rule.requiredItems()[0].name, "ItemWire");
    EXPECT_EQ(rule.requiredItems()[0].quantity, 1);
    EXPECT_EQ(rule.requiredItems()[1].name, "ItemPliers");
    EXPECT_EQ(rule.requiredItems()[1].quantity, 3);
    ASSERT_EQ(rule.itemsToRemove().size(), 1u);
    EXPECT_EQ(rule.itemsToRemove()[0].name, "ItemWire");
    EXPECT_EQ(rule.itemsToRemove()[0].quantity, 1);
    ASSERT_EQ(rule.itemsToAdd().size(), 1u);
    EXPECT_EQ(rule.itemsToAdd()[0].name, "ItemWireClean");
    EXPECT_EQ(rule.itemsToAdd()[0].quantity, 2);
    EXPECT_EQ(rule.sound(), "Pliers");
}

}  // namespace
}  // namespace zorvi::gameplay
