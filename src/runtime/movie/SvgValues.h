// Reading SVG attribute values: numbers and number lists, lengths, transform lists, references and the
// presentation properties that an element sets by attribute or in its style attribute.
//
// Runtime-internal: the movie reader and the art geometry use it.
#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Matrix.h"

namespace runtime {

class SvgValues {
public:
    // The text without XML blanks (space, tab, line feed, carriage return) at either end.
    static std::string_view trimmed(std::string_view text);
    // A number at the start of text, after blanks; none when there is none.
    static std::optional<double> number(std::string_view text);
    // The whole text, blanks at either end aside, as one finite number; none when anything else is there.
    static std::optional<double> wholeNumber(std::string_view text);
    // Every number of a list separated by blanks or commas, up to the first that does not read.
    static std::vector<double> numbers(std::string_view text);
    // A length in user units: a plain number or one with "px" right after it; other units, percentages and
    // anything else give none.
    static std::optional<double> length(std::string_view text);
    // The attribute's length, or fallback when it is absent or does not read.
    static double lengthAttribute(const pugi::xml_node& element, const char* name, double fallback = 0);
    // A transform list; none when any part of it does not read (an unknown name, a number, a missing
    // parenthesis). An empty text is identity.
    static std::optional<Matrix> transform(std::string_view text);
    // The matrix of the element's own transform attribute; identity when it has none. The movie reader
    // refuses a file with a transform that does not read, so what is loaded always reads.
    static Matrix transformOf(const pugi::xml_node& element);

    // The id that "#id", "url(#id)" or "url('#id')" names; empty for anything else.
    static std::string_view reference(std::string_view text);
    // href, or xlink:href.
    static std::string_view href(const pugi::xml_node& element);
    // Whether the space-separated class list holds the token exactly.
    static bool hasClass(const pugi::xml_node& element, std::string_view token);

    // The property set on the element itself: its style attribute wins over the attribute of that name.
    static std::optional<std::string_view> presentation(const pugi::xml_node& element, std::string_view property);

    // The element's name without a namespace prefix.
    static std::string_view localName(const pugi::xml_node& element);
};

}  // namespace runtime
