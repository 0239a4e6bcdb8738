/*
 * Checks how XmlReader turns text into XmlElement values: which children a name selects, how
 * references in text are resolved, what is refused and how long elements stay usable. The tests
 * read small documents under the source name Feed and walk down from the root with child() and
 * children(). Refused input ends in a FormatError whose message starts with that source name.
 */
#include "runtime/data/XmlReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Errors.h"

namespace runtime {
namespace {

// A missing child gives "-", so it cannot be mistaken for one with empty text, and the results
// stay in step with the elements.
std::vector<std::string> texts(const std::vector<XmlElement>& elements, std::string_view child) {
    std::vector<std::string> found;
    for (const XmlElement& element : elements) found.push_back(element.child(child) ? element.child(child)->text() : "-");
    return found;
}

TEST(XmlReaderTest, SelectsChildElementsByExactNameInDocumentOrder) {
    const XmlElement root = XmlReader::readDocument(R"(<?xml version="1.0"?>
        <anything>
          <Game><Image>a.png</Image><URL>one</URL></Game>
          <game><Image>lower case</Image></game>
          <!-- a comment --><Other><Game><Image>nested</Image></Game></Other>
          <x:Game xmlns:x="urn:x"><Image>prefixed</Image></x:Game>
          <Game><URL>two</URL><Image><![CDATA[b.png?x=1&y=2]]></Image></Game>
          <Game/>
        </anything>)", "Feed");
    EXPECT_EQ(root.name(), "anything");
    // Three elements qualify. The lower-case and the prefixed one differ in name, and the nested
    // one is no direct child of the root.
    const std::vector<XmlElement> games = root.children("Game");
    EXPECT_EQ(texts(games, "Image"), (std::vector<std::string>{"a.png", "b.png?x=1&y=2", "-"}));
    EXPECT_EQ(texts(games, "URL"), (std::vector<std::string>{"one", "two", "-"}));
    EXPECT_FALSE(root.child("Missing"));
}

TEST(XmlReaderTest, ResolvesCharacterReferencesAndThePredefinedEntitiesOnly) {
    const XmlElement root = XmlReader::readDocument("<r><t>a&amp;b&lt;&#x41;&#66;&unknown;</t></r>", "Feed");
    // Hexadecimal 41 is A and decimal 66 is B; the unknown reference stays in the text as written.
    EXPECT_EQ(root.child("t")->text(), "a&b<AB&unknown;");
}

TEST(XmlReaderTest, RefusesWhatIsNoSingleWellFormedElementAndEveryDocumentType) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "not well-formed XML at byte 0: No document element found."},
        {"just text", "not well-formed XML"},
        {"<a><b></a>", "not well-formed XML at byte"},
        {"<a></a><b></b>", "more than one root element"},
        {"<a>", "not well-formed XML"},
        // An entity declared in a document type is never read, let alone expanded: no "billion laughs", no
        // outside files.
        {R"(<!DOCTYPE r [<!ENTITY x "xxxxxxxx"><!ENTITY y "&x;&x;&x;&x;">]><r>&y;</r>)", "document type"},
        {R"(<!DOCTYPE r SYSTEM "file:///etc/passwd"><r/>)", "document type"},
    };
    for (const auto& [text, message] : cases) {
        try {
            XmlReader::readDocument(text, "Feed");
            ADD_FAILURE() << "read: " << text;
        } catch (const FormatError& error) {
            // The expected message is only a fragment, so each case pins the reason for the
            // refusal and not the whole wording.
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << text << ": " << error.what();
            EXPECT_TRUE(std::string(error.what()).starts_with("Feed: ")) << error.what();
        }
    }
}

TEST(XmlReaderTest, ElementsKeepTheirDocumentAlive) {
    // The root returned by readDocument is a temporary that is gone after this statement, so the
    // children alone must keep the document's memory.
    std::vector<XmlElement> games = XmlReader::readDocument("<r><Game><Image>kept</Image></Game></r>", "Feed").children("Game");
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].child("Image")->text(), "kept");
}

}  // namespace
}  // namespace runtime
