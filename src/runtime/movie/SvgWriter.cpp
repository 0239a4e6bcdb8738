/*
 * Appends markup to one growing string, which text() hands out. element() walks a subtree depth
 * first: start tag, children in document order, end tag. Values and character data go through
 * escaped(), while names are written as given. A caller that uses open() directly has to pair it
 * with a close() of the same name, since no stack of open tags is kept.
 */
#include "runtime/movie/SvgWriter.h"

#include <algorithm>

#include "runtime/movie/SvgNamespaces.h"
#include "runtime/movie/SvgValues.h"

namespace runtime {

void SvgWriter::element(const pugi::xml_node& element, std::initializer_list<std::string_view> skipped) {
    // An element turned down here takes its whole subtree with it, including SVG elements inside.
    if (!SvgNamespaces::isSvgElement(element)) return;
    open(SvgValues::localName(element), element, skipped);
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_element) {
            // The skipped list is not passed down, so children keep attributes of those names.
            this->element(child);
        } else if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            // CDATA comes out as plain escaped text without its section marks: a<b becomes a&lt;b.
            escaped(child.value(), false);
        }
    }
    close(SvgValues::localName(element));
}

void SvgWriter::open(std::string_view name, const pugi::xml_node& element, std::initializer_list<std::string_view> skipped) {
    text_ += '<';
    text_ += name;
    for (const pugi::xml_attribute& each : element.attributes()) {
        const std::string_view attributeName = each.name();
        if (SvgNamespaces::isForeignAttribute(element, each)) continue;
        if (std::find(skipped.begin(), skipped.end(), attributeName) != skipped.end()) continue;
        attribute(attributeName, each.value());
    }
    text_ += '>';
}

void SvgWriter::open(std::string_view name, std::initializer_list<Attribute> attributes) {
    text_ += '<';
    text_ += name;
    for (const auto& [key, value] : attributes) attribute(key, value);
    text_ += '>';
}

void SvgWriter::close(std::string_view name) {
    text_ += "</";
    text_ += name;
    text_ += '>';
}

void SvgWriter::attribute(std::string_view name, std::string_view value) {
    text_ += ' ';
    text_ += name;
    text_ += "=\"";
    escaped(value, true);
    text_ += '"';
}

void SvgWriter::escaped(std::string_view value, bool inAttribute) {
    for (char character : value) {
        switch (character) {
        case '&':
            text_ += "&amp;";
            break;
        case '<':
            text_ += "&lt;";
            break;
        case '>':
            text_ += "&gt;";
            break;
        case '"':
            // Attribute values stand between double quotes, so a quote inside would end them
            // early; in text it can stay.
            if (inAttribute) {
                text_ += "&quot;";
                break;
            }
            [[fallthrough]];
        default:
            text_ += character;
        }
    }
}

}  // namespace runtime
