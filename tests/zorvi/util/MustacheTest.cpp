/*
 * Renders templates through Mustache::toHtml against one sample view and compares the complete
 * output. sampleView supplies the sorts of value a tag can meet: text, numbers, false, empty and
 * filled lists, records, none and two callables. Delimiters set by a template stay with the
 * Mustache object for later calls, so a test either makes a new object or relies on that on
 * purpose. Lines matter too: a delimiter change waits for the next line, and a sink is called once
 * for each line.
 */
#include "zorvi/util/Mustache.h"

#include <gtest/gtest.h>

#include "runtime/core/Errors.h"
#include "zorvi/util/MustacheFunction.h"
#include "zorvi/util/MustacheSection.h"

namespace zorvi::util {
namespace {

using runtime::Value;
using runtime::ValueRecord;

// Builds new values on each call, so nothing one rendering does to the view can reach the next.
ValueRecord sampleView() {
    return ValueRecord{
        {"item", "the key"},
        {"object", "cell door"},
        {"markup", "Fish & <chips> \"hot\" \\ 'n' &amp; co"},
        {"zero", 0},
        {"no", false},
        {"empty", Value::newList()},
        {"rows", Value::newList({Value::newRecord({{"n", 1}}), Value::newRecord({{"n", 2}})})},
        {"numbers", Value::newList({1, 2})},
        {"person", Value::newRecord({{"first", "Ada"}})},
        {"nothing", Value()},
        {"shout", std::make_shared<MustacheFunction>([](const ValueRecord& context) {
             // The function is called with the context at rendering time and looks item up there,
             // giving "the key!".
             return Value(context.get("item").toText() + "!");
         })},
        {"bold", std::make_shared<MustacheSection>([](const ValueRecord&, const std::string& content,
                                                      const MustacheSection::Render& render) {
             // The section receives its content unrendered and has to call render itself; without
             // that call the inner item tag would appear in the output as written.
             return "<b>" + render(content) + "</b>";
         })},
    };
}

TEST(MustacheTest, RendersEachTagKind) {
    struct Case {
        const char* templateText;
        const char* expected;
    };
    // Some rules are easy to miss. Escaping changes ampersands and angle brackets and doubles a
    // backslash, but leaves quotes and an ampersand that already begins an entity. Zero opens a
    // section, unlike false and an empty list. Inside a row the outer names stay visible, so
    // person is found there. A section or closing tag without its partner stays as text.
    const Case cases[] = {
        {"Use {{item}} on {{object}}", "Use the key on cell door"},
        {"Use {{item}} on {{missing}}", "Use the key on "},
        {"{{ item }}", "the key"},
        {"{{markup}}", "Fish &amp; &lt;chips&gt; \"hot\" \\\\ 'n' &amp; co"},
        {"{{{markup}}}", "Fish & <chips> \"hot\" \\ 'n' &amp; co"},
        {"{{item}}}", "the key"},
        {"a{{! a remark }}b", "ab"},
        {"{{nothing}}|{{zero}}|{{no}}", "|0|false"},
        {"{{shout}}", "the key!"},
        {"{{#rows}}[{{n}}]{{/rows}}", "[1][2]"},
        {"{{#empty}}never{{/empty}}none", "none"},
        {"{{^empty}}inverted{{/empty}}", "inverted"},
        {"{{^no}}not{{/no}}{{^item}}hidden{{/item}}", "not"},
        {"{{#zero}}once{{/zero}}", "once"},
        {"{{#no}}hidden{{/no}}{{#item}}shown{{/item}}", "shown"},
        {"{{#person}}{{first}} holds {{item}}{{/person}}", "Ada holds the key"},
        {"{{#numbers}}{{0}}{{/numbers}}x", "x"},
        {"{{#bold}}{{item}}{{/bold}}", "<b>the key</b>"},
        {"{{#rows}}\n  {{n}}\n{{/rows}}\nend", "1\n2\nend"},
        {"{{#rows}}{{#person}}{{n}}{{first}}{{/person}}{{/rows}}", "1Ada2Ada"},
        {"{{/item}} and {{#item}}", "{{/item}} and {{#item}}"},
    };
    for (const auto& c : cases) {
        // A new object for each case keeps state from one template away from the next.
        Mustache mustache;
        EXPECT_EQ(mustache.toHtml(c.templateText, sampleView()), c.expected) << c.templateText;
    }
}

TEST(MustacheTest, BlankLinesStayOnlyInTemplatesWithoutTags) {
    Mustache mustache;
    EXPECT_EQ(mustache.toHtml("first\n\nthird", sampleView()), "first\n\nthird");
    // Four template lines give two: the empty line and the line whose tag renders to nothing are
    // both left out once the template has a tag.
    EXPECT_EQ(mustache.toHtml("{{item}}\n\n{{nothing}}\nlast", sampleView()), "the key\nlast");
}

TEST(MustacheTest, DelimiterChangesTakeEffectFromTheNextLineAndPersist) {
    Mustache mustache;
    // On the first line the braces still work and the new pair is plain text; on the second line
    // the roles are swapped. The next call goes to the same object and shows that the new pair
    // outlives a rendering.
    EXPECT_EQ(mustache.toHtml("{{=<% %>=}}{{item}} <%item%>\n{{item}} <%item%>", sampleView()),
              "the key <%item%>\n{{item}} the key");
    EXPECT_EQ(mustache.toHtml("<%object%>", sampleView()), "cell door");
}

TEST(MustacheTest, ADelimiterChangeThatLeavesAnEmptyDelimiterIsNotMade) {
    Mustache mustache;
    // The two words are divided at the space, so a leading space leaves the opening delimiter
    // empty, and the trailing space in the next template leaves the closing one empty. Both calls
    // use one object, so the second also shows that the first left the braces in force.
    EXPECT_EQ(mustache.toHtml("{{= <% %>=}}\n{{item}}", sampleView()), "the key");
    EXPECT_EQ(mustache.toHtml("{{=<% =}}\n{{object}}", sampleView()), "cell door");
}

// A section's name is what stands before the first close delimiter; an extra brace is content.
TEST(MustacheTest, ASectionsNameEndsAtTheFirstCloseDelimiter) {
    Mustache mustache;
    // The section's content is a brace followed by x, and the last brace stands after the closing
    // tag, which gives "}x}".
    EXPECT_EQ(mustache.toHtml("{{#item}}}x{{/item}}}", sampleView()), "}x}");
}

TEST(MustacheTest, ImplicitIteratorOffersPlainValuesByName) {
    Mustache dotted;
    EXPECT_EQ(dotted.toHtml("{{%IMPLICIT-ITERATOR}}{{#numbers}}{{.}},{{/numbers}}", sampleView()), "1,2,");
    Mustache named;
    EXPECT_EQ(named.toHtml("{{%IMPLICIT-ITERATOR iterator=n}}{{#numbers}}<{{n}}>{{/numbers}}", sampleView()),
              "<1><2>");
    Mustache without;
    EXPECT_EQ(without.toHtml("{{#numbers}}{{.}}{{/numbers}}-", sampleView()), "-");
}

TEST(MustacheTest, PartialsRenderInTheCurrentContext) {
    Mustache mustache;
    ValueRecord partials{{"door", "{{object}}!"}};
    // The spaces around the name in the tag are not part of the key: it finds door. The partial's
    // own object tag is then filled from the same view.
    EXPECT_EQ(mustache.toHtml("Open the {{> door }}", sampleView(), &partials), "Open the cell door!");
}

TEST(MustacheTest, UnknownPartialsAndPragmasFailWithTheirMessages) {
    // The declared return type matters: it copies the message into a string before the exception
    // is destroyed, where a deduced type would return a pointer into it. "no error" marks a
    // rendering that did not throw.
    auto message = [](auto&& render) -> std::string {
        try {
            render();
        } catch (const runtime::Error& error) {
            return error.what();
        }
        return "no error";
    };
    // A partial that exists but has an empty text is expected to fail with the same message as one
    // that is not there.
    ValueRecord partials{{"empty", ""}};
    EXPECT_EQ(message([] { Mustache().toHtml("{{>door}}", sampleView()); }), "Unknown partial 'door'.");
    EXPECT_EQ(message([&] { Mustache().toHtml("{{>empty}}", sampleView(), &partials); }), "Unknown partial 'empty'.");
    EXPECT_EQ(message([] { Mustache().toHtml("{{%DOTS}}", sampleView()); }),
              "This implementation of mustache doesn't understand the 'DOTS' pragma.");
}

TEST(MustacheTest, ASinkReceivesEachLineAndTheCallReturnsNothing) {
    Mustache mustache;
    std::vector<std::string> lines;
    // The sink gets lines without their line breaks, and the blank line arrives as an empty string
    // although the template has tags; the returned text would leave such a line out.
    std::string result = mustache.toHtml("{{item}}\n\n{{object}}", sampleView(), nullptr,
                                         [&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(result, "");
    EXPECT_EQ(lines, (std::vector<std::string>{"the key", "", "cell door"}));
}

// A megabyte of template: ten thousand sections of three kinds, ten to a line, each holding a tag.
TEST(MustacheTest, AMegabyteTemplateOfTenThousandSectionsRendersEveryOne) {
    std::string templateText;
    std::string expected;
    const std::string padding(80, '.');
    for (int index = 0; index < 10000; ++index) {
        const std::string number = std::to_string(index);
        if (index % 3 == 0) {
            templateText += "{{#person}}" + number + " {{first}}" + padding + "{{/person}}";
            expected += number + " Ada" + padding;
        } else if (index % 3 == 1) {
            // The space after the opening tag and the one after the closing tag are both missing
            // from the expected text, so this kind also checks that such spaces are dropped.
            templateText += "{{^no}} " + number + padding + "{{/no}} ";
            expected += number + padding;
        } else {
            templateText += "{{#rows}}" + number + ":{{n}}" + padding + "{{/rows}}";
            // rows has two records, so one section yields its number twice: index 2 gives 2:1 and
            // 2:2, each followed by the padding.
            expected += number + ":1" + padding + number + ":2" + padding;
        }
        if (index % 10 == 9) {
            templateText += "|\n";
            expected += "|\n";
        }
    }
    // The template ends with a line break but the rendered text does not, so the last one is taken
    // off.
    expected.pop_back();
    // Makes sure the input really has the intended size, should the padding or the count be
    // changed.
    ASSERT_GT(templateText.size(), 1000000u);
    Mustache mustache;
    EXPECT_EQ(mustache.toHtml(templateText, sampleView()), expected);
}

TEST(MustacheTest, LongSectionsTagsAndLinesRender) {
    Mustache mustache;
    const std::string content(30000, 'x');
    EXPECT_EQ(mustache.toHtml("{{#item}}" + content + "{{/item}}", sampleView()), content);
    // A name of 50000 letters that is not in the view renders as nothing, like a short unknown
    // name.
    EXPECT_EQ(mustache.toHtml("<{{" + std::string(50000, 'n') + "}}>", sampleView()), "<>");
    std::string line;
    std::string expected;
    for (int index = 0; index < 300; ++index) {
        // Each repeat adds two sections to the same line: rows gives 12 and the inverted empty
        // list gives the hyphen, so 300 repeats put 600 sections on one line.
        line += "{{#rows}}{{n}}{{/rows}}{{^empty}}-{{/empty}}";
        expected += "12-";
    }
    EXPECT_EQ(mustache.toHtml(line, sampleView()), expected);
}

}  // namespace
}  // namespace zorvi::util
