// Writes SVG text from elements of a movie document, for the rasteriser: SVG elements, attributes and
// text only, without what other namespaces (an editor's) or comments add.
//
// Runtime-internal.
#pragma once

#include <pugixml.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace runtime {

class SvgWriter {
public:
    using Attribute = std::pair<std::string_view, std::string>;

    // The element with everything it holds, leaving out its own attributes named in skipped.
    void element(const pugi::xml_node& element, std::initializer_list<std::string_view> skipped = {});
    // A start tag of the given name with the element's attributes, leaving out those named in skipped.
    void open(std::string_view name, const pugi::xml_node& element, std::initializer_list<std::string_view> skipped);
    void open(std::string_view name, std::initializer_list<Attribute> attributes);
    void close(std::string_view name);

    const std::string& text() const { return text_; }

private:
    void attribute(std::string_view name, std::string_view value);
    void escaped(std::string_view value, bool inAttribute);

    std::string text_;
};

}  // namespace runtime
