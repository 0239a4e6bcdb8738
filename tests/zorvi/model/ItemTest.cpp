/*
 * Checks that an item's suffixed name is the plain name at a quantity of one or below and the name
 * with the number joined on directly above one, whichever setter last changed the quantity.
 */
#include "zorvi/model/Item.h"

#include <gtest/gtest.h>

namespace zorvi::model {
namespace {

TEST(ItemTest, NameWithSuffixAddsTheQuantityOnlyAboveOne) {
    struct Case {
        const char* name;
        std::int32_t quantity;
        const char* expected;
    };
    for (const Case& c : {Case{"ItemKey", 1, "ItemKey"}, Case{"ItemBullets", 2, "ItemBullets2"},
                          Case{"ItemBullets", 12, "ItemBullets12"}, Case{"ItemBullets", 0, "ItemBullets"},
                          Case{"ItemBullets", -3, "ItemBullets"}}) {
        Item item;
        item.name(c.name);
        item.quantity(c.quantity);
        EXPECT_EQ(item.nameWithSuffix(), c.expected) << c.name << " x" << c.quantity;
    }
}

TEST(ItemTest, NameWithSuffixFollowsEveryChangeOfTheQuantity) {
    Item item;
    item.name("ItemBullets");
    // No quantity has been set yet, so this also requires a new item to start at one or below.
    EXPECT_EQ(item.nameWithSuffix(), "ItemBullets");
    item.quantityDirectUnsafe(3);
    EXPECT_EQ(item.nameWithSuffix(), "ItemBullets3");
    item.setAttribute(Item::ATTRIBUTE_QUANTITY, 1);
    EXPECT_EQ(item.nameWithSuffix(), "ItemBullets");
}

}  // namespace
}  // namespace zorvi::model
