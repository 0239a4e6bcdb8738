// A template text read with one pair of delimiters: where they stand, where lines break and where the
// closing tags of sections are, found once, so that each look-up of the renderer's left-to-right scan
// costs constant time and a render is linear in the text's length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zorvi::util {

class MustacheText {
public:
    // What a look-up finds when there is nothing.
    static constexpr std::size_t NONE = std::string_view::npos;

    // The text and the delimiters must outlive this; the delimiters are never empty.
    MustacheText(std::string_view text, std::string_view open, std::string_view close);

    std::string_view text() const { return text_; }
    std::string_view open() const { return open_; }
    std::string_view close() const { return close_; }
    // Every place where the open delimiter starts, in order, overlapping ones included.
    const std::vector<std::size_t>& opens() const { return opens_.at; }
    // The first place at or after from where the close delimiter starts.
    std::size_t closeFrom(std::size_t from) { return closes_.from(from); }
    // The first line break ("\n" or "\r") at or after from.
    std::size_t lineBreakFrom(std::size_t from) { return lineBreaks_.from(from); }
    // The first "/", "#" or "^" at or after from: what no tag name holds.
    std::size_t nameStopFrom(std::size_t from) { return nameStops_.from(from); }
    // Where the run of blanks (space, tab, line feed, vertical tab, form feed, carriage return) that starts
    // at from ends.
    std::size_t blanksEnd(std::size_t from);
    // The closing tag of the section name text[nameStart, nameEnd) (the open delimiter, "/", that name and
    // the close delimiter): the first that starts at or after from, or the last that starts before it.
    std::size_t closingTagFrom(std::size_t nameStart, std::size_t nameEnd, std::size_t from);
    std::size_t closingTagBefore(std::size_t nameStart, std::size_t nameEnd, std::size_t before);

private:
    // Sorted places, looked up in about the order in which a left-to-right scan asks for them.
    struct Places {
        std::vector<std::size_t> at;
        std::size_t next = 0;
        // The first place at or after position.
        std::size_t from(std::size_t position);
    };

    std::uint64_t hashOf(std::size_t start, std::size_t end) const;
    bool isClosingTag(std::size_t place, std::size_t nameStart, std::size_t nameEnd) const;
    // Indexes the closing tags by the hash of their names, on first use.
    Places& closingTagsOf(std::size_t nameStart, std::size_t nameEnd);

    std::string_view text_;
    std::string_view open_;
    std::string_view close_;
    Places opens_;
    Places closes_;
    Places lineBreaks_;
    Places nameStops_;
    // The last run of blanks measured.
    std::size_t blanksFrom_ = NONE;
    std::size_t blanksTo_ = NONE;
    // Polynomial hashes of every prefix of the text, and the powers of their base.
    std::vector<std::uint64_t> prefixHashes_;
    std::vector<std::uint64_t> powers_;
    bool closingTagsIndexed_ = false;
    std::unordered_map<std::uint64_t, Places> closingTags_;
};

}  // namespace zorvi::util
