// Reads YAML text into Values: mappings as records (keys in document order), sequences as lists.
//
// A quoted or block scalar is text, whatever it looks like; an unquoted one is typed as YAML 1.2's core
// schema types it (null, Booleans, decimal, 0x and 0o integers, floats, .inf and .nan), else it is text.
// Aliases share the anchored list or record. Errors are FormatErrors naming the source, line and column.
#pragma once

#include <string_view>

#include "runtime/core/Value.h"

namespace runtime {

class YamlReader {
public:
    // The first document of the text; none when the text holds no document. sourceName (the asset's
    // or file's name) is quoted in error messages.
    static Value read(std::string_view text, std::string_view sourceName);
    // As read, for a document that must be a mapping.
    static RecordPtr readMapping(std::string_view text, std::string_view sourceName);
};

}  // namespace runtime
