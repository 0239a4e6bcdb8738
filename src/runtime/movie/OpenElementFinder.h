// Finds, in a text that the XML parser refused, the element to blame for the fault: the tag that the
// parser broke off in, or else the innermost element left open where it stopped. So an unclosed
// <symbol> is blamed at its own start tag, not at the last tag read before the parser noticed.
//
// Runtime-internal: the movie reader uses it. It reads only the markup that comes before the fault.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace runtime {

class OpenElementFinder {
public:
    struct Found {
        enum class Kind {
            // Its start tag was read, its end tag never came.
            LeftOpen,
            // The fault lies in its start tag, or in its end tag.
            BrokenTag,
            // An end tag that closes nothing.
            StrayEndTag,
        };
        Kind kind = Kind::LeftOpen;
        // Where its start tag (for a stray end tag, the end tag) begins: the "<".
        std::size_t offset = 0;
        std::string_view name;
    };

    // The element to blame for a fault that the parser met at stop; none when the fault lies outside
    // every element (an empty text, markup before the root left unfinished).
    static std::optional<Found> find(std::string_view text, std::size_t stop);
};

}  // namespace runtime
