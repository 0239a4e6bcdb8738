// The writer of a key/value tree: values go into the record or list of the top frame of a stack.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/core/Value.h"

namespace Tavik {

class ISerializator {
public:
    virtual ~ISerializator() = default;

    // Each puts the value under name into the top frame: a record key, or in a list frame a decimal
    // position ("length" sets the list's length). No text is written as none.
    virtual void writeString(const std::string& name, const std::optional<std::string>& value) = 0;
    virtual void writeInt(const std::string& name, std::int32_t value) = 0;
    // Unsigned, so that every value a "uint" attribute can hold reads back as it was.
    virtual void writeUInt(const std::string& name, std::uint32_t value) = 0;
    virtual void writeNumber(const std::string& name, double value) = 0;
    virtual void writeBoolean(const std::string& name, bool value) = 0;
    virtual void writeDictionary(const std::string& name, const runtime::Value& value) = 0;
    virtual void writeArray(const std::string& name, const runtime::Value& value) = 0;

    // Opens a new record or list under name and makes it the top frame until the matching pop.
    virtual void pushObject(const std::string& name) = 0;
    virtual void popObject() = 0;
    virtual void pushArray(const std::string& name) = 0;
    virtual void popArray() = 0;
    virtual void pushMap(const std::string& name) = 0;
    virtual void popMap() = 0;

    // The written tree in the writer's own form (AMF3: the bytes).
    virtual runtime::Value serializeData() = 0;
};

}  // namespace Tavik
