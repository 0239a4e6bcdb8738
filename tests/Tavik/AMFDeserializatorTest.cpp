/*
 * Checks the AMF reader against bytes from the AMF writer and against bytes given by hand. The
 * cases cover a round trip through nested containers, a reset that keeps the decoded tree, and the
 * refusal of input that gives no record.
 */
#include "Tavik/AMFDeserializator.h"

#include <gtest/gtest.h>

#include "Tavik/AMFSerializator.h"
#include "runtime/core/Errors.h"

namespace Tavik {
namespace {

runtime::Value bytesOf(std::vector<std::uint8_t> bytes) {
    return runtime::Value(std::make_shared<runtime::ByteArray>(std::move(bytes)));
}

TEST(AMFDeserializatorTest, ReadsWhatTheAmfSerializatorWrote) {
    AMFSerializator writer;
    writer.writeString("name", std::string("ItemFood"));
    writer.pushArray("items");
    // Written under a key like a field, yet it sets the list's size, which the reader gives back
    // through getCurrentLength.
    writer.writeInt("length", 1);
    writer.pushObject("0");
    writer.writeInt("quantity", 2);
    writer.popObject();
    writer.popArray();
    runtime::Value bytes = writer.serializeData();
    EXPECT_EQ(writer.serializeData(), bytes);  // callable again

    AMFDeserializator reader;
    reader.deserializeData(bytes);
    EXPECT_EQ(reader.readString("name"), "ItemFood");
    reader.pushArray("items");
    EXPECT_EQ(reader.getCurrentLength(), 1u);
    reader.pushObject("0");
    EXPECT_EQ(reader.readInt("quantity"), 2);
}

TEST(AMFDeserializatorTest, ResetGoesBackToTheRootWithoutDecodingAgain) {
    AMFDeserializator reader;
    // {"a": {"b": 1}}
    runtime::Value bytes = bytesOf({0x0A, 0x0B, 0x01, 0x03, 'a', 0x0A, 0x01, 0x03, 'b', 0x04, 0x01, 0x01, 0x01});
    reader.deserializeData(bytes);
    reader.pushObject("a");
    EXPECT_EQ(reader.readInt("b"), 1);
    // Changes the source after decoding, so that a reset which read the bytes again would meet
    // different data.
    bytes.bytes()->append(std::string_view("ignored"));
    reader.reset();
    EXPECT_FALSE(reader.exists("b"));
    EXPECT_TRUE(reader.exists("a"));
}

TEST(AMFDeserializatorTest, RefusesDataThatIsNotARecordInBytes) {
    AMFDeserializator reader;
    // A record handed over directly is the wrong kind of argument, whereas bytes that do not yield
    // a record are a format error. None of the three failures leaves the reader ready.
    EXPECT_THROW(reader.deserializeData(runtime::Value::newRecord()), runtime::ArgumentError);
    EXPECT_THROW(reader.deserializeData(bytesOf({0x0A, 0x0B})), runtime::FormatError);
    EXPECT_THROW(reader.deserializeData(bytesOf({0x04, 0x01})), runtime::FormatError);
    EXPECT_FALSE(reader.ready());
}

}  // namespace
}  // namespace Tavik
