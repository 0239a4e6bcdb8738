/*
 * These tests feed short YAML texts to YamlReader and compare the result with values written out
 * by hand. One helper wraps a scalar in a one-key mapping, and table-driven cases then cover
 * scalar typing, while other tests cover key order, nesting, aliases, empty input and the wording
 * of errors. The source name passed beside each text matters only to the error tests, which expect
 * to find it in the message. Faults arrive as FormatError, and a loop that expects one records a
 * failure when nothing is thrown, then goes on with its next case.
 */
#include "runtime/data/YamlReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/core/Errors.h"

namespace runtime {
namespace {

// The scalar is placed after a key, so an empty argument gives "value: " with nothing behind it,
// which is how the None case is reached. The closing line break also ends block scalars: "|\n  12"
// becomes a literal block whose text is "12\n".
Value readValue(const std::string& written) {
    return YamlReader::readMapping("value: " + written + "\n", "Test")->get("value");
}

// Typing depends on how the scalar is written, not only on its characters: "0x1F" in quotes is
// text, while bare 0x1F is the integer 31. A whole number that does not fit 32 signed bits becomes
// a Number, so 4294967296 (2 to the 32nd) and -2147483649 (one below the smallest Int) are
// expected as doubles.
TEST(YamlReaderTest, QuotedScalarsStayTextAndUnquotedOnesAreTypedByTheCoreSchema) {
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* written;
        ValueKind kind;
        Value expected;
    };
    const Case cases[] = {
        // Quoted and block scalars are text whatever they look like.
        {R"("0x1F")", ValueKind::Text, "0x1F"},
        {R"("true")", ValueKind::Text, "true"},
        {R"('12')", ValueKind::Text, "12"},
        {R"("")", ValueKind::Text, ""},
        {R"("null")", ValueKind::Text, "null"},
        {R"("line\nbreak")", ValueKind::Text, "line\nbreak"},
        {"!!str 12", ValueKind::Text, "12"},
        {"! 12", ValueKind::Text, "12"},
        {"|\n  12", ValueKind::Text, "12\n"},
        // Null and Booleans.
        {"", ValueKind::None, Value()},
        {"~", ValueKind::None, Value()},
        {"null", ValueKind::None, Value()},
        {"NULL", ValueKind::None, Value()},
        {"true", ValueKind::Boolean, true},
        {"True", ValueKind::Boolean, true},
        {"FALSE", ValueKind::Boolean, false},
        // Integers: decimal, hexadecimal, octal.
        {"12", ValueKind::Int, 12},
        {"-12", ValueKind::Int, -12},
        {"+12", ValueKind::Int, 12},
        {"012", ValueKind::Int, 12},
        {"0", ValueKind::Int, 0},
        {"0x1F", ValueKind::Int, 31},
        {"0xcccccc", ValueKind::Int, 0xcccccc},
        {"0o17", ValueKind::Int, 15},
        {"4294967296", ValueKind::Number, 4294967296.0},
        {"-2147483649", ValueKind::Number, -2147483649.0},
        {"123456789012345678901234", ValueKind::Number, 123456789012345678901234.0},
        {"0x10000000000000000", ValueKind::Number, 18446744073709551616.0},
        // Floats.
        {"0.4", ValueKind::Number, 0.4},
        {"10.", ValueKind::Number, 10.0},
        {".5", ValueKind::Number, 0.5},
        {"-1.5e-2", ValueKind::Number, -0.015},
        {"1E3", ValueKind::Number, 1000.0},
        {".inf", ValueKind::Number, infinity},
        {"-.Inf", ValueKind::Number, -infinity},
        {"+.INF", ValueKind::Number, infinity},
        // Everything else is text, YAML 1.1's words included.
        {"yes", ValueKind::Text, "yes"},
        {"off", ValueKind::Text, "off"},
        {"0x", ValueKind::Text, "0x"},
        {"0xG1", ValueKind::Text, "0xG1"},
        {"-0x10", ValueKind::Text, "-0x10"},
        {"0o8", ValueKind::Text, "0o8"},
        {"1_000", ValueKind::Text, "1_000"},
        {"12px", ValueKind::Text, "12px"},
        {"1e", ValueKind::Text, "1e"},
        {".", ValueKind::Text, "."},
        {"inf", ValueKind::Text, "inf"},
        {"Arial", ValueKind::Text, "Arial"},
        {"Use {{item}} on {{object}}", ValueKind::Text, "Use {{item}} on {{object}}"},
    };
    // The kind is compared apart from the value, so a case does not rely on equality to tell an
    // Int from a Number of the same size. The written form is streamed to each check because a
    // failing line number alone would not tell which case broke.
    for (const auto& c : cases) {
        const Value value = readValue(c.written);
        EXPECT_EQ(value.kind(), c.kind) << c.written;
        EXPECT_EQ(value, c.expected) << c.written;
    }
    // NaN is unequal even to itself, so these spellings cannot sit in the table above, where
    // EXPECT_EQ would fail on a correct result. The assertion on the kind comes first because
    // number() is read next.
    for (const char* notANumber : {".nan", ".NaN", ".NAN"}) {
        const Value value = readValue(notANumber);
        ASSERT_TRUE(value.isNumber()) << notANumber;
        EXPECT_TRUE(std::isnan(value.number())) << notANumber;
    }
}

TEST(YamlReaderTest, MappingsKeepTheirKeysInDocumentOrder) {
    const auto record = YamlReader::readMapping(
        "# ---- Scene ----\n"
        "zoomedSceneBackButtonVerticalMargin: 10\n"
        "\n"
        "descriptionTextColor: \"0xcccccc\"\n"
        "modalTextBold: true\n"
        "abc: 0.4\n"
        "123: numeric key\n"
        "\"quoted key\": 1\n",
        "SkinMobile");
    // The keys are compared as a sequence, so a record that sorted them would fail here. A key
    // stays text whatever it looks like: 123 is found under "123", and the quoted key loses its
    // quotes.
    EXPECT_EQ(record->keys(), (std::vector<std::string>{"zoomedSceneBackButtonVerticalMargin", "descriptionTextColor",
                                                        "modalTextBold", "abc", "123", "quoted key"}));
    EXPECT_EQ(record->get("descriptionTextColor"), "0xcccccc");
    EXPECT_EQ(record->get("123"), "numeric key");
}

// The first scene is in block style with a flow list inside it, the second is wholly in flow
// style, and both must give the same kinds of containers.
TEST(YamlReaderTest, NestedSequencesAndMappingsBecomeListsAndRecords) {
    const Value document = YamlReader::read(
        "scenes:\n"
        "  - name: Scene1\n"
        "    children: [door, bed]\n"
        "  - {name: Scene2, children: []}\n",
        "Test");
    const Value scenes = document.record()->get("scenes");
    ASSERT_TRUE(scenes.isList());
    ASSERT_EQ(scenes.list()->size(), 2u);
    // The reference points into a record owned by the list, so it stays valid only while scenes
    // holds that list.
    const auto& first = *scenes.list()->at(0).record();
    EXPECT_EQ(first.keys(), (std::vector<std::string>{"name", "children"}));
    EXPECT_EQ(first.get("children"), Value::newList({"door", "bed"}));
    EXPECT_EQ(scenes.list()->at(1).record()->get("children"), Value::newList());
}

TEST(YamlReaderTest, AnAliasSharesTheAnchoredNode) {
    const auto record = YamlReader::readMapping("base: &shared {size: 12}\ncopy: *shared\nnumber: &n 5\nagain: *n\n",
                                                "Test");
    // This compares the record handles rather than their contents, so an equal copy would not
    // pass. A change made through one key is therefore visible through the other.
    EXPECT_EQ(record->get("copy").record(), record->get("base").record());
    EXPECT_EQ(record->get("again"), 5);
}

TEST(YamlReaderTest, TextWithoutADocumentReadsAsNone) {
    for (const char* text : {"", "\n\n", "# only a comment\n"}) {
        EXPECT_TRUE(YamlReader::read(text, "Test").isNone()) << text;
    }
    // An explicit empty mapping is a document and gives an empty record, whereas empty text gives
    // None and is refused by readMapping in the last test of this group.
    EXPECT_TRUE(YamlReader::readMapping("{}", "Test")->empty());
}

// Lines and columns count from 1. In the escape case the q stands in column 12 and the expected
// column is 13, just past it; in the self-containing case the star of the alias is the 14th
// character.
TEST(YamlReaderTest, ErrorsNameTheSourceLineAndColumn) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"a: 1\nb: [1, 2\nc: 3\n", "YAML error in SkinTablet at line 3, column 2: "},
        {"a: 1\nkey: \"bad \\q escape\"\n", "YAML error in SkinTablet at line 2, column 13: unknown escape character: q"},
        {"a: 1\n  b: 2\n", "YAML error in SkinTablet at line 2, column 4: "},
        {"a: 1\nb: *missing\n", "YAML error in SkinTablet at line 2, column 4: "},
        {"a: 1\n? [x, y]\n: 2\n", "YAML error in SkinTablet at line 2, column 3: a mapping key must be a scalar"},
        {"a: &self [1, *self]\n", "YAML error in SkinTablet at line 1, column 14: an alias refers to a node that contains it"},
    };
    for (const auto& c : cases) {
        try {
            YamlReader::read(c.text, "SkinTablet");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const FormatError& error) {
            // Only the start of the message is compared, up to the length of the expected text.
            // Cases that end in a colon and a space thus fix the position but leave the wording
            // after it open.
            EXPECT_EQ(std::string(error.what()).substr(0, std::string(c.where).size()), c.where) << error.what();
        }
    }
}

// A list, a text, a number and no document at all give one and the same message. It carries no
// line or column, because the complaint is about the document as a whole, and the comparison here
// is of the full text.
TEST(YamlReaderTest, ADocumentThatIsNotAMappingIsRefusedAsOne) {
    for (const char* text : {"- a\n- b\n", "just text\n", "12\n", ""}) {
        try {
            YamlReader::readMapping(text, "English");
            ADD_FAILURE() << "no error for " << text;
        } catch (const FormatError& error) {
            EXPECT_STREQ(error.what(), "YAML error in English: the document is not a mapping");
        }
    }
}

}  // namespace
}  // namespace runtime
