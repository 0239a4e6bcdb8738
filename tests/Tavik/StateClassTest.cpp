/*
 * Checks the attribute classes that Lamp and Room get from their attribute lists: names and types,
 * starting values, storing, events, access by name and text forms. Tests about events attach a
 * ChangeLog to one attribute first and only then assign, since an assignment made earlier leaves
 * no trace in the log. The log keeps the old and new value of an event together with what the
 * getter returned while the event was being handled, which shows whether storing came before
 * sending.
 */
#include "Tavik/StateClass.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Tavik/ManagedObjectEvent.h"
#include "Tavik/example/Lamp.h"
#include "Tavik/example/Room.h"
#include "runtime/core/Errors.h"

namespace Tavik {
namespace {

using example::Lamp;
using example::Room;
using Strings = std::vector<std::string>;

// The handler captures the address of this log, so a log must stay where it is, uncopied and
// alive, for as long as the object it listens to can still send events.
struct ChangeLog {
    struct Change {
        std::string type;
        runtime::Value oldValue;
        runtime::Value newValue;
        // Read from the owner inside the handler. It equals newValue only if the attribute was
        // stored before the event went out.
        runtime::Value seenByGetter;
    };
    std::vector<Change> changes;

    // An attribute's name doubles as the type of its event, which is why event.type() can be
    // handed straight to getAttribute.
    void listen(ManagedObject& object, const std::string& attribute) {
        object.on<ManagedObjectEvent>(attribute, [this](ManagedObjectEvent& event) {
            changes.push_back({event.type(), event.oldValue, event.newValue, event.owner->getAttribute(event.type())});
        });
    }
};

TEST(StateClassTest, TheListGivesConstantsNamesAndTypeStringsInRegistrationOrder) {
    EXPECT_EQ(Lamp::ATTRIBUTE_SERIAL_NUMBER, "serialNumber");
    EXPECT_EQ(Lamp::ATTRIBUTE_SCALE_X, "scaleX");
    EXPECT_EQ(Room::ATTRIBUTE_SELECTED_LAMP_ID, "selectedLampId");
    // ATTRIBUTES and ATTRIBUTE_TYPES run in parallel: index 2 is "watts" in one and "int" in the
    // other. Moving a row in Lamp's list moves both.
    EXPECT_EQ(Lamp::ATTRIBUTES, (Strings{"name", "brightness", "watts", "serialNumber", "lit", "scaleX"}));
    EXPECT_EQ(Lamp::ATTRIBUTE_TYPES, (Strings{"String", "Number", "int", "uint", "Boolean", "Number"}));
    Lamp lamp;
    EXPECT_EQ(lamp.registeredAttributes(), Lamp::ATTRIBUTES);
    EXPECT_EQ(lamp.registeredAttributeTypes(), Lamp::ATTRIBUTE_TYPES);
}

TEST(StateClassTest, ConstructionStoresDefaultsAndLeavesTheRestUnset) {
    Lamp lamp;
    EXPECT_EQ(lamp.name(), std::nullopt);
    // NaN is unequal even to itself, so an equality check could not prove this. A double without a
    // default starts as NaN, while the unsigned serialNumber starts at 0.
    EXPECT_TRUE(std::isnan(lamp.brightness()));
    EXPECT_EQ(lamp.watts(), 60);
    EXPECT_EQ(lamp.serialNumber(), 0u);
    EXPECT_TRUE(lamp.lit());
    EXPECT_EQ(lamp.scaleX(), 1);

    Room room;
    EXPECT_EQ(room.selectedLampId(), ManagedObjectId::UNDEFINED);
    // For a ManagedArray the last column of the list is the type of its children, not a starting
    // value.
    EXPECT_EQ(room.lamps()->childType(), "example.Lamp");
    EXPECT_EQ(room.lampOrder()->childType(), "Tavik.ManagedObjectId");
    ASSERT_TRUE(room.notes());
    EXPECT_TRUE(room.notes()->empty());
    EXPECT_EQ(room.label(), "");
    EXPECT_EQ(room.readingLamp(), nullptr);
    // A Dictionary without a default starts as null, unlike an Array, which starts as an empty
    // list that can be filled at once.
    EXPECT_EQ(room.properties(), nullptr);
    EXPECT_TRUE(room.charm().isNone());
}

// Both attributes are pointers, so a default built once and handed to every room would let a
// change in one room show up in another. The pointers are compared first, then a push into one
// list must leave the other empty.
TEST(StateClassTest, TwoRecordsNeverShareAListOrAManagedArray) {
    Room first, second;
    EXPECT_NE(first.lamps(), second.lamps());
    EXPECT_NE(first.notes(), second.notes());
    first.notes()->push_back(1);
    EXPECT_TRUE(second.notes()->empty());
}

// Assigning an equal value still counts as a change. Starting from the default 60, the two calls
// record 60 to 100 and then 100 to 100, so listeners must not assume that the values differ.
TEST(StateClassTest, EveryEventedAssignmentSendsOneEventAfterStoring) {
    Lamp lamp;
    ChangeLog log;
    log.listen(lamp, Lamp::ATTRIBUTE_WATTS);
    lamp.watts(100);
    lamp.watts(100);
    ASSERT_EQ(log.changes.size(), 2u);
    EXPECT_EQ(log.changes[0].oldValue, runtime::Value(60));
    EXPECT_EQ(log.changes[0].newValue, runtime::Value(100));
    EXPECT_EQ(log.changes[0].seenByGetter, runtime::Value(100));
    EXPECT_EQ(log.changes[1].oldValue, log.changes[1].newValue);
}

TEST(StateClassTest, DirectUnsafeSettersStoreWithoutAnEvent) {
    Lamp lamp;
    ChangeLog log;
    log.listen(lamp, Lamp::ATTRIBUTE_NAME);
    lamp.nameDirectUnsafe("desk");
    EXPECT_EQ(lamp.name(), "desk");
    EXPECT_TRUE(log.changes.empty());
}

// The attribute "lit" starts as true, so the first write records true to true and the second true
// to false. Both arrive in the log because access by name ends in the evented setter.
TEST(StateClassTest, WritingByNameGoesThroughTheEventedSetterAndConvertsScalars) {
    Lamp lamp;
    ChangeLog log;
    log.listen(lamp, Lamp::ATTRIBUTE_LIT);
    lamp.setAttribute("lit", "false");  // a non-empty text is true
    lamp.setAttribute("lit", 0);
    ASSERT_EQ(log.changes.size(), 2u);
    EXPECT_EQ(log.changes[0].newValue, runtime::Value(true));
    EXPECT_EQ(log.changes[1].newValue, runtime::Value(false));

    // The fraction is cut off, not rounded: 75.9 becomes 75.
    lamp.setAttribute("watts", 75.9);
    EXPECT_EQ(lamp.watts(), 75);
    lamp.setAttribute("brightness", "0.5");
    EXPECT_EQ(lamp.brightness(), 0.5);
    lamp.setAttribute("name", 12);
    EXPECT_EQ(lamp.name(), "12");
    // An empty Value clears an optional text back to nullopt instead of storing some text for it.
    lamp.setAttribute("name", runtime::Value());
    EXPECT_EQ(lamp.name(), std::nullopt);
    EXPECT_EQ(lamp.getAttribute("scaleX"), runtime::Value(1));
}

TEST(StateClassTest, ByNameAccessRefusesUnknownNamesAndValuesAContainerCannotHold) {
    Room room;
    // Names are matched with their case: "lamps" exists, "Lamps" does not.
    EXPECT_THROW(room.getAttribute("Lamps"), runtime::ReferenceError);
    EXPECT_THROW(room.setAttribute("nothing", 1), runtime::ReferenceError);
    try {
        room.setAttribute("notes", "a text");
        FAIL();
    } catch (const runtime::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Attribute notes cannot hold \"a text\".");
    }
    // Being an object is not enough: a Room is refused where the attribute's type is a pointer to
    // Lamp.
    EXPECT_THROW(room.setAttribute("readingLamp", runtime::Value(std::make_shared<Room>())), runtime::ArgumentError);
    auto lamp = std::make_shared<Lamp>();
    room.setAttribute("readingLamp", runtime::Value(lamp));
    EXPECT_EQ(room.readingLamp(), lamp);
    EXPECT_EQ(room.getAttribute("readingLamp").object(), lamp);
}

TEST(StateClassTest, ConstantNamesFollowTheUpperSnakeCaseRule) {
    struct Case {
        const char* constant;
        const char* name;
        bool matches;
    };
    // An underscore stands where a capital follows a small letter or a digit, and capitals in a
    // row stay one word. So "itemID" takes ITEM_ID but not ITEM_I_D, and "itemId" needs the
    // underscore that ITEMID lacks.
    const Case cases[] = {
        {"SELECTED_ITEM_ID", "selectedItemId", true}, {"SCALE_X", "scaleX", true},
        {"HOT_SPOTS", "hotSpots", true},              {"ZOOM_OFFSET_Y", "zoomOffsetY", true},
        {"SCENE3_SAFE", "scene3Safe", true},          {"ITEM_ID", "itemID", true},
        {"ITEM_I_D", "itemID", false},                {"ITEMID", "itemId", false},
        {"SCALE_X_", "scaleX", false},                {"X", "x", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isAttributeConstantName(c.constant, c.name), c.matches) << c.constant << " " << c.name;
    }
}

TEST(StateClassTest, TextFormsAndMessagesNameTheHandWrittenClass) {
    auto lamp = std::make_shared<Lamp>();
    auto room = std::make_shared<Room>();
    EXPECT_EQ(runtime::Value(lamp).toText(), "[object Lamp]");
    room->lamps()->push(lamp);
    EXPECT_EQ(room->lamps()->toString(), "[object Lamp]");
    try {
        // The first argument is the object to be replaced. The new Lamp was never pushed, so the
        // call must throw although the second argument is in the array.
        room->lamps()->replaceObject(std::make_shared<Lamp>(), lamp);
        FAIL();
    } catch (const runtime::Error& error) {
        EXPECT_STREQ(error.what(), "Object [object Lamp] you are trying to replace is not stored in ManagedArray!");
    }
}

// The default of 60 watts is not above label()'s limit of 60, so the name stands alone until 75 is
// stored and appended.
TEST(StateClassTest, TheHandWrittenClassAddsBehaviourOnTheAttributes) {
    Lamp lamp;
    lamp.name("ItemBulb");
    EXPECT_EQ(lamp.label(), "ItemBulb");
    lamp.watts(75);
    EXPECT_EQ(lamp.label(), "ItemBulb75");
}

}  // namespace
}  // namespace Tavik
