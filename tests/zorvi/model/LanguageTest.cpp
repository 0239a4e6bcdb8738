/*
 * Pins down how text lines are found: YAML text is added under a language name, one language is
 * made active, and a key is then resolved against that language's table, whose own keys may hold
 * brace patterns. Pattern expansion and matching are tested alone first, then through the whole
 * lookup. A language has to be added before it can be chosen, and getText throws while none is
 * active, whereas lineExists just answers false. The last test loads the real English file and
 * feeds its templates to Mustache.
 */
#include "zorvi/model/Language.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Tavik/ManagedObjectEvent.h"
#include "runtime/core/Errors.h"
#include "zorvi/util/Mustache.h"

namespace zorvi::model {
namespace {

using Keys = std::vector<std::string>;

// Flattens the value list to plain strings so that a test can compare content and order in one
// expectation.
std::vector<std::string> names(const Language& language) {
    std::vector<std::string> result;
    for (const auto& name : *language.names()) result.push_back(name.text());
    return result;
}

LanguagePtr languageWith(const std::string& data) {
    auto language = std::make_shared<Language>();
    language->addLanguage("English", data);
    language->setDefaultLanguage("English");
    return language;
}

TEST(LanguageTest, KeyPatternsExpandWithTheFirstGroupChangingFastest) {
    struct Case {
        const char* pattern;
        Keys keys;
    };
    // The number of keys is the product of the group sizes. In "{a|b}_{1|2|3}" that is 6, and the
    // key at index 3 takes 3 % 2 = 1 from the first group and 3 / 2 = 1 from the second, giving
    // "b_2". Empty alternatives count, repeated ones are not merged, and a pattern without groups
    // still yields one key.
    const Case cases[] = {
        {"description_Scene1_door", {"description_Scene1_door"}},
        {"", {""}},
        {"description_Scene5_locker{1|2|3|4}",
         {"description_Scene5_locker1", "description_Scene5_locker2", "description_Scene5_locker3",
          "description_Scene5_locker4"}},
        {"{a|b}_{1|2|3}", {"a_1", "b_1", "a_2", "b_2", "a_3", "b_3"}},
        {"{x|y}", {"x", "y"}},
        {"door{|Open}", {"door", "doorOpen"}},
        {"door{Open|}", {"doorOpen", "door"}},
        {"{}", {""}},
        {"a|b", {"a|b"}},
        {"stray}brace", {"straybrace"}},
        {"two}}braces", {"twobraces"}},
        // A group runs to the next brace of either kind: "{" inside a group starts a new one, and the
        // text after the first "}" is ordinary.
        {"k{a|{1|2}|b}", {"ka1|b", "k1|b", "ka2|b", "k2|b"}},
        {"k{a|b}c|d}e", {"kac|de", "kbc|de"}},
        {"open{a|b", {"opena", "openb"}},
        {"end{", {"end"}},
        {"{1|1}", {"1", "1"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Language::getLineCombinations(c.pattern), c.keys) << c.pattern;
    }
}

TEST(LanguageTest, LinesMatchWhenOneExpansionIsTheKeyExactly) {
    const std::string pattern = "description_Scene5_locker{1|2|3|4}";
    for (const char* key : {"description_Scene5_locker1", "description_Scene5_locker4"}) {
        EXPECT_TRUE(Language::linesMatch(pattern, key)) << key;
    }
    // The raw pattern is not one of its own expansions, "locker12" guards against a mere prefix
    // match, and the capital D shows that case matters.
    for (const char* key : {"description_Scene5_locker{1|2|3|4}", "description_Scene5_locker5",
                            "description_Scene5_locker", "description_Scene5_locker12", "Description_Scene5_locker1"}) {
        EXPECT_FALSE(Language::linesMatch(pattern, key)) << key;
    }
    EXPECT_TRUE(Language::linesMatch("dialog_Scene1_door", "dialog_Scene1_door"));
    EXPECT_FALSE(Language::linesMatch("dialog_Scene1_door", "dialog_Scene1_door "));
    // The expansions are ac, bc, ad and bd, so a match must be found beyond the first one.
    EXPECT_TRUE(Language::linesMatch("{a|b}{c|d}", "bc"));
}

TEST(LanguageTest, LooksLinesUpInTheActiveLanguage) {
    // Unquoted numbers and booleans must come back as the text written in the file. The doubled
    // backslash leaves \n for the YAML reader, which turns it into a line break inside double
    // quotes.
    const LanguagePtr language = languageWith(
        "# Menu\n"
        "buttonOK: \"OK\"\n"
        "description_Scene3Safe_up{1|2}: \"Up arrow\"\n"
        "multi: \"one\\ntwo\"\n"
        "count: 12\n"
        "ratio: 0.5\n"
        "flag: true\n"
        "bare: plain words\n"
        "empty:\n"
        "blank: \"\"\n");
    struct Case {
        const char* line;
        bool exists;
        const char* text;
    };
    // A key with no value or a blank one exists and reads as empty text; the placeholder is
    // returned just for keys that match no line.
    const Case cases[] = {
        {"buttonOK", true, "OK"},
        {"description_Scene3Safe_up1", true, "Up arrow"},
        {"description_Scene3Safe_up2", true, "Up arrow"},
        {"description_Scene3Safe_up{1|2}", false, "%UNDEFINED%"},
        {"multi", true, "one\ntwo"},
        {"count", true, "12"},
        {"ratio", true, "0.5"},
        {"flag", true, "true"},
        {"bare", true, "plain words"},
        {"empty", true, ""},
        {"blank", true, ""},
        {"buttonok", false, "%UNDEFINED%"},
        {"buttonOK ", false, "%UNDEFINED%"},
        {"missing", false, "%UNDEFINED%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(language->lineExists(c.line), c.exists) << c.line;
        EXPECT_EQ(language->getText(c.line), c.text) << c.line;
    }
}

TEST(LanguageTest, AddingALanguageAgainReplacesItsTableAndKeepsOneName) {
    Language language;
    EXPECT_EQ(language.active(), "");
    language.addLanguage("English", "old: \"Old\"\nkept: \"Kept\"\n");
    language.addLanguage("Pirate", "old: \"Arr\"\n");
    // The second table replaces the first instead of merging with it, so "kept" disappears too,
    // while the name stays in its first position.
    language.addLanguage("English", "new: \"New\"\n");
    EXPECT_EQ(names(language), (Keys{"English", "Pirate"}));

    language.setDefaultLanguage("English");
    EXPECT_EQ(language.getText("new"), "New");
    EXPECT_FALSE(language.lineExists("old"));
    EXPECT_FALSE(language.lineExists("kept"));
    language.setDefaultLanguage("Pirate");
    EXPECT_EQ(language.getText("old"), "Arr");
}

TEST(LanguageTest, NamesGrowWithoutAChangeEventAndChoosingALanguageSendsOne) {
    Language language;
    std::vector<std::string> events;
    // Listening on each attribute means that an event for the names would be recorded as well,
    // which gives the empty check after addLanguage its force.
    for (const auto& attribute : Language::ATTRIBUTES) {
        language.on<Tavik::ManagedObjectEvent>(attribute, [&events](Tavik::ManagedObjectEvent& event) {
            events.push_back(event.type() + ":" + event.oldValue.toText() + ">" + event.newValue.toText());
        });
    }
    language.addLanguage("English", "a: \"A\"\n");
    EXPECT_TRUE(events.empty());
    language.setDefaultLanguage("English");
    EXPECT_EQ(events, (Keys{"active:>English"}));
}

TEST(LanguageTest, RefusesAnUnknownLanguageAndReadingWithoutOne) {
    Language language;
    // The exception is caught by hand because its message is checked too; ADD_FAILURE covers the
    // case where nothing is thrown.
    try {
        (void)language.getText("buttonOK");
        ADD_FAILURE() << "getText without a language";
    } catch (const runtime::StateError& error) {
        EXPECT_STREQ(error.what(), "Language is not set!");
    }
    EXPECT_FALSE(language.lineExists("buttonOK"));

    language.addLanguage("English", "buttonOK: \"OK\"\n");
    language.setDefaultLanguage("English");
    try {
        language.setDefaultLanguage("Klingon");
        ADD_FAILURE() << "an unknown language was chosen";
    } catch (const runtime::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Language with name Klingon does not exist.");
    }
    // A refused choice must leave the previous language active and readable.
    EXPECT_EQ(language.active(), "English");
    EXPECT_EQ(language.getText("buttonOK"), "OK");
}

TEST(LanguageTest, AFileThatIsNoMappingFailsInTheReaderAndAddsNothing) {
    Language language;
    // These are a list, a bare string, broken syntax and an empty text. Even the empty one is
    // refused, not taken as a language without lines.
    for (const char* data : {"- a\n- b\n", "\"just a text\"\n", "key: [unclosed\n", ""}) {
        EXPECT_THROW(language.addLanguage("English", data), runtime::FormatError) << data;
    }
    EXPECT_TRUE(language.names()->empty());
}

TEST(LanguageTest, ARestoredLanguageReadsNoLinesUntilItsFileIsAddedAgain) {
    Language language;
    // The direct setters fill in the name and the active language without any table behind them.
    // Since a language is active, getText gives the placeholder here and does not throw.
    language.namesDirectUnsafe(std::make_shared<runtime::ValueList>(runtime::ValueList{"English"}));
    language.activeDirectUnsafe("English");
    EXPECT_FALSE(language.lineExists("buttonOK"));
    EXPECT_EQ(language.getText("buttonOK"), "%UNDEFINED%");
    language.addLanguage("English", "buttonOK: \"OK\"\n");
    // The name was already listed, so adding the file must not list it twice, and the lines become
    // readable without choosing the language again.
    EXPECT_EQ(names(language), (Keys{"English"}));
    EXPECT_EQ(language.getText("buttonOK"), "OK");
}

// The path is joined at compile time, so ZV_SOURCE_DIR must be defined as a string literal. An
// ASSERT can't be used in a function that returns a value; if the file can't be opened, the text
// stays empty and addLanguage then throws.
std::string englishFile() {
    std::ifstream file(ZV_SOURCE_DIR "/assets/texts/English.yaml", std::ios::binary);
    EXPECT_TRUE(file);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(LanguageTest, TheGamesFileGivesTheDescriptionTemplatesAndThePatternedLines) {
    const LanguagePtr language = languageWith(englishFile());
    const std::string useItem = language->getText("description_useItem");
    EXPECT_EQ(useItem, "Use {{item}} on {{object}}");
    EXPECT_EQ(util::Mustache().toHtml(useItem, {{"item", "the key"}, {"object", "cell door"}}),
              "Use the key on cell door");
    // A missing value renders as nothing, so the space after "on" remains.
    EXPECT_EQ(util::Mustache().toHtml(useItem, {{"item", "the key"}}), "Use the key on ");
    EXPECT_EQ(util::Mustache().toHtml(useItem, {{"item", "fish & chips"}, {"object", "<door>"}}),
              "Use fish &amp; chips on &lt;door&gt;");

    const std::string combine = language->getText("description_combineItems");
    const std::string selected = language->getText("description_item_ItemWire");
    const std::string target = language->getText("description_item_ItemPliers");
    // Without these guards a missing item line would pass unnoticed, because the placeholder
    // itself would be found in the rendered text.
    ASSERT_NE(selected, "%UNDEFINED%");
    ASSERT_NE(target, "%UNDEFINED%");
    const std::string rendered = util::Mustache().toHtml(combine, {{"selectedItem", selected}, {"targetItem", target}});
    EXPECT_EQ(rendered.find("{{"), std::string::npos) << rendered;
    // This holds while the item texts contain no characters that toHtml escapes; an ampersand in
    // one would make the search fail.
    EXPECT_NE(rendered.find(selected), std::string::npos) << rendered;
    EXPECT_NE(rendered.find(target), std::string::npos) << rendered;

    for (const char* scene : {"Scene5_locker", "Scene3Safe_up", "Scene3Safe_down"}) {
        for (int number = 1; number <= 4; ++number) {
            EXPECT_TRUE(language->lineExists("description_" + std::string(scene) + std::to_string(number)))
                << scene << number;
        }
        // Number 5 must be absent, which fixes the upper end of each numbered set at 4.
        EXPECT_FALSE(language->lineExists("description_" + std::string(scene) + "5")) << scene;
    }
}

}  // namespace
}  // namespace zorvi::model
