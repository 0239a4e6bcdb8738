// The state-class pattern: a class's attributes are written once, as a list, and everything else comes
// from that list.
//
// A state class X is a generated base XAttributes holding the saved attributes and a hand-written X
// deriving from it with behaviour and run-time references. (The base takes a suffix rather than a
// leading underscore: an underscore followed by a capital is reserved in C++.)
//
//     // ItemAttributes.h (the lines of the #define end in backslashes)
//     #define ZORVI_ITEM_ATTRIBUTES(ATTRIBUTE)
//         ATTRIBUTE(NAME, name, std::optional<std::string>, "String", )
//         ATTRIBUTE(QUANTITY, quantity, std::int32_t, "int", 1)
//     TAVIK_STATE_CLASS(ItemAttributes, ZORVI_ITEM_ATTRIBUTES)
//     class Item : public ItemAttributes { ...behaviour... };
//
// and, so that a load can make it, TypeRegistry::add<Item>("zorvi.model.Item") before loading.
//
// Each entry is ATTRIBUTE(CONSTANT, name, C++ type, type string, default), in registration order. The
// C++ type follows the type string (Tavik/AttributeTraits.h); CONSTANT must spell the name in upper
// snake case (an underscore before every capital that follows a small letter or a digit), which is
// checked at compile time, as is the type string against the C++ type. An empty default leaves the
// attribute unset (none, NaN, 0, false), except that an "Array" gets a new empty list of its own, a
// "ManagedObjectId" the shared UNDEFINED and a "ManagedArray" a new empty list; for a "ManagedArray"
// the default is the element type string ("zorvi.model.Item").
//
// The generated class has, per attribute:
//   - the constant ATTRIBUTE_<CONSTANT> holding the name;
//   - the private field name_;
//   - the getter name(), returning scalars by value and the rest by const reference;
//   - the evented setter name(value): stores the value, then sends a ManagedObjectEvent typed by the name
//     with the old and the new value, on every call, also when the value is unchanged;
//   - the event-free setter nameDirectUnsafe(value).
// and the lists ATTRIBUTES and ATTRIBUTE_TYPES, a constructor that registers them and then stores the
// defaults without events, access by name (getAttribute, setAttribute through the evented setter), and
// className giving X (so that an Item's text form is "[object Item]"); the base must be named XAttributes.
// None of the accessors is virtual, so a subclass cannot override them. The class of a class-typed
// attribute must be complete (its header included): attributes hold children, never parents, so these
// includes point down the tree.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Tavik/AttributeTraits.h"
#include "Tavik/ManagedObject.h"

namespace Tavik {

// Whether constant spells name in upper snake case.
constexpr bool isAttributeConstantName(std::string_view constant, std::string_view name) {
    auto isSmall = [](char c) { return c >= 'a' && c <= 'z'; };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t next = 0;
    auto expect = [&](char c) { return next < constant.size() && constant[next++] == c; };
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        const bool capital = c >= 'A' && c <= 'Z';
        if (capital && i > 0 && (isSmall(name[i - 1]) || isDigit(name[i - 1])) && !expect('_')) return false;
        if (!expect(isSmall(c) ? static_cast<char>(c - 'a' + 'A') : c)) return false;
    }
    return next == constant.size();
}

// The generated base of X is named XAttributes.
constexpr std::string_view STATE_BASE_SUFFIX = "Attributes";
constexpr bool isStateBaseName(std::string_view base) {
    return base.size() > STATE_BASE_SUFFIX.size() && base.ends_with(STATE_BASE_SUFFIX);
}
// The name of the hand-written class of a generated base: "Item" for "ItemAttributes".
constexpr std::string_view stateClassName(std::string_view base) {
    return base.substr(0, base.size() - STATE_BASE_SUFFIX.size());
}

}  // namespace Tavik

#define TAVIK_STATE_ATTRIBUTE_CONSTANT(CONSTANT, name, Type, typeString, ...)                          \
    static_assert(::Tavik::isAttributeConstantName(#CONSTANT, #name),                                  \
                  "ATTRIBUTE_" #CONSTANT " does not spell the attribute name " #name);                  \
    static_assert(::Tavik::AttributeTraits<Type>::accepts(typeString),                                 \
                  "the C++ type of " #name " does not fit its type string " typeString);               \
    static inline const std::string ATTRIBUTE_##CONSTANT = #name;

#define TAVIK_STATE_ATTRIBUTE_NAME(CONSTANT, name, Type, typeString, ...) #name,
#define TAVIK_STATE_ATTRIBUTE_TYPE(CONSTANT, name, Type, typeString, ...) typeString,

#define TAVIK_STATE_ATTRIBUTE_ACCESSORS(CONSTANT, name, Type, typeString, ...)                \
    typename ::Tavik::AttributeTraits<Type>::Get name() const { return name##_; }             \
    void name(Type value) {                                                                    \
        ::runtime::Value oldValue = ::Tavik::AttributeTraits<Type>::toValue(name##_);          \
        name##_ = std::move(value);                                                            \
        dispatchChangeEvent(ATTRIBUTE_##CONSTANT, std::move(oldValue),                         \
                            ::Tavik::AttributeTraits<Type>::toValue(name##_));                 \
    }                                                                                          \
    void name##DirectUnsafe(Type value) { name##_ = std::move(value); }

#define TAVIK_STATE_ATTRIBUTE_DEFAULT(CONSTANT, name, Type, typeString, ...) \
    name##_ = ::Tavik::AttributeTraits<Type>::initial(__VA_ARGS__);

#define TAVIK_STATE_ATTRIBUTE_READ(CONSTANT, name, Type, typeString, ...) \
    if (attributeName == ATTRIBUTE_##CONSTANT) {                          \
        value = ::Tavik::AttributeTraits<Type>::toValue(name##_);         \
        return true;                                                      \
    }

#define TAVIK_STATE_ATTRIBUTE_WRITE(CONSTANT, name, Type, typeString, ...)           \
    if (attributeName == ATTRIBUTE_##CONSTANT) {                                     \
        this->name(::Tavik::AttributeTraits<Type>::fromValue(value, attributeName)); \
        return true;                                                                 \
    }

#define TAVIK_STATE_ATTRIBUTE_FIELD(CONSTANT, name, Type, typeString, ...) Type name##_;

#define TAVIK_STATE_CLASS(ClassName, ATTRIBUTE_LIST)                                                           \
    class ClassName : public ::Tavik::ManagedObject {                                                          \
        static_assert(::Tavik::isStateBaseName(#ClassName), #ClassName " is not named X followed by Attributes"); \
                                                                                                               \
    public:                                                                                                    \
        ATTRIBUTE_LIST(TAVIK_STATE_ATTRIBUTE_CONSTANT)                                                         \
        static inline const std::vector<std::string> ATTRIBUTES{ATTRIBUTE_LIST(TAVIK_STATE_ATTRIBUTE_NAME)};   \
        static inline const std::vector<std::string> ATTRIBUTE_TYPES{ATTRIBUTE_LIST(TAVIK_STATE_ATTRIBUTE_TYPE)}; \
                                                                                                               \
        ClassName() {                                                                                          \
            registerAttributes(ATTRIBUTES, ATTRIBUTE_TYPES);                                                   \
            ATTRIBUTE_LIST(TAVIK_STATE_ATTRIBUTE_DEFAULT)                                                      \
        }                                                                                                      \
        ATTRIBUTE_LIST(TAVIK_STATE_ATTRIBUTE_ACCESSORS)                                                        \
                                                                                                               \
        std::string className() const override { return std::string(::Tavik::stateClassName(#ClassName)); }    \
                                                                                                               \
    protected:                                                                                                 \
        bool readAttribute(std::string_view attributeName, ::runtime::Value& value) const override {           \
            ATTRIBUTE_LIST(TAVIK_STATE_ATTRIBUTE_READ)                                                         \
            return ::Tavik::ManagedObject::readAttribute(attributeName, value);                                \
        }                                                                                                      \
        bool writeAttribute(std::string_view attributeName, const ::runtime::Value& value) override {          \
            ATTRIBUTE_LIST(TAVIK_STATE_ATTRIBUTE_WRITE)                                                        \
            return ::Tavik::ManagedObject::writeAttribute(attributeName, value);                               \
        }                                                                                                      \
                                                                                                               \
    private:                                                                                                   \
        ATTRIBUTE_LIST(TAVIK_STATE_ATTRIBUTE_FIELD)                                                            \
    };
