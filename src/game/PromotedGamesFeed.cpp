/*
 * Turns the feed's text into a short list of picture and link pairs. The read method parses the
 * document, trims the two addresses of each Game element and keeps the pair only if isWebAddress
 * accepts both. An unfit entry is skipped and reading goes on, while a format error is traced and
 * not passed to the caller.
 */
#include "game/PromotedGamesFeed.h"

#include <algorithm>
#include <cctype>

#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"
#include "runtime/data/XmlReader.h"

namespace game {

namespace {

std::string trimmed(const std::string& text) {
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    const auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    // The backward search stops at begin, so a text of nothing but spaces gives an empty string
    // and not a reversed range.
    const auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), isSpace).base();
    return std::string(begin, end);
}

// A missing child reads as empty text, which isWebAddress then refuses, so absence needs no check
// of its own.
std::string childText(const runtime::XmlElement& element, std::string_view name) {
    const auto child = element.child(name);
    return child ? trimmed(child->text()) : std::string();
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool PromotedGamesFeed::isWebAddress(std::string_view address) {
    std::size_t hostStart = 0;
    if (startsWithIgnoringCase(address, "https://")) {
        hostStart = 8;
    } else if (startsWithIgnoringCase(address, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    if (hostStart >= address.size() || address[hostStart] == '/' || address[hostStart] == '?' || address[hostStart] == '#') {
        return false;
    }
    // Bytes are compared as unsigned, so those above 0x7F are let through and not mistaken for
    // negative control values.
    return std::none_of(address.begin(), address.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

std::vector<PromotedGamesFeed::Game> PromotedGamesFeed::read(std::string_view text) {
    std::vector<Game> games;
    try {
        const runtime::XmlElement root = runtime::XmlReader::readDocument(text, "Promoted games feed");
        for (const runtime::XmlElement& element : root.children("Game")) {
            Game game{childText(element, "Image"), childText(element, "URL")};
            if (!isWebAddress(game.image) || !isWebAddress(game.url)) continue;
            games.push_back(std::move(game));
            // Only kept games count towards the limit; skipped ones do not use it up.
            if (games.size() == MAX_GAMES) break;
        }
    } catch (const runtime::FormatError& error) {
        runtime::Trace::write(error.what());
    }
    return games;
}

}  // namespace game
