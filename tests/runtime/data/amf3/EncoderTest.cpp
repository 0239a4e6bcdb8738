#include "runtime/data/amf3/Encoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/core/Errors.h"
#include "runtime/core/EventDispatcher.h"

namespace runtime::amf3 {
namespace {

using Bytes = std::vector<std::uint8_t>;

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
    EXPECT_EQ(Encoder::encode(Value("h\xC3\xA9")), (Bytes{0x06, 0x07, 'h', 0xC3, 0xA9}));
}

TEST(EncoderTest, AListIsADenseArrayWithAnEmptyAssociativePart) {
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

TEST(EncoderTest, ARepeatedContainerIsSentByReference) {
    Value shared = Value::newRecord();
    Value bytes(std::make_shared<ByteArray>(Bytes{7, 8}));
    // The outer list takes index 0 of the object table, the record 1, the bytes 2.
    EXPECT_EQ(Encoder::encode(Value::newList({shared, bytes, shared, bytes})),
              (Bytes{0x09, 0x09, 0x01, 0x0A, 0x0B, 0x01, 0x01, 0x0C, 0x05, 7, 8, 0x0A, 0x02, 0x0C, 0x04}));
}

TEST(EncoderTest, ACycleIsWrittenAsABackReference) {
    Value list = Value::newList({1});
    list.list()->push_back(list);
    EXPECT_EQ(Encoder::encode(list), (Bytes{0x09, 0x05, 0x01, 0x04, 0x01, 0x09, 0x00}));
    list.list()->clear();  // break the cycle so that the test leaks nothing
}

TEST(EncoderTest, RefusesWhatAmf3CannotCarry) {
    EXPECT_THROW(Encoder::encode(Value(std::make_shared<EventDispatcher>())), ArgumentError);
    try {
        Encoder::encode(Value::newRecord({{"", 1}}));
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "AMF3 cannot encode a record key that is the empty text.");
    }
}

}  // namespace
}  // namespace runtime::amf3
