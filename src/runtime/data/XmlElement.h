// One element of a document that XmlReader read: its name, its text and its child elements. Each element
// keeps the whole document alive, so that elements can be kept apart from the reader.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class XmlElement {
public:
    std::string name() const;
    // The first run of text or CDATA directly inside the element, character references resolved; "" when
    // there is none.
    std::string text() const;
    // The child elements of that name (exactly: "ns:Game" is not "Game"), in document order.
    std::vector<XmlElement> children(std::string_view name) const;
    // The first child element of that name.
    std::optional<XmlElement> child(std::string_view name) const;

private:
    friend class XmlReader;
    XmlElement(std::shared_ptr<const void> document, const void* node) : document_(std::move(document)), node_(node) {}

    std::shared_ptr<const void> document_;
    const void* node_;
};

}  // namespace runtime
