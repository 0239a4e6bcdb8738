/*
 * Checks a box around one untyped value: its conversions to boolean, integer, unsigned integer,
 * number and text, and the change events of its single attribute. A table pairs each stored value
 * with all five results, because one input can convert very differently. The text false, for
 * example, is true as a boolean because it is not empty, but NaN as a number.
 */
#include "Tavik/ManagedValue.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Tavik/ManagedObjectEvent.h"

namespace Tavik {
namespace {

TEST(ManagedValueTest, ConvertsItsValueAsThePlatformDoes) {
    struct Case {
        runtime::Value value;
        bool boolean;
        std::int32_t integer;
        std::uint32_t unsignedInteger;
        double number;  // NaN compared as NaN
        const char* text;
    };
    const double nan = std::nan("");
    // The integer forms cut the fraction and then wrap at 2^32: -2.5 becomes -2, which is
    // 4294967294 when unsigned, and 4294967297 becomes 1. NaN becomes 0 in both.
    const Case cases[] = {
        {runtime::Value(), false, 0, 0, 0, "null"},
        {runtime::Value(true), true, 1, 1, 1, "true"},
        {runtime::Value(false), false, 0, 0, 0, "false"},
        {runtime::Value("false"), true, 0, 0, nan, "false"},
        {runtime::Value(""), false, 0, 0, 0, ""},
        {runtime::Value("12.7"), true, 12, 12, 12.7, "12.7"},
        {runtime::Value("nope"), true, 0, 0, nan, "nope"},
        {runtime::Value(-2.5), true, -2, 4294967294u, -2.5, "-2.5"},
        {runtime::Value(4294967297.0), true, 1, 1, 4294967297.0, "4294967297"},
        {runtime::Value(nan), false, 0, 0, nan, "NaN"},
        {runtime::Value::newList({1}), true, 0, 0, nan, "1"},
    };
    for (const auto& c : cases) {
        ManagedValue boxed(c.value);
        SCOPED_TRACE(c.value.debugString());
        EXPECT_EQ(boxed.booleanValue(), c.boolean);
        EXPECT_EQ(boxed.intValue(), c.integer);
        EXPECT_EQ(boxed.uintValue(), c.unsignedInteger);
        // NaN never equals itself, so these rows need their own check.
        if (std::isnan(c.number)) EXPECT_TRUE(std::isnan(boxed.numberValue()));
        else EXPECT_EQ(boxed.numberValue(), c.number);
        EXPECT_EQ(boxed.stringValue(), c.text);
    }
}

TEST(ManagedValueTest, FollowsThePatternWithOneUntypedAttribute) {
    ManagedValue boxed(true);
    EXPECT_EQ(boxed.registeredAttributes(), ManagedValue::ATTRIBUTES);
    EXPECT_EQ(ManagedValue::ATTRIBUTES, std::vector<std::string>{"value"});
    EXPECT_EQ(ManagedValue::ATTRIBUTE_TYPES, std::vector<std::string>{"*"});
    std::vector<runtime::Value> seen;
    boxed.on<ManagedObjectEvent>(ManagedValue::ATTRIBUTE_VALUE, [&](ManagedObjectEvent& event) {
        seen.push_back(event.oldValue);
        seen.push_back(event.newValue);
    });
    boxed.value("x");
    // Setting an equal value still raises an event, which adds the second pair of x and x to the
    // list below.
    boxed.setAttribute("value", "x");
    EXPECT_EQ(seen, (std::vector<runtime::Value>{true, "x", "x", "x"}));
    EXPECT_EQ(boxed.getAttribute("value"), runtime::Value("x"));
}

}  // namespace
}  // namespace Tavik
