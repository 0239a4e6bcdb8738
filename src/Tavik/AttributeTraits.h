// How each C++ type of a state-class attribute maps to its type strings, its unset value and Value.
//
//   "Number" double (unset NaN)            "int" std::int32_t (0)          "uint" std::uint32_t (0)
//   "Boolean" bool (false)                 "String" std::optional<std::string> (none)
//   "Array" runtime::ListPtr (a new empty list of its own)                 "Dictionary" runtime::RecordPtr (none)
//   "*" runtime::Value (none)              "ManagedObjectId" ManagedObjectIdPtr (UNDEFINED)
//   "ManagedArray" ManagedArrayPtr (a new empty list; the default names its childType)
//   "ManagedValue", "ManagedPoint", "ManagedMap" and every other type string: std::shared_ptr to the class (none)
//
// Assigning a Value by name converts scalars as the platform does (toNumber, toInt32, toBoolean, toText);
// a container or object of the wrong kind is refused with an ArgumentError.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Tavik/ManagedArray.h"
#include "Tavik/ManagedObjectId.h"
#include "runtime/core/Value.h"

namespace Tavik {

class ManagedValue;
class ManagedPoint;
class ManagedMap;

[[noreturn]] void refuseAttributeValue(std::string_view attribute, const runtime::Value& value);

// Whether a type string names one of the framework's own types, as opposed to a state class.
constexpr bool isFrameworkTypeString(std::string_view type) {
    for (std::string_view reserved : {"Number", "int", "uint", "Boolean", "String", "Array", "Dictionary", "*",
                                      "ManagedObjectId", "ManagedValue", "ManagedPoint", "ManagedArray", "ManagedMap"}) {
        if (type == reserved) return true;
    }
    return false;
}

template <class T>
struct AttributeTraits;

// The shared part of the scalar and container types: Value in, Value out, one type string.
template <class T, const char* TypeString>
struct PlainAttributeTraits {
    using Get = std::conditional_t<std::is_arithmetic_v<T>, T, const T&>;
    static constexpr bool accepts(std::string_view type) { return type == TypeString; }
    static T initial() { return T{}; }
    static T initial(T value) { return value; }
    static runtime::Value toValue(const T& value) { return runtime::Value(value); }
};

inline constexpr char NUMBER_TYPE[] = "Number";
inline constexpr char INT_TYPE[] = "int";
inline constexpr char UINT_TYPE[] = "uint";
inline constexpr char BOOLEAN_TYPE[] = "Boolean";
inline constexpr char STRING_TYPE[] = "String";
inline constexpr char ARRAY_TYPE[] = "Array";
inline constexpr char DICTIONARY_TYPE[] = "Dictionary";
inline constexpr char ANY_TYPE[] = "*";

template <>
struct AttributeTraits<double> : PlainAttributeTraits<double, NUMBER_TYPE> {
    using PlainAttributeTraits::initial;
    static double initial() { return std::numeric_limits<double>::quiet_NaN(); }
    static double fromValue(const runtime::Value& value, std::string_view) { return value.toNumber(); }
};

template <>
struct AttributeTraits<std::int32_t> : PlainAttributeTraits<std::int32_t, INT_TYPE> {
    static std::int32_t fromValue(const runtime::Value& value, std::string_view) { return value.toInt32(); }
};

template <>
struct AttributeTraits<std::uint32_t> : PlainAttributeTraits<std::uint32_t, UINT_TYPE> {
    static std::uint32_t fromValue(const runtime::Value& value, std::string_view) { return value.toUInt32(); }
};

template <>
struct AttributeTraits<bool> : PlainAttributeTraits<bool, BOOLEAN_TYPE> {
    static bool fromValue(const runtime::Value& value, std::string_view) { return value.toBoolean(); }
};

template <>
struct AttributeTraits<std::optional<std::string>> : PlainAttributeTraits<std::optional<std::string>, STRING_TYPE> {
    using PlainAttributeTraits::initial;
    static std::optional<std::string> initial(const char* text) { return std::string(text); }
    static runtime::Value toValue(const std::optional<std::string>& text) {
        return text ? runtime::Value(*text) : runtime::Value();
    }
    static std::optional<std::string> fromValue(const runtime::Value& value, std::string_view) {
        if (value.isNone()) return std::nullopt;
        return value.toText();
    }
};

template <>
struct AttributeTraits<runtime::ListPtr> : PlainAttributeTraits<runtime::ListPtr, ARRAY_TYPE> {
    static runtime::ListPtr initial() { return std::make_shared<runtime::ValueList>(); }
    static runtime::ListPtr fromValue(const runtime::Value& value, std::string_view attribute) {
        if (value.isNone()) return nullptr;
        if (!value.isList()) refuseAttributeValue(attribute, value);
        return value.list();
    }
};

template <>
struct AttributeTraits<runtime::RecordPtr> : PlainAttributeTraits<runtime::RecordPtr, DICTIONARY_TYPE> {
    static runtime::RecordPtr fromValue(const runtime::Value& value, std::string_view attribute) {
        if (value.isNone()) return nullptr;
        if (!value.isRecord()) refuseAttributeValue(attribute, value);
        return value.record();
    }
};

template <>
struct AttributeTraits<runtime::Value> : PlainAttributeTraits<runtime::Value, ANY_TYPE> {
    static runtime::Value fromValue(const runtime::Value& value, std::string_view) { return value; }
};

// Managed objects, lists, points and grids. The class may be incomplete where the attribute is declared;
// toValue and fromValue are used where it is complete.
template <class T>
struct AttributeTraits<std::shared_ptr<T>> {
    using Get = const std::shared_ptr<T>&;

    static constexpr bool accepts(std::string_view type) {
        if constexpr (std::is_same_v<T, ManagedObjectId>) return type == "ManagedObjectId";
        else if constexpr (std::is_same_v<T, ManagedValue>) return type == "ManagedValue";
        else if constexpr (std::is_same_v<T, ManagedPoint>) return type == "ManagedPoint";
        else if constexpr (std::is_same_v<T, ManagedArray>) return type == "ManagedArray";
        else if constexpr (std::is_same_v<T, ManagedMap>) return type == "ManagedMap";
        else return !isFrameworkTypeString(type);
    }
    static std::shared_ptr<T> initial() {
        if constexpr (std::is_same_v<T, ManagedObjectId>) return ManagedObjectId::UNDEFINED;
        else if constexpr (std::is_same_v<T, ManagedArray>) return std::make_shared<ManagedArray>();
        else return nullptr;
    }
    static std::shared_ptr<T> initial(const char* childType)
        requires std::is_same_v<T, ManagedArray>
    {
        auto array = std::make_shared<ManagedArray>();
        array->childType(childType);
        return array;
    }
    static runtime::Value toValue(const std::shared_ptr<T>& object) { return runtime::Value(object); }
    static std::shared_ptr<T> fromValue(const runtime::Value& value, std::string_view attribute) {
        if (value.isNone()) return nullptr;
        auto object = value.objectAs<T>();
        if (!object) refuseAttributeValue(attribute, value);
        return object;
    }
};

}  // namespace Tavik
