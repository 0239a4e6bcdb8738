/*
 * Answers queries on a parsed XML tree by walking pugixml nodes, and gives each element it returns
 * a share of the document that owns those nodes.
 */
#include "runtime/data/XmlElement.h"

#include <pugixml.hpp>

namespace runtime {

namespace {

// The header stores nodes as untyped pointers; pugixml's handle wants a mutable one, hence the
// const_cast, though the callers here only read.
pugi::xml_node asNode(const void* node) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(node)));
}

}  // namespace

std::string XmlElement::name() const { return asNode(node_).name(); }

std::string XmlElement::text() const { return asNode(node_).text().get(); }

std::vector<XmlElement> XmlElement::children(std::string_view name) const {
    std::vector<XmlElement> found;
    for (pugi::xml_node child = asNode(node_).first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && name == child.name()) found.push_back(XmlElement(document_, child.internal_object()));
    }
    return found;
}

std::optional<XmlElement> XmlElement::child(std::string_view name) const {
    for (pugi::xml_node child = asNode(node_).first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && name == child.name()) return XmlElement(document_, child.internal_object());
    }
    return std::nullopt;
}

}  // namespace runtime
