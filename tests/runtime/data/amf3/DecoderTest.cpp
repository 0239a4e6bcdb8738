/*
 * These tests hand AMF3 byte sequences to Decoder and check the resulting Value tree or the exact
 * error text. Most inputs are written byte by byte, so they pin the format independently of
 * Encoder; the round trip and the largest-record test use Encoder to build theirs. Three reference
 * tables run through the cases, for strings, objects and traits, and an index in the bytes is
 * right only if earlier items entered their table in reading order. The last tests probe the
 * limits on depth, record members and repeated text.
 */
#include "runtime/data/amf3/Decoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/core/Errors.h"
#include "runtime/data/amf3/Encoder.h"
#include "runtime/data/amf3/Limits.h"

namespace runtime::amf3 {
namespace {

using Bytes = std::vector<std::uint8_t>;

Value decode(const Bytes& bytes) { return Decoder::decode(bytes.data(), bytes.size()); }

// The fault is turned into a string so that a table can compare it. Input that decodes without
// complaint yields "no error", which matches no expected message and so fails the check.
std::string failure(const Bytes& bytes) {
    try {
        decode(bytes);
    } catch (const FormatError& error) {
        return error.what();
    }
    return "no error";
}

// The integer takes one to four bytes: the first three carry seven bits each behind a continuation
// bit, the fourth carries eight. The 29 bits are then read as signed: C0 80 80 00 has only bit 28
// set, which gives 2^28 - 2^29 = -268435456, while BF FF FF FF is the largest positive value,
// 268435455.
TEST(DecoderTest, IntegersAreSignExtendedFromBit28) {
    struct Case {
        Bytes bytes;
        std::int32_t number;
    };
    const Case cases[] = {
        {{0x04, 0x00}, 0},
        {{0x04, 0x7F}, 0x7F},
        {{0x04, 0x81, 0x00}, 0x80},
        {{0x04, 0xFF, 0x7F}, 0x3FFF},
        {{0x04, 0x81, 0x80, 0x00}, 0x4000},
        {{0x04, 0xFF, 0xFF, 0x7F}, 0x1FFFFF},
        {{0x04, 0x80, 0xC0, 0x80, 0x00}, 0x200000},
        {{0x04, 0xBF, 0xFF, 0xFF, 0xFF}, (1 << 28) - 1},
        {{0x04, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {{0x04, 0xC0, 0x80, 0x80, 0x00}, -(1 << 28)},
        // A long form of a small number is still that number.
        {{0x04, 0x80, 0x80, 0x80, 0x05}, 5},
    };
    for (const auto& c : cases) {
        Value value = decode(c.bytes);
        ASSERT_TRUE(value.isInt()) << c.number;
        EXPECT_EQ(value.int32(), c.number);
    }
}

// The eight bytes are an IEEE 754 double, highest byte first. In 41 B0 the exponent field is
// 0x41B, or 1051, and 1051 - 1023 = 28, hence 2^28.
TEST(DecoderTest, DoublesIncludeNaNAndInfinities) {
    EXPECT_EQ(decode({0x05, 0x41, 0xB0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}).number(), 268435456.0);
    EXPECT_EQ(decode({0x05, 0xC1, 0xB0, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}).number(), -268435457.0);
    EXPECT_TRUE(std::isnan(decode({0x05, 0x7F, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}).number()));
    EXPECT_EQ(decode({0x05, 0x7F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}).number(), INFINITY);
    EXPECT_EQ(decode({0x05, 0xFF, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}).number(), -INFINITY);
    // Negative zero equals zero in a comparison, so only the sign bit can show that it survived.
    EXPECT_TRUE(std::signbit(decode({0x05, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}).number()));
}

// Markers 0x00 and 0x01, undefined and null in AMF3, both become None, so the difference between
// them is lost after decoding.
TEST(DecoderTest, ScalarMarkersAndDates) {
    EXPECT_TRUE(decode({0x00}).isNone());
    EXPECT_TRUE(decode({0x01}).isNone());
    EXPECT_EQ(decode({0x02}), Value(false));
    EXPECT_EQ(decode({0x03}), Value(true));
    EXPECT_EQ(decode({0x06, 0x01}), Value(""));
    // A date is its milliseconds; a second mention refers to it in the object table.
    Value dates = decode({0x09, 0x05, 0x01, 0x08, 0x01, 0x42, 0x76, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x02});
    // The outer array takes object index 0 and the first date index 1, so the second date is the
    // header 0x02, index 1 with the low bit clear. 0x4276 followed by zeros is 1.375 times 2^40,
    // or 1511828488192.
    EXPECT_EQ(dates, Value::newList({Value(1511828488192.0), Value(1511828488192.0)}));
}

// A header with the low bit set announces inline bytes, and one with it clear is an index shifted
// left by one. "ab" gets index 0 and "cd" index 1, read back by 0x02; had the empty text taken a
// slot, that index would name the wrong entry.
TEST(DecoderTest, TextsAreReadThroughTheStringTableWhichSkipsTheEmptyText) {
    Value list = decode({0x09, 0x0D, 0x01, 0x06, 0x05, 'a', 'b', 0x06, 0x01, 0x06, 0x00, 0x06, 0x01, 0x06, 0x05, 'c',
                         'd', 0x06, 0x02});
    EXPECT_EQ(list, Value::newList({"ab", "", "ab", "", "cd", "cd"}));
}

TEST(DecoderTest, ARepeatedRecordIsTheSameSharedRecord) {
    Value list = decode({0x09, 0x05, 0x01, 0x0A, 0x0B, 0x01, 0x03, 'a', 0x04, 0x01, 0x01, 0x0A, 0x02});
    ASSERT_EQ(list.list()->size(), 2u);
    // Handles are compared here, so decoding a reference into an equal copy would fail although
    // the next check would still pass.
    EXPECT_EQ(list.list()->at(0).record(), list.list()->at(1).record());
    EXPECT_EQ(list.list()->at(0), Value::newRecord({{"a", 1}}));
}

// The header 0x1B has its lowest bits set for an inline object and an inline trait, bit 2 clear
// for not externalizable, bit 3 set for dynamic, and a sealed count of 1 above them. In the second
// object 0x01 means an inline object with trait 0, so the value of x follows at once without its
// name. The class name enters the string table too, which is why the key 0x00 reads as "P".
TEST(DecoderTest, ObjectsReadSealedThenDynamicMembersAndTraitsByReference) {
    // Class "P" with the sealed member "x", dynamic; the second object names the trait by reference.
    Value list = decode({0x09, 0x05, 0x01,                                       //
                         0x0A, 0x1B, 0x03, 'P', 0x03, 'x', 0x04, 0x05,           // x = 5
                         0x03, 'y', 0x04, 0x06, 0x01,                            // y = 6
                         0x0A, 0x01, 0x04, 0x07, 0x00, 0x04, 0x08, 0x01});      // x = 7, "P" = 8
    ASSERT_EQ(list.list()->size(), 2u);
    EXPECT_EQ(list.list()->at(0).record()->keys(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(list.list()->at(0), Value::newRecord({{"x", 5}, {"y", 6}}));
    EXPECT_EQ(list.list()->at(1), Value::newRecord({{"x", 7}, {"P", 8}}));
}

// A list has no place for named keys, so one named key turns the whole array into a record and the
// dense elements get their positions as text keys. Without named keys the array stays a list, as
// the last check shows.
TEST(DecoderTest, AnArrayWithNamedKeysIsARecordOfThoseKeysAndThenItsPositions) {
    EXPECT_EQ(decode({0x09, 0x03, 0x03, 'k', 0x06, 0x03, 'v', 0x01, 0x04, 0x07}),
              Value::newRecord({{"k", "v"}, {"0", 7}}));
    EXPECT_EQ(decode({0x09, 0x03, 0x03, 'k', 0x06, 0x03, 'v', 0x01, 0x04, 0x07}).record()->keys(),
              (std::vector<std::string>{"k", "0"}));
    EXPECT_EQ(decode({0x09, 0x07, 0x01, 0x04, 0x01, 0x03, 0x01}), Value::newList({1, true, Value()}));
}

TEST(DecoderTest, ByteArraysAndDictionaries) {
    Value bytes = decode({0x0C, 0x07, 1, 2, 3});
    // The length header 0x07 is 3 shifted left by one with the low bit set, and the dictionary
    // below counts its 2 entries as 0x05 in the same way. Record keys are text, so the integer key
    // 2 becomes "2".
    EXPECT_EQ(bytes.bytes()->bytes(), (Bytes{1, 2, 3}));
    // Two entries, weak keys off: "k" -> 1, 2 -> true.
    EXPECT_EQ(decode({0x11, 0x05, 0x00, 0x06, 0x03, 'k', 0x04, 0x01, 0x04, 0x02, 0x03}),
              Value::newRecord({{"k", 1}, {"2", true}}));
}

// The count 268435456 is 2^28, one past the AMF3 integer range, so it travels as a double and must
// still compare equal to the original. The scene named twice must also come back as one shared
// record.
TEST(DecoderTest, RoundTripsWhatTheEncoderWrites) {
    Value shared = Value::newRecord({{"name", "Scene1"}, {"scaleX", 0.75}});
    Value tree = Value::newRecord({
        {"scenes", Value::newList({shared, shared, Value::newRecord()})},
        {"count", 268435456},
        {"negative", -7},
        {"flag", false},
        {"nothing", Value()},
        {"save", Value(std::make_shared<ByteArray>(Bytes{0, 255}))},
    });
    // The pointer and the size come from two separate encodings, which agree because the same tree
    // gives the same bytes. Both temporaries live until the end of this statement.
    Value back = Decoder::decode(Encoder::encode(tree).data(), Encoder::encode(tree).size());
    EXPECT_EQ(back, tree);
    const auto& scenes = *back.record()->get("scenes").list();
    EXPECT_EQ(scenes[0].record(), scenes[1].record());
    EXPECT_EQ(back.record()->keys(), tree.record()->keys());
}

// Offsets count from 0. A bad length, count or reference is reported at its header, an unsupported
// or unknown marker at the marker itself. Large counts are refused at the header, before any
// element is read: FF FF 7F is 0x1FFFFF, and shifting out the low bit leaves 1048575 elements. The
// cyclic cases refer to object 0 while it is still being filled, which is why a container must
// enter the table before its contents are read.
TEST(DecoderTest, BadBytesRaiseAFormatErrorNamingTheFaultAndTheOffset) {
    struct Case {
        Bytes bytes;
        const char* message;
    };
    const Case cases[] = {
        {{}, "AMF3 input ends inside a value at byte 0."},
        {{0x04, 0x81}, "AMF3 input ends inside an integer at byte 2."},
        {{0x05, 0x00, 0x00}, "AMF3 a double runs past the end of the input at byte 1."},
        {{0x06, 0x09, 'a'}, "AMF3 a text of 4 bytes runs past the end of the input at byte 1."},
        {{0x06, 0x02}, "AMF3 string reference 1 points past the 0 strings read at byte 1."},
        {{0x09, 0x03, 0x01, 0x0A, 0x04}, "AMF3 object reference 2 points past the 1 objects read at byte 4."},
        {{0x0A, 0x05}, "AMF3 trait reference 1 points past the 0 traits read at byte 1."},
        {{0x0A, 0x07, 0x01}, "AMF3 externalizable object is not supported at byte 1."},
        {{0x09, 0xFF, 0xFF, 0x7F, 0x01}, "AMF3 an array of 1048575 elements runs past the end of the input at byte 1."},
        {{0x0C, 0x81, 0x01, 0x00}, "AMF3 a byte array of 64 bytes runs past the end of the input at byte 1."},
        {{0x0A, 0x94, 0x0B, 0x03}, "AMF3 a trait of 160 sealed members runs past the end of the input at byte 1."},
        {{0x11, 0x09, 0x00, 0x01}, "AMF3 a dictionary of 4 entries runs past the end of the input at byte 1."},
        {{0x09, 0x03, 0x01, 0x12}, "AMF3 unknown marker 0x12 at byte 3."},
        {{0x07, 0x01}, "AMF3 marker 0x07 (XML document) is not supported at byte 0."},
        {{0x0B, 0x01}, "AMF3 marker 0x0B (XML) is not supported at byte 0."},
        {{0x10, 0x01}, "AMF3 marker 0x10 (vector of objects) is not supported at byte 0."},
        {{0x09, 0x03, 0x01, 0x09, 0x00}, "AMF3 cyclic reference to object 0 at byte 4."},
        {{0x0A, 0x0B, 0x01, 0x03, 'a', 0x0A, 0x00, 0x01}, "AMF3 cyclic reference to object 0 at byte 6."},
        {{0x11, 0x03, 0x00, 0x09, 0x01, 0x01, 0x04, 0x01},
         "AMF3 dictionary key that is not a text, number or Boolean at byte 3."},
    };
    for (const auto& c : cases) EXPECT_EQ(failure(c.bytes), c.message);
}

TEST(DecoderTest, NestingDeeperThanTheLimitIsRefused) {
    // The innermost null counts as a level, so a depth of 256 is 255 one-element arrays of three
    // bytes each around a single 0x01.
    auto nested = [](std::size_t depth) {
        Bytes bytes;
        for (std::size_t i = 1; i < depth; ++i) bytes.insert(bytes.end(), {0x09, 0x03, 0x01});
        bytes.push_back(0x01);
        return bytes;
    };
    EXPECT_NO_THROW(decode(nested(MAXIMUM_DEPTH)));
    // One level too many means 256 arrays, so the offending null stands at byte 3 * 256 = 768. The
    // limit is also spelled out in the expected text, which has to change together with the
    // constant.
    const std::size_t offset = 3 * MAXIMUM_DEPTH;
    EXPECT_EQ(failure(nested(MAXIMUM_DEPTH + 1)),
              "AMF3 nesting deeper than 256 at byte " + std::to_string(offset) + ".");
}

TEST(DecoderTest, RecordsTakeAtMostTheMemberLimit) {
    auto recordOf = [](std::size_t members) {
        auto record = std::make_shared<ValueRecord>();
        for (std::size_t i = 0; i < members; ++i) record->set("k" + std::to_string(i), 1);
        return Encoder::encode(Value(record));
    };
    const Bytes largest = recordOf(MAXIMUM_MEMBERS);
    EXPECT_EQ(decode(largest).record()->size(), MAXIMUM_MEMBERS);
    // The writer refuses one more, so the member goes in by hand, before the end of the member list.
    Bytes over(largest.begin(), largest.end() - 1);
    // The old end marker was dropped above, and this adds the three-byte key "k+1", the integer 1
    // and a new end marker. No generated key contains a plus sign, so the member is new and raises
    // the count to 4097.
    over.insert(over.end(), {0x07, 'k', '+', '1', 0x04, 0x01, 0x01});
    EXPECT_EQ(failure(over), "AMF3 record of more than 4096 members at byte 1.");
    // The dense part of an array with named keys counts too.
    Bytes mixed{0x09, 0x80, 0xC0, 0x03, 0x03, 'k', 0x01, 0x01};
    mixed.insert(mixed.end(), MAXIMUM_MEMBERS, 0x01);
    EXPECT_EQ(failure(mixed), "AMF3 record of more than 4096 members at byte 1.");
}

TEST(DecoderTest, TextsMultipliedByReferencesStopAtTheBudget) {
    // One text of 64 KiB, then 60 000 references to it: 3.9 GB of copies from 185 KB of input.
    auto appendU29 = [](Bytes& bytes, std::uint32_t value) {  // the three-byte form
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(value >> 14 | 0x80),
                                   static_cast<std::uint8_t>((value >> 7 & 0x7F) | 0x80),
                                   static_cast<std::uint8_t>(value & 0x7F)});
    };
    const std::uint32_t length = 1 << 16, references = 60000;
    Bytes bytes{0x09};
    appendU29(bytes, (references + 1) << 1 | 1);
    bytes.insert(bytes.end(), {0x01, 0x06});
    appendU29(bytes, length << 1 | 1);
    bytes.insert(bytes.end(), length, 'x');
    for (std::uint32_t i = 0; i < references; ++i) bytes.insert(bytes.end(), {0x06, 0x00});
    const std::string message = failure(bytes);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix and
    // leaves open the byte at which the budget runs out.
    EXPECT_EQ(message.rfind("AMF3 texts repeated beyond 64 times the input at byte ", 0), 0u) << message;
}

}  // namespace
}  // namespace runtime::amf3
