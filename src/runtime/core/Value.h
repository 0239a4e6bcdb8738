// The untyped slot of the system: none, Boolean, int, uint, Number, text, list, record, bytes or an object.
//
// Lists, records and bytes are held by reference, as the platform's arrays and objects are:
// copying a Value shares the container; deepCopy makes an independent one.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/core/ByteArray.h"
#include "runtime/core/Object.h"

namespace runtime {

class Value;
class ValueRecord;
using ValueList = std::vector<Value>;
using ListPtr = std::shared_ptr<ValueList>;
using RecordPtr = std::shared_ptr<ValueRecord>;

enum class ValueKind { None, Boolean, Int, UInt, Number, Text, List, Record, Bytes, Object };

class Value {
public:
    Value() noexcept = default;
    Value(std::nullptr_t) noexcept {}
    Value(bool value) : data_(value) {}
    Value(int value) : data_(std::int32_t{value}) {}
    Value(unsigned value) : data_(std::uint32_t{value}) {}
    // Wider integers are Int or UInt when they fit, otherwise Number.
    Value(long value);
    Value(long long value);
    Value(unsigned long value);
    Value(unsigned long long value);
    Value(double value) : data_(value) {}
    Value(float value) : data_(double{value}) {}
    Value(const char* text) : data_(std::string(text)) {}
    Value(std::string text) : data_(std::move(text)) {}
    Value(std::string_view text) : data_(std::string(text)) {}
    Value(ListPtr list);
    Value(RecordPtr record);
    Value(ByteArrayPtr bytes);
    template <class T>
        requires std::derived_from<T, Object> && (!std::same_as<T, ByteArray>)
    Value(std::shared_ptr<T> object) {
        if (object) data_ = ObjectPtr(std::move(object));
    }

    static Value newList(std::initializer_list<Value> elements = {});
    static Value newRecord(std::initializer_list<std::pair<std::string, Value>> entries = {});

    ValueKind kind() const { return static_cast<ValueKind>(data_.index()); }
    bool isNone() const { return kind() == ValueKind::None; }
    bool isBoolean() const { return kind() == ValueKind::Boolean; }
    bool isInt() const { return kind() == ValueKind::Int; }
    bool isUInt() const { return kind() == ValueKind::UInt; }
    bool isNumber() const { return kind() == ValueKind::Number; }
    // Int, UInt or Number.
    bool isNumeric() const;
    // A numeric value without fraction, finite.
    bool isWholeNumber() const;
    bool isText() const { return kind() == ValueKind::Text; }
    bool isList() const { return kind() == ValueKind::List; }
    bool isRecord() const { return kind() == ValueKind::Record; }
    bool isBytes() const { return kind() == ValueKind::Bytes; }
    bool isObject() const { return kind() == ValueKind::Object; }

    // Exact access; a StateError when the value is of another kind.
    bool boolean() const;
    std::int32_t int32() const;
    std::uint32_t uint32() const;
    // Any numeric kind as a real.
    double number() const;
    const std::string& text() const;
    const ListPtr& list() const;
    const RecordPtr& record() const;
    const ByteArrayPtr& bytes() const;
    const ObjectPtr& object() const;
    // The object cast to T; null when the value holds no object or one of another class.
    template <class T>
    std::shared_ptr<T> objectAs() const {
        if (!isObject()) return nullptr;
        return std::dynamic_pointer_cast<T>(std::get<ObjectPtr>(data_));
    }

    // Conversions as the platform performs them.
    // false for none, false, 0, NaN and the empty text; true otherwise (also for the text "false").
    bool toBoolean() const;
    // none and false 0, true 1, texts parsed (NaN when no number), containers and objects NaN.
    double toNumber() const;
    // toNumber cut towards zero and wrapped to 32 bits; NaN and infinities give 0.
    std::int32_t toInt32() const;
    std::uint32_t toUInt32() const;
    // "null" for none, "true"/"false", numbers in shortest decimal form, lists joined by commas.
    std::string toText() const;

    // Numeric kinds compare by value, containers by content (records by key set), objects by identity.
    friend bool operator==(const Value& left, const Value& right);
    Value deepCopy() const;
    // A JSON-like form for diagnostics.
    std::string debugString() const;

    // Number to text as the platform prints it: "NaN", "Infinity", "1e+21", "0.000001", "1.5e-7".
    static std::string numberToText(double number);
    // Text to number as the platform reads it: blanks trimmed, "" is 0, "0x1F" hexadecimal, otherwise NaN.
    static double textToNumber(std::string_view text);

private:
    std::variant<std::monostate, bool, std::int32_t, std::uint32_t, double, std::string, ListPtr, RecordPtr,
                 ByteArrayPtr, ObjectPtr>
        data_;
};

// A record: text keys in insertion order, each with a value. Large records keep an index of their keys,
// so that filling one from outside bytes stays linear.
class ValueRecord {
public:
    using Entry = std::pair<std::string, Value>;

    ValueRecord() = default;
    ValueRecord(std::initializer_list<Entry> entries);

    bool has(std::string_view key) const { return find(key) != nullptr; }
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    // The value under key, none when missing.
    Value get(std::string_view key) const;
    // Replaces the value of an existing key in place, or appends the key.
    void set(std::string key, Value value);
    bool erase(std::string_view key);

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    std::vector<std::string> keys() const;
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

private:
    static constexpr std::size_t INDEXED_FROM = 16;

    void rebuildIndex();

    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

void PrintTo(const Value& value, std::ostream* stream);
std::ostream& operator<<(std::ostream& stream, const Value& value);

}  // namespace runtime
