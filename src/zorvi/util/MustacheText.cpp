/*
 * Finds all delimiters, line breaks and name-stopping characters of a template up front, then
 * answers position queries from those sorted lists. Each list carries a cursor that moves with the
 * queries, so look-ups are cheap while they run roughly left to right and dearer when they jump
 * about. Closing tags are indexed only when one is first asked for: their names are hashed, and a
 * candidate is then compared character by character. Look-ups therefore change cursors and caches,
 * even though they only answer a question.
 */
#include "zorvi/util/MustacheText.h"

namespace zorvi::util {

namespace {

constexpr std::uint64_t HASH_BASE = 0x100000001B3ull;

bool isBlank(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\v' || character == '\f' || character == '\r';
}

// Every place where pattern starts in text, overlapping ones included, in time linear in both.
std::vector<std::size_t> placesOf(std::string_view text, std::string_view pattern) {
    // For each length of a matched prefix of the pattern, the longest proper prefix that is also its suffix.
    std::vector<std::size_t> fallback(pattern.size() + 1, 0);
    for (std::size_t length = 2, border = 0; length <= pattern.size(); ++length) {
        while (border > 0 && pattern[border] != pattern[length - 1]) border = fallback[border];
        if (pattern[border] == pattern[length - 1]) ++border;
        fallback[length] = border;
    }
    std::vector<std::size_t> places;
    for (std::size_t at = 0, matched = 0; at < text.size(); ++at) {
        while (matched > 0 && pattern[matched] != text[at]) matched = fallback[matched];
        if (pattern[matched] == text[at]) ++matched;
        if (matched == pattern.size()) {
            places.push_back(at + 1 - matched);
            // Falling back to the border instead of 0 keeps overlapping matches: "{{" in "{{{" is
            // found at 0 and at 1. It also brings matched below the pattern's size, so
            // pattern[matched] stays in range.
            matched = fallback[matched];
        }
    }
    return places;
}

std::vector<std::size_t> placesOfAny(std::string_view text, std::string_view characters) {
    std::vector<std::size_t> places;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (characters.find(text[at]) != std::string_view::npos) places.push_back(at);
    }
    return places;
}

}  // namespace

MustacheText::MustacheText(std::string_view text, std::string_view open, std::string_view close)
    : text_(text),
      open_(open),
      close_(close),
      opens_{placesOf(text, open)},
      closes_{placesOf(text, close)},
      lineBreaks_{placesOfAny(text, "\n\r")},
      nameStops_{placesOfAny(text, "/#^")} {}

// The cursor settles where the places before it lie under position and the rest do not. With
// places 2, 5 and 9, from(4) leaves next at 1 and returns 5; from(10) leaves it at 3 and returns
// NONE.
std::size_t MustacheText::Places::from(std::size_t position) {
    // Steps back only as far as an earlier look-up went past position: a scan asks again a place or two back.
    while (next > 0 && at[next - 1] >= position) --next;
    while (next < at.size() && at[next] < position) ++next;
    return next < at.size() ? at[next] : NONE;
}

std::size_t MustacheText::blanksEnd(std::size_t from) {
    // A start inside the measured run shares its end. blanksTo_ itself counts too, since the run
    // stopped there on a non-blank or at the end of the text.
    if (blanksFrom_ != NONE && from >= blanksFrom_ && from <= blanksTo_) return blanksTo_;
    std::size_t end = from;
    while (end < text_.size() && isBlank(text_[end])) ++end;
    blanksFrom_ = from;
    blanksTo_ = end;
    return end;
}

std::size_t MustacheText::closingTagFrom(std::size_t nameStart, std::size_t nameEnd, std::size_t from) {
    Places& places = closingTagsOf(nameStart, nameEnd);
    // Names of one hash that differ are passed over.
    for (std::size_t place = places.from(from); place != NONE; place = places.from(place + 1)) {
        if (isClosingTag(place, nameStart, nameEnd)) return place;
    }
    return NONE;
}

std::size_t MustacheText::closingTagBefore(std::size_t nameStart, std::size_t nameEnd, std::size_t before) {
    Places& places = closingTagsOf(nameStart, nameEnd);
    // Called for its cursor alone: next then counts the places below before, so the walk down
    // starts at the nearest one.
    places.from(before);
    for (std::size_t index = places.next; index > 0; --index) {
        if (isClosingTag(places.at[index - 1], nameStart, nameEnd)) return places.at[index - 1];
    }
    return NONE;
}

// Unsigned arithmetic wraps modulo 2^64, so equal names hash alike wherever they stand; different
// names may still collide, which isClosingTag sorts out.
std::uint64_t MustacheText::hashOf(std::size_t start, std::size_t end) const {
    return prefixHashes_[end] - prefixHashes_[start] * powers_[end - start];
}

bool MustacheText::isClosingTag(std::size_t place, std::size_t nameStart, std::size_t nameEnd) const {
    const std::size_t length = nameEnd - nameStart;
    const std::size_t name = place + open_.size() + 1;
    // The name must be compared first: it matches only if its full length is there, which keeps
    // the start of the second substr inside the text, where it cannot throw.
    return text_.substr(name, length) == text_.substr(nameStart, length) && text_.substr(name + length, close_.size()) == close_;
}

MustacheText::Places& MustacheText::closingTagsOf(std::size_t nameStart, std::size_t nameEnd) {
    if (!closingTagsIndexed_) {
        closingTagsIndexed_ = true;
        prefixHashes_.assign(text_.size() + 1, 0);
        powers_.assign(text_.size() + 1, 1);
        for (std::size_t at = 0; at < text_.size(); ++at) {
            // Adding 1 gives a zero byte weight; without it a name of zero bytes would hash like
            // an empty one.
            prefixHashes_[at + 1] = prefixHashes_[at] * HASH_BASE + static_cast<unsigned char>(text_[at]) + 1;
            powers_[at + 1] = powers_[at] * HASH_BASE;
        }
        // A closing tag's name, as a section's, runs on its line to the first close delimiter after its first character.
        Places closes{closes_.at};
        // Both are copies with cursors of their own, so indexing does not disturb the cursors of
        // the running scan.
        Places lineBreaks{lineBreaks_.at};
        for (std::size_t place : opens_.at) {
            const std::size_t name = place + open_.size() + 1;
            if (name > text_.size() || text_[name - 1] != '/') continue;
            // In "{{/a}}" the name starts at 3 and the search at 4, so end is 4 and the tag is
            // filed under "a".
            const std::size_t end = closes.from(name + 1);
            if (end == NONE || lineBreaks.from(name) < end) continue;
            // Since opens_ is ascending, each list comes out sorted, as Places::from needs.
            closingTags_[hashOf(name, end) ^ (end - name)].at.push_back(place);
        }
    }
    // A name without closing tags gets an empty entry here, whose look-ups give NONE.
    return closingTags_[hashOf(nameStart, nameEnd) ^ (nameEnd - nameStart)];
}

}  // namespace zorvi::util
