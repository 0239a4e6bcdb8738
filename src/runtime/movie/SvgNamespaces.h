// Which elements and attributes of a movie file are SVG's: those of other namespaces (an editor's own)
// do not count.
//
// Runtime-internal: the movie reader and the art writer use it.
#pragma once

#include <pugixml.hpp>

#include <string_view>

namespace runtime {

class SvgNamespaces {
public:
    static constexpr std::string_view SVG = "http://www.w3.org/2000/svg";
    static constexpr std::string_view XLINK = "http://www.w3.org/1999/xlink";

    // The element's name resolves to the SVG namespace.
    static bool isSvgElement(const pugi::xml_node& element);
    // Namespace declarations and attributes of namespaces other than none, xlink and xml.
    static bool isForeignAttribute(const pugi::xml_node& element, const pugi::xml_attribute& attribute);

private:
    // The namespace bound to prefix (empty: the default one) where element stands.
    static std::string_view resolve(const pugi::xml_node& element, std::string_view prefix);
};

}  // namespace runtime
