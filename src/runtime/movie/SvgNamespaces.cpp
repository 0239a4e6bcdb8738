/*
 * Decides by namespace what counts as SVG, looking up the declaration in force for a name's prefix
 * rather than trusting the prefix itself.
 */
#include "runtime/movie/SvgNamespaces.h"

#include <string>

namespace runtime {

namespace {

std::string_view prefixOf(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? std::string_view{} : name.substr(0, colon);
}

}  // namespace

bool SvgNamespaces::isSvgElement(const pugi::xml_node& element) {
    return element.type() == pugi::node_element && resolve(element, prefixOf(element.name())) == SVG;
}

bool SvgNamespaces::isForeignAttribute(const pugi::xml_node& element, const pugi::xml_attribute& attribute) {
    const std::string_view name = attribute.name();
    if (name == "xmlns" || name.starts_with("xmlns:")) return true;
    const std::string_view prefix = prefixOf(name);
    // In XML an attribute without a prefix has no namespace, whatever the default one is, and xml
    // is bound without a declaration.
    if (prefix.empty() || prefix == "xml") return false;
    return resolve(element, prefix) != XLINK;
}

// Climbs from the element through its ancestors, so the nearest declaration wins. An undeclared
// prefix gives an empty view, which matches neither constant.
std::string_view SvgNamespaces::resolve(const pugi::xml_node& element, std::string_view prefix) {
    const std::string declaration = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    for (pugi::xml_node node = element; node && node.type() == pugi::node_element; node = node.parent()) {
        const pugi::xml_attribute bound = node.attribute(declaration.c_str());
        if (bound) return bound.value();
    }
    return {};
}

}  // namespace runtime
