// A tree of state objects written to AMF3 and read back into a fresh context.
#include <gtest/gtest.h>

#include <cmath>

#include "Tavik/AMFDeserializator.h"
#include "Tavik/AMFSerializator.h"
#include "Tavik/ManagedArrayEvent.h"
#include "Tavik/ManagedMap.h"
#include "Tavik/ManagedObjectContext.h"
#include "Tavik/ManagedObjectEvent.h"
#include "Tavik/ObjectDeserializator.h"
#include "Tavik/TypeRegistry.h"
#include "Tavik/example/Lamp.h"
#include "Tavik/example/Room.h"
#include "runtime/core/Errors.h"
#include "runtime/data/amf3/Decoder.h"

namespace Tavik {
namespace {

using example::Lamp;
using example::Room;
using Strings = std::vector<std::string>;

// A state class whose only attribute is a grid, used to show that writing and reading both refuse
// grids.
#define TAVIK_EXAMPLE_ATLAS_ATTRIBUTES(ATTRIBUTE) ATTRIBUTE(GRID, grid, ManagedMapPtr, "ManagedMap", )
TAVIK_STATE_CLASS(AtlasAttributes, TAVIK_EXAMPLE_ATLAS_ATTRIBUTES)
class Atlas : public AtlasAttributes {
public:
    Atlas() { gridDirectUnsafe(std::make_shared<ManagedMap>()); }
};

// Builds a room with two lamps inside a context. Most tests save it to bytes, read these into a
// second room and compare the two, or decode the bytes directly to look at the stored form.
class SavedTreeTest : public ::testing::Test {
protected:
    ManagedObjectContextPtr context = std::make_shared<ManagedObjectContext>();
    std::shared_ptr<Room> room;
    std::shared_ptr<Lamp> desk, floor;
    // The events logged while reading, in order.
    Strings events;

    void SetUp() override {
        TypeRegistry::add<Room>(Room::TYPE_NAME);
        TypeRegistry::add<Lamp>(Lamp::TYPE_NAME);

        // Creation order fixes the identifiers that the tests rely on: the room is id0, desk is
        // id1 and floor is id2.
        room = context->createManagedObject<Room>();
        desk = context->createManagedObject<Lamp>();
        floor = context->createManagedObject<Lamp>();
        desk->name("desk");
        desk->watts(40);
        floor->name("floor");
        floor->brightness(0.5);
        // This exceeds both a signed 32-bit integer and the 29-bit integers of AMF3, so it
        // survives only if it is stored as a number.
        floor->serialNumber(4000000000u);
        room->lamps()->pushMultiple({desk, floor});
        room->selectedLampId(floor->contextId());
        // Floor comes before desk, the reverse of the lamps list, so a mix-up of the two orders
        // would show.
        room->lampOrder()->pushMultiple({floor->contextId(), desk->contextId()});
        room->lampFlags()->pushMultiple({std::make_shared<ManagedValue>(true), std::make_shared<ManagedValue>(false)});
        room->anchor()->XDirectUnsafe(3);
        room->anchor()->YDirectUnsafe(4);
        room->mood(std::make_shared<ManagedValue>(2.5));
        room->notes()->push_back("dusty");
        room->properties(runtime::Value::newRecord({{"floor", 2}}).record());
        room->charm(true);  // a "*" attribute holding no managed object writes nothing
    }
    void TearDown() override {
        // The registry outlives a single test, and listenToNewLamps registers a factory that
        // captures this fixture. Registering the plain types again keeps a later test from calling
        // into a destroyed fixture.
        TypeRegistry::add<Room>(Room::TYPE_NAME);
        TypeRegistry::add<Lamp>(Lamp::TYPE_NAME);
    }

    runtime::Value save() { return ManagedObject::serializeObject<AMFSerializator>(*room); }

    // Decodes the bytes without a state object, so a test sees what was stored and not what
    // reading makes of it.
    static runtime::Value decoded(const runtime::Value& bytes) {
        return runtime::amf3::Decoder::decode(bytes.bytes()->data(), bytes.bytes()->length());
    }

    // Logs "who.type", with the index for a list's events.
    runtime::EventDispatcher::Listener logAs(const std::string& who) {
        return [this, who](runtime::Event& event) {
            // The cast succeeds only for list events, which get their index appended, as in
            // lamps.add1. Attribute events stay without one, as in room.mood.
            auto* arrayEvent = dynamic_cast<ManagedArrayEvent*>(&event);
            events.push_back(who + "." + event.type() + (arrayEvent ? std::to_string(arrayEvent->index) : ""));
        };
    }
    // Every lamp the load makes reports its events.
    void listenToNewLamps() {
        TypeRegistry::add(Lamp::TYPE_NAME, [this] {
            auto lamp = std::make_shared<Lamp>();
            // The listeners are attached before the lamp is handed over, so even the first
            // attribute read into it is logged.
            for (const auto& attribute : Lamp::ATTRIBUTES) lamp->addEventListener(attribute, logAs("lamp"));
            return lamp;
        });
    }
    void listenTo(const std::shared_ptr<Room>& target) {
        for (const auto& attribute : Room::ATTRIBUTES) target->addEventListener(attribute, logAs("room"));
        for (const auto& type : {ManagedArrayEvent::ADD, ManagedArrayEvent::REMOVE}) {
            // These listeners sit on the list objects the room holds now. They hear the load only
            // because it refills these lists instead of putting new ones in their place.
            target->lamps()->addEventListener(type, logAs("lamps"));
            target->lampOrder()->addEventListener(type, logAs("lampOrder"));
        }
    }
};

TEST_F(SavedTreeTest, RecordsHoldAttributesInRegistrationOrderThenTheIdentifier) {
    const runtime::Value tree = decoded(save());
    const auto& record = *tree.record();
    // readingLamp is null and charm holds no managed object, so neither gets a key, while label
    // has one although it was never set. The identifier is no attribute and is written last.
    EXPECT_EQ(record.keys(), (Strings{"lamps", "selectedLampId", "notes", "lampOrder", "lampFlags", "anchor", "mood",
                                      "label", "properties", "id"}));
    EXPECT_EQ(record.get("id"), runtime::Value("id0"));
    EXPECT_EQ(record.get("selectedLampId"), runtime::Value("id2"));
    EXPECT_EQ(record.get("lampOrder"), runtime::Value::newList({"id2", "id1"}));
    // Boxed values inside a list are written as empty records, so true and false look the same
    // here. A boxed value held directly by an attribute, such as mood, is written as its text.
    EXPECT_EQ(record.get("lampFlags"), runtime::Value::newList({runtime::Value::newRecord(), runtime::Value::newRecord()}));
    // A point is stored as a list with x first, although its own attributes are registered as y,
    // then x.
    EXPECT_EQ(record.get("anchor"), runtime::Value::newList({3, 4}));
    EXPECT_EQ(record.get("mood"), runtime::Value("2.5"));
    EXPECT_EQ(record.get("notes"), runtime::Value::newList({"dusty"}));
    EXPECT_EQ(record.get("properties"), runtime::Value::newRecord({{"floor", 2}}));

    const auto& lamps = *record.get("lamps").list();
    ASSERT_EQ(lamps.size(), 2u);
    EXPECT_EQ(lamps[0].record()->keys(), (Strings{"name", "brightness", "watts", "serialNumber", "lit", "scaleX", "id"}));
    EXPECT_EQ(lamps[0].record()->get("name"), runtime::Value("desk"));
    EXPECT_TRUE(std::isnan(lamps[0].record()->get("brightness").number()));
    EXPECT_EQ(lamps[1].record()->get("serialNumber"), runtime::Value(4000000000u));
    EXPECT_EQ(lamps[1].record()->get("id"), runtime::Value("id2"));
}

TEST_F(SavedTreeTest, AFreshContextGetsTheSameIdentifiersAndCountsOnAfterTheLargest) {
    const runtime::Value bytes = save();
    auto fresh = std::make_shared<ManagedObjectContext>();
    fresh->createManagedObject<Lamp>();  // known before the load, forgotten by it
    auto loaded = std::make_shared<Room>();
    AMFDeserializator reader;
    // Loading resets the context first, so the lamp created above gives up id0 to the room. The
    // result is the very object passed in.
    EXPECT_EQ(fresh->deserialize(bytes, reader, loaded), loaded);

    EXPECT_EQ(loaded->contextId()->objectId(), "id0");
    EXPECT_EQ(loaded->contextReference(), fresh);
    ASSERT_EQ(loaded->lamps()->length(), 2);
    auto loadedDesk = loaded->lampAt(0);
    auto loadedFloor = loaded->lampAt(1);
    EXPECT_EQ(loadedDesk->contextId()->objectId(), "id1");
    EXPECT_EQ(loadedDesk->name(), "desk");
    EXPECT_EQ(loadedDesk->watts(), 40);
    EXPECT_TRUE(std::isnan(loadedDesk->brightness()));
    EXPECT_EQ(loadedFloor->brightness(), 0.5);
    EXPECT_EQ(loadedFloor->serialNumber(), 4000000000u);
    // The selection is stored only as the text id2; the context turns it back into the same lamp
    // that the list holds.
    EXPECT_EQ(fresh->getManagedObjectById(loaded->selectedLampId()), loadedFloor);
    EXPECT_EQ(fresh->getManagedObjectById(std::make_shared<ManagedObjectId>("id1")), loadedDesk);
    EXPECT_EQ(loadedDesk->contextReference(), fresh);

    // Identifier elements come back as new identifiers with the same texts.
    auto order = loaded->lampOrder();
    ASSERT_EQ(order->length(), 2);
    auto first = std::dynamic_pointer_cast<ManagedObjectId>(order->objectAt(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->objectId(), "id2");
    EXPECT_NE(first, floor->contextId());

    // The largest identifier read is id2, so counting goes on at 3. Starting again at 0 would
    // collide with the loaded objects.
    EXPECT_EQ(fresh->createManagedObject<Lamp>()->contextId()->objectId(), "id3");
}

TEST_F(SavedTreeTest, BoxedFlagsAndAbsentObjectsReadBackAsNothing) {
    auto loaded = std::make_shared<Room>();
    std::shared_ptr<ManagedPoint> anchor = loaded->anchor();
    AMFDeserializator reader;
    // The arguments are evaluated before the call, so the room is saved before the load resets the
    // context it belongs to.
    context->deserialize(save(), reader, loaded);

    ASSERT_EQ(loaded->lampFlags()->length(), 2);
    for (std::int32_t i = 0; i < 2; ++i) {
        auto flag = std::dynamic_pointer_cast<ManagedValue>(loaded->lampFlags()->objectAt(i));
        ASSERT_TRUE(flag);
        // Each flag was stored as an empty record, so the element exists but holds none, and none
        // converts to false. The true flag is affected just like the false one.
        EXPECT_TRUE(flag->value().isNone());
        EXPECT_FALSE(flag->booleanValue());
    }
    // A boxed value comes back as its text; a point is refilled in place.
    EXPECT_EQ(loaded->mood()->value(), runtime::Value("2.5"));
    EXPECT_EQ(loaded->anchor(), anchor);
    EXPECT_EQ(anchor->toPoint(), (runtime::Point{3, 4}));
    EXPECT_EQ(loaded->readingLamp(), nullptr);
    EXPECT_TRUE(loaded->charm().isNone());
}

TEST_F(SavedTreeTest, NoSelectionReadsBackAsANewIdentifierHoldingNone) {
    room->selectedLampId(ManagedObjectId::UNDEFINED);
    auto loaded = std::make_shared<Room>();
    AMFDeserializator reader;
    context->deserialize(save(), reader, loaded);
    EXPECT_EQ(loaded->selectedLampId()->objectId(), "none");
    // Reading makes a new identifier with the text none, so a missing selection has to be detected
    // with isConcrete and not by comparing pointers with UNDEFINED.
    EXPECT_NE(loaded->selectedLampId(), ManagedObjectId::UNDEFINED);
    EXPECT_FALSE(loaded->selectedLampId()->isConcrete());
}

TEST_F(SavedTreeTest, ChangeEventsFollowTheReadingOrder) {
    room->readingLamp(std::make_shared<Lamp>());
    const runtime::Value bytes = save();
    listenToNewLamps();
    auto loaded = std::make_shared<Room>();
    // It is added before listenTo attaches the listeners, so only its removal is logged. It does
    // not come from the registered factory either, so its attributes report nothing.
    loaded->lamps()->pushUnsafe(std::make_shared<Lamp>());  // an old element, removed first
    listenTo(loaded);
    AMFDeserializator reader;
    context->deserialize(bytes, reader, loaded);

    const Strings lampEvents{"lamp.name", "lamp.brightness", "lamp.watts", "lamp.serialNumber", "lamp.lit", "lamp.scaleX"};
    Strings expected{"lamps.remove0"};
    // Each lamp is filled completely before it joins the list, so a listener for the add event
    // already sees its attributes.
    for (int i = 0; i < 2; ++i) {
        expected.insert(expected.end(), lampEvents.begin(), lampEvents.end());
        expected.push_back("lamps.add" + std::to_string(i));
    }
    expected.push_back("room.selectedLampId");
    expected.push_back("room.notes");
    // The same holds for a lamp held by an attribute: its six events come before the room's own.
    expected.insert(expected.end(), lampEvents.begin(), lampEvents.end());
    expected.push_back("room.readingLamp");
    // The room reports nothing for lamps, lampOrder, lampFlags or anchor, because these objects
    // are refilled and not assigned. Charm has no key in the data and so raises no event.
    expected.insert(expected.end(), {"lampOrder.add0", "lampOrder.add1", "room.mood", "room.label", "room.properties"});
    EXPECT_EQ(events, expected);
}

TEST_F(SavedTreeTest, AReadyReaderIsPutBackAtItsRootForASecondLoad) {
    AMFDeserializator reader;
    reader.deserializeData(save());
    reader.pushArray("lamps");  // anywhere but the root
    auto loaded = std::make_shared<Room>();
    // With no bytes given, the reader keeps the data it already has. Unless it went back to the
    // root, the room's keys would be looked up inside the lamps array.
    context->deserialize(runtime::Value(), reader, loaded);
    EXPECT_EQ(loaded->lamps()->length(), 2);
    auto again = std::make_shared<Room>();
    context->deserialize(runtime::Value(), reader, again);
    EXPECT_EQ(again->lampAt(1)->name(), "floor");
    // The second load reset the context again, so id2 now finds the lamp of the second room and no
    // longer that of the first.
    EXPECT_EQ(context->getManagedObjectById(std::make_shared<ManagedObjectId>("id2")), again->lampAt(1));
}

TEST_F(SavedTreeTest, AnUnknownTypeStringStopsTheLoad) {
    room->lamps()->childType("example.Unknown");
    const runtime::Value bytes = save();
    auto loaded = std::make_shared<Room>();
    // The stored records carry no type name, so the receiving list's childType decides which
    // factory is asked for.
    loaded->lamps()->childType("example.Unknown");
    AMFDeserializator reader;
    try {
        context->deserialize(bytes, reader, loaded);
        FAIL();
    } catch (const runtime::ReferenceError& error) {
        EXPECT_STREQ(error.what(), "Type example.Unknown is not registered for deserialization.");
    }
    // The context was reset before the failure.
    EXPECT_EQ(context->getManagedObjectById(room->contextId()), nullptr);
}

TEST_F(SavedTreeTest, GridsAreRefusedEverywhere) {
    Atlas atlas;
    AMFSerializator writer;
    try {
        atlas.serialize(writer);
        FAIL();
    } catch (const runtime::Error& error) {
        EXPECT_STREQ(error.what(), "ManagedMap is currently not supported in serialization.");
    }
    ObjectDeserializator withGrid;
    // The grid key has to be present for this refusal, since reading skips attributes that the
    // record lacks.
    withGrid.deserializeData(runtime::Value::newRecord({{"grid", runtime::Value::newRecord()}}));
    try {
        atlas.deserialize(withGrid);
        FAIL();
    } catch (const runtime::Error& error) {
        EXPECT_STREQ(error.what(), "ManagedMap is currently not supported in deserialization.");
    }
    ObjectDeserializator withoutGrid;
    try {
        // Loading through a context refuses the object even though the record has no grid key, and
        // does so with a message of its own.
        context->deserialize(runtime::Value::newRecord(), withoutGrid, std::make_shared<Atlas>());
        FAIL();
    } catch (const runtime::Error& error) {
        EXPECT_STREQ(error.what(), "Managed map deserialization in context is currently not supported.");
    }
}

TEST_F(SavedTreeTest, ReadingNeedsAReaderWithData) {
    AMFDeserializator empty;
    const std::string message =
        "Deserializator was not initialized with data, you should call the deserializeData prior to deserializing "
        "data into the ManagedObject";
    // The unary plus turns each lambda into a plain function pointer. Lambdas have distinct types,
    // so without it the braced list would have no common element type to loop over.
    for (auto read : {+[](Room& target, IDeserializator& reader) { target.deserialize(reader); },
                      +[](Room& target, IDeserializator& reader) { target.deserializeVariable(reader, "label"); }}) {
        try {
            Room target;
            read(target, empty);
            FAIL();
        } catch (const runtime::Error& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST_F(SavedTreeTest, DeserializeVariableReadsOneAttributeAndNoIdentifier) {
    ObjectDeserializator reader;
    reader.deserializeData(runtime::Value::newRecord({{"name", "hall"}, {"watts", 100}, {"id", "id7"}}));
    Lamp lamp;
    lamp.deserializeVariable(reader, "watts");
    lamp.deserializeVariable(reader, "lit");  // absent: unchanged
    EXPECT_EQ(lamp.watts(), 100);
    EXPECT_EQ(lamp.name(), std::nullopt);
    EXPECT_TRUE(lamp.lit());
    // The record does hold id7, but reading a single attribute leaves the identifier alone, unlike
    // a full deserialize.
    EXPECT_EQ(lamp.contextId(), nullptr);
}

TEST_F(SavedTreeTest, ObjectsRoundTripThroughTheStaticHelpers) {
    // The identifier travels with the data, so the copy and floor both carry id2 although they are
    // separate objects.
    auto copy = ManagedObject::deserializeObject<Lamp, AMFDeserializator>(ManagedObject::serializeObject<AMFSerializator>(*floor));
    EXPECT_EQ(copy->name(), "floor");
    EXPECT_EQ(copy->brightness(), 0.5);
    EXPECT_EQ(copy->contextId()->objectId(), "id2");
    EXPECT_EQ(copy->contextReference(), nullptr);  // only a context load registers it
}

}  // namespace
}  // namespace Tavik
