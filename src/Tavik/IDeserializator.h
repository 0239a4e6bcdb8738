// The reader of a key/value tree: values come from the record or list of the top frame of a stack.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/core/Value.h"

namespace Tavik {

class IDeserializator {
public:
    virtual ~IDeserializator() = default;

    // True once deserializeData has given the reader its tree.
    virtual bool ready() const = 0;
    virtual void deserializeData(const runtime::Value& data) = 0;

    // Each takes the value under name (a record key, or in a list frame a decimal position) and gives it
    // when it is of the asked kind, otherwise none, 0 or false.
    virtual std::optional<std::string> readString(const std::string& name) const = 0;
    virtual std::int32_t readInt(const std::string& name) const = 0;
    virtual std::uint32_t readUInt(const std::string& name) const = 0;
    virtual double readNumber(const std::string& name) const = 0;
    virtual bool readBoolean(const std::string& name) const = 0;
    // The stored value itself, not a copy.
    virtual runtime::Value readDictionary(const std::string& name) const = 0;
    virtual runtime::Value readArray(const std::string& name) const = 0;

    virtual void pushObject(const std::string& name) = 0;
    virtual void popObject() = 0;
    virtual void pushArray(const std::string& name) = 0;
    virtual void popArray() = 0;
    virtual void pushMap(const std::string& name) = 0;
    virtual void popMap() = 0;

    // The length of the list of the top frame.
    virtual std::uint32_t getCurrentLength() const = 0;
    // Whether the top frame has the key (or position); a key holding none counts.
    virtual bool exists(const std::string& name) const = 0;
    // Empties the stack of frames.
    virtual void reset() = 0;
};

}  // namespace Tavik
