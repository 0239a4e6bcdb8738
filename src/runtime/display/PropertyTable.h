// Display properties by name: each class declares its own in one table, and a look-up walks from the
// object's class up through its bases.
//
// The table is declared inside the class, one line per property (the property's getter and setter):
//
//     class InteractiveObject : public DisplayObject {
//         ...
//         RUNTIME_DISPLAY_PROPERTIES(InteractiveObject, DisplayObject,
//                                    RUNTIME_PROPERTY(mouseEnabled, setMouseEnabled),
//                                    RUNTIME_PROPERTY(buttonMode, setButtonMode))
//     };
//
// The name of a property is the name of its getter; RUNTIME_READ_ONLY_PROPERTY(currentFrame) has no
// setter, and writing it is refused. The kind follows the getter's C++ type: double or int (numeric),
// bool (Boolean) or std::string (text); a value written by name is converted as the platform converts
// (toNumber, toInt32, toBoolean, toText). Checked at compile time: the kind, that every setter is spelled
// "set" followed by the name with a capital, that no name is declared twice in one table, and that the
// class and base named are the class declaring the table and one of its bases. A class may declare a
// name its base has; the nearest class's entry wins. The declaration leaves the class in a public section.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "runtime/core/Value.h"

namespace runtime {

class DisplayObject;

class PropertyTable {
public:
    struct Entry {
        std::string_view name;
        // Empty for a property that can only be read.
        std::string_view setterName;
        // A real number, and so something a tween can move.
        bool isNumber;
        Value (*get)(const DisplayObject& object);
        void (*set)(DisplayObject& object, const Value& value);
    };

    // How a getter's C++ type reads into a Value and back; only the kinds below are display properties.
    template <class T>
    struct Kind {
        static_assert(sizeof(T) == 0, "a display property is a double, an int, a bool or a std::string");
    };

    constexpr PropertyTable(const PropertyTable* base, std::span<const Entry> entries) : base_(base), entries_(entries) {}

    // The entry of this class or the nearest base that declares the name; null when none does.
    const Entry* find(std::string_view name) const;

    // The checks of a table's declaration.
    static constexpr bool settersSpellNames(std::span<const Entry> entries) {
        for (const Entry& entry : entries) {
            if (!entry.setterName.empty() && !isSetterName(entry.setterName, entry.name)) return false;
        }
        return true;
    }
    static constexpr bool namesAreDistinct(std::span<const Entry> entries) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            for (std::size_t j = i + 1; j < entries.size(); ++j) {
                if (entries[i].name == entries[j].name) return false;
            }
        }
        return true;
    }
    // The table of Base, or none for void.
    template <class Base>
    static const PropertyTable* tableOf() {
        if constexpr (std::is_void_v<Base>) return nullptr;
        else return &Base::declaredProperties();
    }

private:
    // Whether setter is "set" followed by name with its first letter capital.
    static constexpr bool isSetterName(std::string_view setter, std::string_view name) {
        if (name.empty() || setter.size() != name.size() + 3 || setter.substr(0, 3) != "set") return false;
        const char first = name[0] >= 'a' && name[0] <= 'z' ? static_cast<char>(name[0] - 'a' + 'A') : name[0];
        return setter[3] == first && setter.substr(4) == name.substr(1);
    }

    const PropertyTable* base_;
    std::span<const Entry> entries_;
};

template <>
struct PropertyTable::Kind<double> {
    static constexpr bool IS_NUMBER = true;
    static Value toValue(double value) { return Value(value); }
    static double fromValue(const Value& value) { return value.toNumber(); }
};

template <>
struct PropertyTable::Kind<int> {
    static constexpr bool IS_NUMBER = false;
    static Value toValue(int value) { return Value(value); }
    static int fromValue(const Value& value) { return value.toInt32(); }
};

template <>
struct PropertyTable::Kind<bool> {
    static constexpr bool IS_NUMBER = false;
    static Value toValue(bool value) { return Value(value); }
    static bool fromValue(const Value& value) { return value.toBoolean(); }
};

template <>
struct PropertyTable::Kind<std::string> {
    static constexpr bool IS_NUMBER = false;
    static Value toValue(const std::string& value) { return Value(value); }
    static std::string fromValue(const Value& value) { return value.toText(); }
};

}  // namespace runtime

// The kind of the getter of Self named getter.
#define RUNTIME_PROPERTY_KIND(getter) \
    ::runtime::PropertyTable::Kind<std::remove_cvref_t<decltype(std::declval<const Self&>().getter())>>

#define RUNTIME_PROPERTY_GETTER(getter)                                                        \
    [](const ::runtime::DisplayObject& object) -> ::runtime::Value {                           \
        return RUNTIME_PROPERTY_KIND(getter)::toValue(static_cast<const Self&>(object).getter()); \
    }

// One property of the table being declared (Self is the declaring class).
#define RUNTIME_PROPERTY(getter, setter)                                                                     \
    ::runtime::PropertyTable::Entry {                                                                         \
        #getter, #setter, RUNTIME_PROPERTY_KIND(getter)::IS_NUMBER, RUNTIME_PROPERTY_GETTER(getter),         \
            [](::runtime::DisplayObject& object, const ::runtime::Value& value) {                            \
                static_cast<Self&>(object).setter(RUNTIME_PROPERTY_KIND(getter)::fromValue(value));          \
            }                                                                                                 \
    }

#define RUNTIME_READ_ONLY_PROPERTY(getter)                                                                 \
    ::runtime::PropertyTable::Entry {                                                                       \
        #getter, "", RUNTIME_PROPERTY_KIND(getter)::IS_NUMBER, RUNTIME_PROPERTY_GETTER(getter), nullptr     \
    }

// The static table of Class; the root of the tables (DisplayObject) names void as its base.
#define RUNTIME_PROPERTY_TABLE(Class, Base, ...)                                                             \
    static const ::runtime::PropertyTable& declaredProperties() {                                            \
        using Self = Class;                                                                                  \
        static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, Class>, #Base " is no base of " #Class); \
        static constexpr ::runtime::PropertyTable::Entry ENTRIES[] = {__VA_ARGS__};                          \
        static_assert(::runtime::PropertyTable::settersSpellNames(ENTRIES),                                  \
                      "a setter of " #Class " is not spelled set followed by its property's name");         \
        static_assert(::runtime::PropertyTable::namesAreDistinct(ENTRIES),                                   \
                      "a property of " #Class " is declared twice");                                         \
        static const ::runtime::PropertyTable table(::runtime::PropertyTable::tableOf<Base>(), ENTRIES);      \
        return table;                                                                                        \
    }

// Declares the properties of Class, a display object class below the root, and makes them its own.
#define RUNTIME_DISPLAY_PROPERTIES(Class, Base, ...)                                                         \
public:                                                                                                      \
    RUNTIME_PROPERTY_TABLE(Class, Base, __VA_ARGS__)                                                         \
    const ::runtime::PropertyTable& properties() const override {                                            \
        static_assert(std::is_same_v<Class, std::remove_cvref_t<decltype(*this)>>,                           \
                      #Class " declares the properties of another class");                                   \
        return declaredProperties();                                                                         \
    }
