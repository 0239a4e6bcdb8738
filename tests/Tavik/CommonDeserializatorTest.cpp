/*
 * Checks the reading rules shared by the deserializers, mostly through the object reader, which
 * takes a tree of values directly. Reads look only at the top frame: pushing a record or list goes
 * down one level and popping comes back. A missing key or a value of another kind gives a default,
 * while a wrong container, a wrong frame state or a missing frame is an error.
 */
#include "Tavik/CommonDeserializator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Tavik/ObjectDeserializator.h"
#include "runtime/core/Errors.h"

namespace Tavik {
namespace {

// Makes the frame push public, so that a test can set up states which pushObject and pushArray do
// not produce.
class OpenDeserializator : public ObjectDeserializator {
public:
    using CommonDeserializator::pushFrame;
};

// Returns the error's text for comparison; an action that does not throw gives "no error", which
// matches none of the expected texts.
std::string failure(const std::function<void()>& action) {
    try {
        action();
    } catch (const runtime::Error& error) {
        return error.what();
    }
    return "no error";
}

TEST(CommonDeserializatorTest, ReadsGiveTheStoredValueOnlyWhenItIsOfTheAskedKind) {
    struct Case {
        runtime::Value stored;
        std::optional<std::string> text;
        std::int32_t integer;
        std::uint32_t unsignedInteger;
        double number;
        bool boolean;
    };
    // Nothing is converted between kinds: the text "12" is no number and the text "true" no
    // boolean. A number reads as an integer only if it is whole and in range, so 2.5 gives 0
    // instead of 2. 2147483648 is one above the signed maximum and reads only as unsigned;
    // 4294967296 is one above the unsigned maximum and reads only as a number.
    const Case cases[] = {
        {runtime::Value("12"), "12", 0, 0, 0, false},
        {runtime::Value(12), std::nullopt, 12, 12, 12, false},
        {runtime::Value(-3.0), std::nullopt, -3, 0, -3, false},
        {runtime::Value(2.5), std::nullopt, 0, 0, 2.5, false},
        {runtime::Value(2147483648.0), std::nullopt, 0, 2147483648u, 2147483648.0, false},
        {runtime::Value(4294967296.0), std::nullopt, 0, 0, 4294967296.0, false},
        {runtime::Value(INFINITY), std::nullopt, 0, 0, INFINITY, false},
        {runtime::Value(true), std::nullopt, 0, 0, 0, true},
        {runtime::Value("true"), "true", 0, 0, 0, false},
        {runtime::Value(), std::nullopt, 0, 0, 0, false},
        {runtime::Value::newList(), std::nullopt, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        // Names the stored value in the message of a failed check, since all the cases share the
        // same lines.
        SCOPED_TRACE(c.stored.debugString());
        ObjectDeserializator reader;
        reader.deserializeData(runtime::Value::newRecord({{"key", c.stored}}));
        EXPECT_EQ(reader.readString("key"), c.text);
        EXPECT_EQ(reader.readInt("key"), c.integer);
        EXPECT_EQ(reader.readUInt("key"), c.unsignedInteger);
        EXPECT_EQ(reader.readNumber("key"), c.number);
        EXPECT_EQ(reader.readBoolean("key"), c.boolean);
        // The one read that does not check the kind: it gives back the stored value even when that
        // is no list.
        EXPECT_EQ(reader.readArray("key"), c.stored);
        EXPECT_EQ(reader.readString("missing"), std::nullopt);
    }
}

TEST(CommonDeserializatorTest, ContainersAreReadThemselvesAndListsByPosition) {
    runtime::Value names = runtime::Value::newList({"en", runtime::Value(), 7});
    runtime::Value root = runtime::Value::newRecord({{"names", names}, {"nested", runtime::Value::newRecord({{"a", 1}})}});
    ObjectDeserializator reader;
    reader.deserializeData(root);
    EXPECT_EQ(reader.readArray("names").list(), names.list());
    EXPECT_TRUE(reader.exists("names"));
    EXPECT_FALSE(reader.exists("Names"));

    reader.pushArray("names");
    EXPECT_EQ(reader.getCurrentLength(), 3u);
    EXPECT_EQ(reader.readString("0"), "en");
    EXPECT_EQ(reader.readInt("2"), 7);
    EXPECT_TRUE(reader.exists("1"));  // a slot holding none counts
    EXPECT_FALSE(reader.exists("3"));
    EXPECT_FALSE(reader.exists("length"));
    // A position past the end reads like a missing key, as the default and not as an error.
    EXPECT_EQ(reader.readInt("9"), 0);
    reader.popArray();

    reader.pushObject("nested");
    EXPECT_EQ(reader.readInt("a"), 1);
    EXPECT_EQ(failure([&] { reader.getCurrentLength(); }), "current state is not an array");
    reader.popObject();
    // The pop has led back to the root, where both names exist, so these two fail for the kind of
    // container alone.
    EXPECT_EQ(failure([&] { reader.pushObject("names"); }), "The tree holds no record under names.");
    EXPECT_EQ(failure([&] { reader.pushArray("nested"); }), "The tree holds no list under nested.");
}

TEST(CommonDeserializatorTest, ReadinessResetAndMapsFailWithTheirTexts) {
    // The base by itself accepts no data, so it never gets a root frame and even a plain read is a
    // StateError.
    CommonDeserializator base;
    EXPECT_FALSE(base.ready());
    EXPECT_EQ(failure([&] { base.deserializeData(runtime::Value::newRecord()); }), "You have to override deserializeData!");
    EXPECT_EQ(failure([&] { base.reset(); }), "You can't reset deserializatior if data hasn't been deserialized.");
    EXPECT_EQ(failure([&] { base.pushMap("grid"); }), "ManagedMap is not implemented in serialization");
    EXPECT_EQ(failure([&] { base.popMap(); }), "ManagedMap is not implemented in serialization");
    EXPECT_THROW(base.readInt("x"), runtime::StateError);

    OpenDeserializator reader;
    EXPECT_THROW(reader.deserializeData(runtime::Value::newList()), runtime::FormatError);
    // The refused list does not spoil the reader: it still takes a record afterwards.
    reader.deserializeData(runtime::Value::newRecord({{"a", 1}}));
    EXPECT_TRUE(reader.ready());
    // The root below still holds "a"; the read fails because the state of the top frame decides
    // how a key is looked up.
    reader.pushFrame(runtime::Value::newRecord(), SerializatorFrame::SERIALIZATOR_STATE_MAP);
    EXPECT_EQ(failure([&] { reader.readInt("a"); }), "ManagedMap serialization not implemented.");
    reader.pushFrame(runtime::Value::newRecord(), "SERIALIZATOR_STATE_OTHER");
    EXPECT_EQ(failure([&] { reader.readInt("a"); }), "Invalid context");

    // The object reader's reset leaves no frame to read from.
    reader.reset();
    EXPECT_THROW(reader.readInt("a"), runtime::StateError);
    EXPECT_THROW(reader.popObject(), runtime::StateError);
}

}  // namespace
}  // namespace Tavik
