/*
 * Takes the title out of HTML by searching the text, without building a document. The tag search
 * finds where the title starts and ends, character references are decoded next, and white space is
 * collapsed last, so a space or line break written as a reference collapses like a typed one.
 * Bytes outside references are copied as they are, with no change of character set.
 */
#include "runtime/web/PageTitle.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace runtime {

namespace {

bool isHtmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// Where the tag's name starts at, in any case, as a whole name; npos when nowhere.
std::size_t findTag(std::string_view html, std::string_view tag, std::size_t from) {
    // The cast is needed because tolower is undefined for negative values, which non-ASCII bytes
    // have where char is signed. Only the page's side is lowered, so the tag has to be passed in
    // lower case.
    auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    while (from < html.size()) {
        auto found = std::search(html.begin() + static_cast<std::ptrdiff_t>(from), html.end(), tag.begin(), tag.end(),
                                 [&](char a, char b) { return lower(a) == b; });
        if (found == html.end()) return std::string_view::npos;
        std::size_t at = static_cast<std::size_t>(found - html.begin());
        std::size_t after = at + tag.size();
        // "<title>" and "<title lang" match, while "<titlebar>" does not and the search goes on
        // after it. A name that ends the text counts too, so the caller still has to look for the
        // '>'.
        if (after == html.size() || html[after] == '>' || html[after] == '/' || isHtmlSpace(html[after])) return at;
        from = after;
    }
    return std::string_view::npos;
}

void appendUtf8(std::string& into, std::uint32_t code) {
    // Zero, surrogates and numbers past the Unicode range have no valid encoding here and become
    // U+FFFD. Otherwise the size picks the length: 0xE9 is below 0x800 and gives the two bytes C3
    // A9.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    if (code < 0x80) {
        into += static_cast<char>(code);
    } else if (code < 0x800) {
        into += static_cast<char>(0xC0 | (code >> 6));
        into += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        into += static_cast<char>(0xE0 | (code >> 12));
        into += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        into += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        into += static_cast<char>(0xF0 | (code >> 18));
        into += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        into += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        into += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes the reference that starts at text[at] ('&') into `into`; returns how many characters it took,
// 0 when it is no reference we know (then the '&' stands as it is).
std::size_t decodeReference(std::string_view text, std::size_t at, std::string& into) {
    // The semicolon is part of each name, so "&amp" without one stays literal text.
    static constexpr std::array<std::pair<std::string_view, char>, 5> NAMED{
        {{"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}}};
    std::string_view rest = text.substr(at + 1);
    for (const auto& [name, character] : NAMED) {
        if (rest.substr(0, name.size()) == name) {
            into += character;
            return name.size() + 1;
        }
    }
    if (rest.empty() || rest[0] != '#') return 0;
    bool hex = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X');
    std::size_t digitsStart = hex ? 2 : 1;
    std::size_t end = rest.find(';', digitsStart);
    // One to eight digits are accepted, and eight fit 32 bits in either base.
    if (end == std::string_view::npos || end == digitsStart || end > digitsStart + 8) return 0;
    std::uint32_t code = 0;
    auto [stop, error] = std::from_chars(rest.data() + digitsStart, rest.data() + end, code, hex ? 16 : 10);
    if (error != std::errc() || stop != rest.data() + end) return 0;
    appendUtf8(into, code);
    // The position counts from after the '&', so two is added for the '&' and the ';': "&#65;" has
    // its ';' at 3 and takes 5 characters.
    return end + 2;
}

}  // namespace

std::string PageTitle::fromHtml(std::string_view html) {
    std::size_t open = findTag(html, "<title", 0);
    if (open == std::string_view::npos) return "";
    std::size_t textStart = html.find('>', open);
    if (textStart == std::string_view::npos) return "";
    ++textStart;
    std::size_t textEnd = findTag(html, "</title", textStart);
    std::string_view raw = html.substr(textStart, textEnd == std::string_view::npos ? std::string_view::npos : textEnd - textStart);

    std::string decoded;
    for (std::size_t at = 0; at < raw.size();) {
        std::size_t taken = raw[at] == '&' ? decodeReference(raw, at, decoded) : 0;
        // The decoded output is never read again, so "&amp;lt;" gives "&lt;" and not "<".
        if (taken == 0) decoded += raw[at++];
        at += taken;
    }
    std::string title;
    bool pendingSpace = false;
    for (char c : decoded) {
        if (isHtmlSpace(c)) {
            // A space is only owed here and written before the next visible character, which drops
            // leading and trailing runs.
            pendingSpace = !title.empty();
            continue;
        }
        if (pendingSpace) title += ' ';
        pendingSpace = false;
        title += c;
    }
    return title;
}

}  // namespace runtime
