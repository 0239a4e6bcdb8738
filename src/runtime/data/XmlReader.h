// Reads XML text from outside (a downloaded feed) into elements.
//
// Only the document itself is read: a document type declaration is refused rather than read, so no
// entity is ever defined or expanded; the five predefined entities and character references are.
#pragma once

#include <string_view>

#include "runtime/data/XmlElement.h"

namespace runtime {

class XmlReader {
public:
    // The root element. A FormatError naming sourceName for text that is not one well-formed element,
    // or that declares a document type.
    static XmlElement readDocument(std::string_view text, std::string_view sourceName);
};

}  // namespace runtime
