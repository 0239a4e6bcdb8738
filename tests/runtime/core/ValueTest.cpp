/*
 * Tests the dynamic value type: how it converts between numbers, texts and booleans, which kind it
 * takes from a C++ argument, and how its lists and records are shared, compared and ordered.
 * Conversions are lenient and give a result even for unsuitable input, such as NaN or 0, while
 * exact accessors throw when the kind is wrong. The expected values are mostly edge cases, where a
 * change to parsing or formatting would show first.
 */
#include "runtime/core/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/core/Errors.h"

namespace runtime {
namespace {

TEST(ValueTest, NumbersPrintInTheirShortestDecimalForm) {
    struct Case {
        double number;
        const char* text;
    };
    // The cases sit on both sides of the switch to exponent form: 1e20 is written out in full but
    // 1e21 is not, and 0.000001 stays decimal while 1e-7 does not. Negative zero loses its sign.
    const Case cases[] = {
        {0, "0"},          {-0.0, "0"},       {1, "1"},          {-1.5, "-1.5"},     {0.1, "0.1"},
        {1e21, "1e+21"},   {1e20, "100000000000000000000"},      {123456789012345680000.0, "123456789012345680000"},
        {0.000001, "0.000001"}, {1.5e-7, "1.5e-7"}, {0.1 + 0.2, "0.30000000000000004"}, {1e-7, "1e-7"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(Value::numberToText(c.number), c.text) << c.text;
}

TEST(ValueTest, TextsReadAsNumbersAsThePlatformReadsThem) {
    struct Case {
        const char* text;
        double number;
    };
    // Blank text reads as 0, not NaN, and surrounding spaces are ignored.
    const Case cases[] = {
        {"", 0},      {"  ", 0},       {" 12 ", 12},   {"0x1F", 31},  {"0XfF", 255},  {"-3.5", -3.5},
        {"+2", 2},    {".5", 0.5},     {"5.", 5},      {"1e3", 1000}, {"-Infinity", -INFINITY},
    };
    for (const auto& c : cases) EXPECT_EQ(Value::textToNumber(c.text), c.number) << c.text;
    // The whole text must be a number, so trailing letters spoil it. A sign is allowed before
    // decimals but not before the hexadecimal prefix.
    for (const char* notANumber : {"abc", "12px", "0x", "0xG", "1e", "--1", "-0x10", "."}) {
        EXPECT_TRUE(std::isnan(Value::textToNumber(notANumber))) << notANumber;
    }
}

TEST(ValueTest, ConversionsFollowThePlatformRules) {
    EXPECT_EQ(Value().toText(), "null");
    EXPECT_EQ(Value(true).toText(), "true");
    EXPECT_EQ(Value(2.5).toText(), "2.5");
    // An empty value prints as "null" alone but as nothing inside a list, hence the two commas in
    // a row.
    EXPECT_EQ(Value::newList({1, Value(), "a"}).toText(), "1,,a");

    // Text is true whenever it isn't empty, so even the word "false" counts as true.
    EXPECT_TRUE(Value("false").toBoolean());
    EXPECT_FALSE(Value("").toBoolean());
    EXPECT_FALSE(Value(std::nan("")).toBoolean());
    EXPECT_FALSE(Value().toBoolean());
    EXPECT_TRUE(Value::newRecord().toBoolean());

    EXPECT_EQ(Value(-1.9).toInt32(), -1);
    // Integers wrap modulo 2^32: 4294967297 is 2^32 + 1 and gives 1, while 2147483648 is 2^31 and
    // lands on the lowest signed value.
    EXPECT_EQ(Value(4294967297.0).toInt32(), 1);
    EXPECT_EQ(Value(2147483648.0).toInt32(), -2147483648);
    EXPECT_EQ(Value(-1).toUInt32(), 4294967295u);
    EXPECT_EQ(Value("0x10").toInt32(), 16);
    EXPECT_EQ(Value("nope").toInt32(), 0);
    EXPECT_EQ(Value(true).toInt32(), 1);
    EXPECT_TRUE(std::isnan(Value::newList().toNumber()));
    EXPECT_EQ(Value().toNumber(), 0);
}

TEST(ValueTest, WideIntegersKeepTheirKindWhenTheyFit) {
    EXPECT_TRUE(Value(5L).isInt());
    // Five thousand million doesn't fit in 32 bits, so it is held as a floating-point number; the
    // small long above stays an integer.
    EXPECT_TRUE(Value(5000000000LL).isNumber());
    EXPECT_TRUE(Value(std::size_t{7}).isUInt());
    EXPECT_TRUE(Value(7u).isUInt());
    EXPECT_TRUE(Value(3.0).isWholeNumber());
    EXPECT_FALSE(Value(3.5).isWholeNumber());
    EXPECT_FALSE(Value(INFINITY).isWholeNumber());
}

TEST(ValueTest, ContainersAreSharedByCopyAndSeparatedByDeepCopy) {
    Value list = Value::newList({1, 2});
    Value shared = list;
    Value separate = list.deepCopy();
    // Copying a value copies a reference to its list, so this push is seen through the original
    // but not through the deep copy.
    shared.list()->push_back(3);
    EXPECT_EQ(list.list()->size(), 3u);
    EXPECT_EQ(separate.list()->size(), 2u);
}

TEST(ValueTest, EqualityComparesContentAndNumbersByValue) {
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_EQ(Value(1u), Value(1));
    EXPECT_NE(Value(1), Value("1"));
    // NaN differs from itself here too, so equality can't be used to look for it.
    EXPECT_NE(Value(std::nan("")), Value(std::nan("")));
    // Records compare by keys and values; the order of insertion, though kept, doesn't count.
    EXPECT_EQ(Value::newRecord({{"a", 1}, {"b", "x"}}), Value::newRecord({{"b", "x"}, {"a", 1}}));
    EXPECT_NE(Value::newRecord({{"a", 1}}), Value::newRecord({{"a", 1}, {"b", 1}}));
    EXPECT_EQ(Value::newList({Value::newList({1})}), Value::newList({Value::newList({1.0})}));
}

TEST(ValueTest, ExactAccessRefusesAnotherKind) {
    EXPECT_THROW(Value("x").boolean(), StateError);
    EXPECT_THROW(Value(1).text(), StateError);
    EXPECT_EQ(Value(3u).number(), 3.0);
    EXPECT_EQ(Value(std::make_shared<ByteArray>()).objectAs<Object>(), nullptr);
}

TEST(ValueTest, RecordsKeepInsertionOrderAndReplaceInPlace) {
    ValueRecord record{{"b", 1}, {"a", 2}};
    record.set("c", 3);
    // Setting an existing key changes its value but not its place, so "b" stays first.
    record.set("b", 4);
    EXPECT_EQ(record.keys(), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(record.get("b"), Value(4));
    EXPECT_TRUE(record.get("missing").isNone());
    EXPECT_TRUE(record.erase("a"));
    EXPECT_FALSE(record.erase("a"));
    EXPECT_EQ(record.size(), 2u);
}

TEST(ValueTest, LargeRecordsFindEveryKeyAfterGrowthAndErasure) {
    ValueRecord record;
    // A hundred keys make the record grow well past a handful of entries, and the later steps
    // check that lookups still hit the right ones.
    for (int i = 0; i < 100; ++i) record.set("key" + std::to_string(i), i);
    record.set("key7", "replaced");
    EXPECT_TRUE(record.erase("key3"));
    EXPECT_EQ(record.size(), 99u);
    EXPECT_FALSE(record.has("key3"));
    EXPECT_EQ(record.get("key7"), Value("replaced"));
    EXPECT_EQ(record.get("key99"), Value(99));
    // With "key3" erased the later keys move up one place, so index 3 now holds "key4".
    EXPECT_EQ(record.keys()[3], "key4");
    // An erased key that is set again counts as new and goes to the end, not back to its old
    // place.
    record.set("key3", "back");
    EXPECT_EQ(record.keys().back(), "key3");
    EXPECT_EQ(record.get("key3"), Value("back"));
}

}  // namespace
}  // namespace runtime
