/*
 * These tests encode Value trees and compare the output byte for byte, then check that Encoder and
 * Decoder agree about limits. Builder functions come in pairs, one making a tree and the other the
 * bytes expected for it. The refusal test gives the tree to the writer and the bytes to the reader
 * and wants the same message from both. The test after it ties the pairs together by encoding
 * trees within the limits and comparing them with the hand-built bytes.
 */
#include "runtime/data/amf3/Encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/core/Errors.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/data/amf3/Decoder.h"
#include "runtime/data/amf3/Limits.h"

namespace runtime::amf3 {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A whole number from -2^28 to 2^28 - 1 is written as an integer in the fewest bytes, so the cases
// sit on both sides of each change of length. Negative zero is whole too, but an integer would
// lose its sign, so it goes out as a double.
TEST(EncoderTest, WholeNumbersInTheIntegerRangeAreIntegersAndTheRestDoubles) {
    struct Case {
        double number;
        Bytes bytes;
    };
    const Case cases[] = {
        {0, {0x04, 0x00}},
        {0x7F, {0x04, 0x7F}},
        {0x80, {0x04, 0x81, 0x00}},
        {0x3FFF, {0x04, 0xFF, 0x7F}},
        {0x4000, {0x04, 0x81, 0x80, 0x00}},
        {0x1FFFFF, {0x04, 0xFF, 0xFF, 0x7F}},
        {0x200000, {0x04, 0x80, 0xC0, 0x80, 0x00}},
        {(1 << 28) - 1, {0x04, 0xBF, 0xFF, 0xFF, 0xFF}},
        {-1, {0x04, 0xFF, 0xFF, 0xFF, 0xFF}},
        {-(1 << 28), {0x04, 0xC0, 0x80, 0x80, 0x00}},
        {1 << 28, {0x05, 0x41, 0xB0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {-(1 << 28) - 1, {0x05, 0xC1, 0xB0, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}},
        {0.5, {0x05, 0x3F, 0xE0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {-0.0, {0x05, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {std::numeric_limits<double>::quiet_NaN(), {0x05, 0x7F, 0xF8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {INFINITY, {0x05, 0x7F, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {-INFINITY, {0x05, 0xFF, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const auto& c : cases) EXPECT_EQ(Encoder::encode(Value(c.number)), c.bytes) << c.number;
    // Every numeric kind takes the same path.
    EXPECT_EQ(Encoder::encode(Value(300u)), (Bytes{0x04, 0x82, 0x2C}));
    EXPECT_EQ(Encoder::encode(Value(-300)), (Bytes{0x04, 0xFF, 0xFF, 0xFE, 0xD4}));
    EXPECT_EQ(Encoder::encode(Value(4294967295u))[0], 0x05);
}

TEST(EncoderTest, ScalarsUseTheirMarkers) {
    EXPECT_EQ(Encoder::encode(Value()), (Bytes{0x01}));
    EXPECT_EQ(Encoder::encode(Value(false)), (Bytes{0x02}));
    EXPECT_EQ(Encoder::encode(Value(true)), (Bytes{0x03}));
    EXPECT_EQ(Encoder::encode(Value("")), (Bytes{0x06, 0x01}));
    // The length counts UTF-8 bytes, not characters: the two characters take 3 bytes, and 3
    // shifted left by one with the low bit set is 0x07.
    EXPECT_EQ(Encoder::encode(Value("h\xC3\xA9")), (Bytes{0x06, 0x07, 'h', 0xC3, 0xA9}));
}

TEST(EncoderTest, AListIsADenseArrayWithAnEmptyAssociativePart) {
    // The header 0x09 after the marker is the count 4 with the low bit set. The 0x01 behind it is
    // the empty key that ends the named part, and it is needed even though there are no names.
    EXPECT_EQ(Encoder::encode(Value::newList({1, "a", true, Value()})),
              (Bytes{0x09, 0x09, 0x01, 0x04, 0x01, 0x06, 0x03, 'a', 0x03, 0x01}));
    EXPECT_EQ(Encoder::encode(Value::newList()), (Bytes{0x09, 0x01, 0x01}));
}

TEST(EncoderTest, ARepeatedTextIsSentByReferenceButTheEmptyTextNever) {
    EXPECT_EQ(Encoder::encode(Value::newList({"ab", "", "ab", "", "cd", "cd"})),
              (Bytes{0x09, 0x0D, 0x01,                        //
                     0x06, 0x05, 'a', 'b', 0x06, 0x01,        // "ab" takes index 0, "" nothing
                     0x06, 0x00, 0x06, 0x01,                  // "ab" by reference, "" inline again
                     0x06, 0x05, 'c', 'd', 0x06, 0x02}));     // "cd" takes index 1
}

// Keys and text values share one string table, while the empty class name takes no place in it, so
// "name" is index 0. The second record needs neither its trait nor that key again, and its first
// key shrinks to 0x00.
TEST(EncoderTest, RecordsAreAnonymousDynamicObjectsSharingOneTrait) {
    Value record = Value::newRecord({{"name", "ItemFood"}, {"quantity", 2}});
    Value other = Value::newRecord({{"name", "x"}});
    EXPECT_EQ(Encoder::encode(Value::newList({record, other})),
              (Bytes{0x09, 0x05, 0x01,                                        //
                     0x0A, 0x0B, 0x01,                                        // dynamic, no sealed, class ""
                     0x09, 'n', 'a', 'm', 'e',                 // key "name" (index 0)
                     0x06, 0x11, 'I', 't', 'e', 'm', 'F', 'o', 'o', 'd',      // (index 1)
                     0x11, 'q', 'u', 'a', 'n', 't', 'i', 't', 'y', 0x04, 0x02, 0x01,
                     0x0A, 0x01,                                              // trait reference 0
                     0x00, 0x06, 0x03, 'x', 0x01}));                          // key by reference
}

// A reference keeps the marker of its kind, so the repeated record is 0x0A 0x02 and the repeated
// bytes are 0x0C 0x04. All kinds of containers draw their index from the one object table.
TEST(EncoderTest, ARepeatedContainerIsSentByReference) {
    Value shared = Value::newRecord();
    Value bytes(std::make_shared<ByteArray>(Bytes{7, 8}));
    // The outer list takes index 0 of the object table, the record 1, the bytes 2.
    EXPECT_EQ(Encoder::encode(Value::newList({shared, bytes, shared, bytes})),
              (Bytes{0x09, 0x09, 0x01, 0x0A, 0x0B, 0x01, 0x01, 0x0C, 0x05, 7, 8, 0x0A, 0x02, 0x0C, 0x04}));
}

// Values nested depth deep: lists inside one another around a none.
Value nestedLists(std::size_t depth) {
    Value value;
    // The loop starts at 1 because the none is itself a level: depth 1 is the bare none, and depth
    // 256 wraps it in 255 lists.
    for (std::size_t i = 1; i < depth; ++i) value = Value::newList({value});
    return value;
}

// What the writer would write for nestedLists(depth).
Bytes nestedListBytes(std::size_t depth) {
    Bytes bytes;
    for (std::size_t i = 1; i < depth; ++i) bytes.insert(bytes.end(), {0x09, 0x03, 0x01});
    bytes.push_back(0x01);
    return bytes;
}

// Counting from 10000 gives every key six characters as long as count stays at or below 90000, so
// each member takes nine bytes: a length byte, the key and a two-byte integer.
Value recordOfKeys(std::size_t count) {
    auto record = std::make_shared<ValueRecord>();
    for (std::size_t i = 0; i < count; ++i) record->set("k" + std::to_string(10000 + i), 1);
    return Value(record);
}

// Every key is distinct, so none is written by reference. The last 0x01 is the empty key that
// closes the member list.
Bytes recordOfKeysBytes(std::size_t count) {
    Bytes bytes{0x0A, 0x0B, 0x01};
    for (std::size_t i = 0; i < count; ++i) {
        const std::string key = "k" + std::to_string(10000 + i);
        bytes.push_back(static_cast<std::uint8_t>(key.size() << 1 | 1));
        bytes.insert(bytes.end(), key.begin(), key.end());
        bytes.insert(bytes.end(), {0x04, 0x01});
    }
    bytes.push_back(0x01);
    return bytes;
}

// A list of one 64 KiB text and then references copies of it.
Value repeatedText(std::size_t references) {
    auto list = std::make_shared<ValueList>(references + 1, Value(std::string(1 << 16, 'x')));
    return Value(list);
}

Bytes repeatedTextBytes(std::size_t references) {
    const std::size_t count = references + 1;  // 64 to 8191, so the length takes two bytes
    // For 100 references the count is 101 and the header value 203, which splits into 0x81 and
    // 0x4B. Outside the range given above, the header would need one byte or three and these two
    // would be wrong.
    Bytes bytes{0x09, static_cast<std::uint8_t>((count << 1 | 1) >> 7 | 0x80),
                static_cast<std::uint8_t>((count << 1 | 1) & 0x7F), 0x01};
    bytes.insert(bytes.end(), {0x06, 0x88, 0x80, 0x01});  // inline text of 65536 bytes
    bytes.insert(bytes.end(), std::size_t{1} << 16, 'x');
    // The text is the first to enter the string table, so each further copy is the string marker
    // and index 0.
    for (std::size_t i = 0; i < references; ++i) bytes.insert(bytes.end(), {0x06, 0x00});
    return bytes;
}

std::string readerFailure(const Bytes& bytes) {
    try {
        Decoder::decode(bytes.data(), bytes.size());
    } catch (const FormatError& error) {
        return error.what();
    }
    return "no error";
}

// This is the writer's counterpart of readerFailure. Only FormatError is turned into text; any
// other exception escapes and fails the calling test.
std::string writerFailure(const Value& value) {
    try {
        Encoder::encode(value);
    } catch (const FormatError& error) {
        return error.what();
    }
    return "no error";
}

// The writer names the byte of the output it would have produced, so both sides report the same
// offset. For 300 nested lists that is 256 * 3 = 768, the start of level 257. A container that
// holds itself shows up as a reference to an object still open, and the offset is that of the
// reference header.
TEST(EncoderTest, RefusesWhatTheReaderRefusesInTheReadersWords) {
    Value selfList = Value::newList({1});
    selfList.list()->push_back(selfList);
    Value selfRecord = Value::newRecord();
    selfRecord.record()->set("scenes", Value::newList({selfRecord}));
    struct Case {
        const char* what;
        Value value;
        Bytes bytes;  // what the writer would have written
        std::string message;
    };
    const Case cases[] = {
        {"lists nested 300 deep", nestedLists(300), nestedListBytes(300), "AMF3 nesting deeper than 256 at byte 768."},
        {"a record of 5000 keys", recordOfKeys(5000), recordOfKeysBytes(5000),
         "AMF3 record of more than 4096 members at byte 1."},
        {"a list holding itself", selfList, {0x09, 0x05, 0x01, 0x04, 0x01, 0x09, 0x00},
         "AMF3 cyclic reference to object 0 at byte 6."},
        {"a record inside its own list", selfRecord,
         {0x0A, 0x0B, 0x01, 0x0D, 's', 'c', 'e', 'n', 'e', 's', 0x09, 0x03, 0x01, 0x0A, 0x00},
         "AMF3 cyclic reference to object 0 at byte 14."},
        // The budget of 65744 bytes of input is 5256192: the 81st copy of 65536 bytes breaks it.
        {"a 64 KiB text 100 times", repeatedText(100), repeatedTextBytes(100),
         "AMF3 texts repeated beyond 64 times the input at byte 65705."},
    };
    for (const auto& c : cases) {
        // The reader is checked first, since its message is the standard the writer has to meet.
        // These checks let the test go on after a mismatch, so the cycles below are still broken.
        EXPECT_EQ(readerFailure(c.bytes), c.message) << c.what;
        EXPECT_EQ(writerFailure(c.value), c.message) << c.what;
    }
    // Break the cycles so that the test leaks nothing.
    selfList.list()->clear();
    selfRecord.record()->erase("scenes");
}

TEST(EncoderTest, WhatTheWriterTakesAtTheLimitsTheReaderReadsBack) {
    Value shared = Value::newRecord({{"name", "Scene1"}});
    const Value trees[] = {
        nestedLists(MAXIMUM_DEPTH),
        recordOfKeys(MAXIMUM_MEMBERS),
        repeatedText(80),
        Value::newList({shared, Value::newList({shared, shared})}),  // shared, not cyclic
    };
    for (const Value& tree : trees) {
        const Bytes bytes = Encoder::encode(tree);
        EXPECT_EQ(Decoder::decode(bytes.data(), bytes.size()), tree);
    }
    // Equality with the hand-built bytes shows that the builders follow the writer's real format,
    // on which the refusal test above relies.
    EXPECT_EQ(Encoder::encode(nestedLists(MAXIMUM_DEPTH)), nestedListBytes(MAXIMUM_DEPTH));
    EXPECT_EQ(Encoder::encode(recordOfKeys(MAXIMUM_MEMBERS)), recordOfKeysBytes(MAXIMUM_MEMBERS));
    EXPECT_EQ(Encoder::encode(repeatedText(80)), repeatedTextBytes(80));
}

TEST(EncoderTest, RefusesWhatAmf3CannotCarry) {
    // A value that the format has no form for is an ArgumentError, whereas exceeding a shared
    // limit is a FormatError.
    EXPECT_THROW(Encoder::encode(Value(std::make_shared<EventDispatcher>())), ArgumentError);
    try {
        // In the member list an empty key marks the end, so a member of that name would cut the
        // record short when read back.
        Encoder::encode(Value::newRecord({{"", 1}}));
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "AMF3 cannot encode a record key that is the empty text.");
    }
}

}  // namespace
}  // namespace runtime::amf3
