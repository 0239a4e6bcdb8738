#include "runtime/data/XmlReader.h"

#include <pugixml.hpp>

#include "runtime/core/Errors.h"

namespace runtime {

XmlElement XmlReader::readDocument(std::string_view text, std::string_view sourceName) {
    auto document = std::make_shared<pugi::xml_document>();
    // The declaration is kept only to be seen and refused; its content is never read.
    const pugi::xml_parse_result parsed =
        document->load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    const std::string source(sourceName);
    if (!parsed) {
        throw FormatError(source + ": not well-formed XML at byte " + std::to_string(parsed.offset) + ": " +
                          parsed.description() + ".");
    }
    // The parser itself refuses a text without an element.
    pugi::xml_node root;
    for (pugi::xml_node node = document->first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_doctype) throw FormatError(source + ": a document type declaration is not read.");
        if (node.type() != pugi::node_element) continue;
        if (root) throw FormatError(source + ": more than one root element.");
        root = node;
    }
    const void* rootNode = root.internal_object();
    return XmlElement(std::move(document), rootNode);
}

}  // namespace runtime
