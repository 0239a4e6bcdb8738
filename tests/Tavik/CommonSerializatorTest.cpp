/*
 * Checks how the shared serializer builds its tree. Writes go into the top frame, pushes open a
 * nested record or list, and pops return to the one around it. The base cannot turn the tree into
 * output, so the tests look at the tree itself through a subclass.
 */
#include "Tavik/CommonSerializator.h"

#include <gtest/gtest.h>

#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"

namespace Tavik {
namespace {

// Exposes the tree written so far, and lets a test push a frame of any kind.
class OpenSerializator : public CommonSerializator {
public:
    using CommonSerializator::pushFrame;
    using CommonSerializator::topData;
};

TEST(CommonSerializatorTest, WritesRecordsAndListsIntoTheTopFrame) {
    OpenSerializator writer;
    writer.writeString("name", std::string("Scene1"));
    writer.writeString("nothing", std::nullopt);
    writer.writeInt("quantity", -2);
    // Above the signed maximum of 2147483647, so it shows that the value does not pass through a
    // signed integer.
    writer.writeUInt("serial", 4000000000u);
    writer.writeNumber("scaleX", 0.5);
    writer.writeBoolean("visible", false);
    writer.writeArray("names", runtime::Value::newList({"en"}));
    writer.pushObject("inventory");
    writer.pushArray("items");
    // On a list this key sets the size: three slots holding none, of which the next write fills
    // the middle one.
    writer.writeInt("length", 3);
    writer.writeString("1", std::string("second"));
    writer.popArray();
    writer.pushArray("grown");
    writer.writeBoolean("2", true);  // positions beyond the end grow the list
    writer.popArray();
    writer.popObject();

    const runtime::Value expected = runtime::Value::newRecord({
        {"name", "Scene1"},
        {"nothing", runtime::Value()},
        {"quantity", -2},
        {"serial", 4000000000u},
        {"scaleX", 0.5},
        {"visible", false},
        {"names", runtime::Value::newList({"en"})},
        {"inventory", runtime::Value::newRecord({
                          {"items", runtime::Value::newList({runtime::Value(), "second", runtime::Value()})},
                          {"grown", runtime::Value::newList({runtime::Value(), runtime::Value(), true})},
                      })},
    });
    EXPECT_EQ(writer.topData(), expected);
    // Compares the key lists by themselves as well, so that the order of writing counts.
    EXPECT_EQ(writer.topData().record()->keys(), expected.record()->keys());
}

TEST(CommonSerializatorTest, MapsOnlyLeaveATraceLine) {
    OpenSerializator writer;
    // Must exist before the calls whose trace lines it collects.
    runtime::Trace::Capture trace;
    writer.pushMap("grid");
    // Lands in the root record, because pushMap has opened no frame; popMap likewise takes none
    // away.
    writer.writeInt("after", 1);
    writer.popMap();
    EXPECT_EQ(trace.lines(), (std::vector<std::string>{"pushMap not implemented", "popMap not implemented"}));
    EXPECT_EQ(writer.topData(), runtime::Value::newRecord({{"after", 1}}));
}

TEST(CommonSerializatorTest, RefusesWhatItCannotWrite) {
    OpenSerializator writer;
    // Written out with try and catch because the text is checked too; FAIL catches the case where
    // nothing is thrown.
    try {
        writer.serializeData();
        FAIL();
    } catch (const runtime::Error& error) {
        EXPECT_STREQ(error.what(), "you should override serializeData method.");
    }
    // Nothing has been pushed yet, so there is no nested record to close.
    EXPECT_THROW(writer.popObject(), runtime::StateError);
    writer.pushArray("list");
    // A list takes positions and "length" as keys, and "first" is neither.
    EXPECT_THROW(writer.writeInt("first", 1), runtime::ArgumentError);
    // Lies on top of the open list, so the write meets a state that is neither record nor list.
    writer.pushFrame(runtime::Value::newRecord(), SerializatorFrame::SERIALIZATOR_STATE_MAP);
    try {
        writer.writeInt("x", 1);
        FAIL();
    } catch (const runtime::Error& error) {
        EXPECT_STREQ(error.what(), "Invalid context");
    }
}

}  // namespace
}  // namespace Tavik
