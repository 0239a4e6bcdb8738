/*
 * Builds, reads, converts, compares, copies and prints the variant behind a Value, and keeps the
 * ordered key table of records. The kind is the variant's index cast to ValueKind, so the
 * enumerators and the variant's alternatives must stay in the same order. Exact accessors throw on
 * another kind, while the conversions accept every kind and fall back to a default or NaN.
 * Comparison, deepCopy and debugString recurse through nested lists and records, so a container
 * must not end up inside itself.
 */
#include "runtime/core/Value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>
#include <sstream>

#include "runtime/core/Errors.h"

namespace runtime {

namespace {

const char* kindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::None: return "none";
        case ValueKind::Boolean: return "Boolean";
        case ValueKind::Int: return "int";
        case ValueKind::UInt: return "uint";
        case ValueKind::Number: return "Number";
        case ValueKind::Text: return "text";
        case ValueKind::List: return "list";
        case ValueKind::Record: return "record";
        case ValueKind::Bytes: return "bytes";
        case ValueKind::Object: return "object";
    }
    return "?";
}

[[noreturn]] void wrongKind(ValueKind wanted, ValueKind held) {
    throw StateError(std::string("Value holds ") + kindName(held) + ", not " + kindName(wanted) + ".");
}

// The ASCII blanks that textToNumber trims; other Unicode spaces stay in the text and make it NaN.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

void appendEscaped(std::string& out, const std::string& text) {
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
}

}  // namespace

Value::Value(long value) : Value(static_cast<long long>(value)) {}

// The signed 32-bit range decides: 5 becomes Int, while 3000000000 lies above 2147483647 and
// becomes Number, not UInt. Magnitudes above 2 to the 53rd may be rounded.
Value::Value(long long value) {
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
        data_ = static_cast<std::int32_t>(value);
    } else {
        data_ = static_cast<double>(value);
    }
}

Value::Value(unsigned long value) : Value(static_cast<unsigned long long>(value)) {}

// Small values stay unsigned: 5 becomes UInt, not Int, and 4294967296, one past the range, becomes
// Number.
Value::Value(unsigned long long value) {
    if (value <= std::numeric_limits<std::uint32_t>::max()) {
        data_ = static_cast<std::uint32_t>(value);
    } else {
        data_ = static_cast<double>(value);
    }
}

// A null pointer leaves the value none, here and in the record and bytes constructors, because
// comparison, conversion and copying dereference a held container without checking it.
Value::Value(ListPtr list) {
    if (list) data_ = std::move(list);
}

Value::Value(RecordPtr record) {
    if (record) data_ = std::move(record);
}

Value::Value(ByteArrayPtr bytes) {
    if (bytes) data_ = std::move(bytes);
}

Value Value::newList(std::initializer_list<Value> elements) { return Value(std::make_shared<ValueList>(elements)); }

Value Value::newRecord(std::initializer_list<std::pair<std::string, Value>> entries) {
    return Value(std::make_shared<ValueRecord>(entries));
}

bool Value::isNumeric() const { return isInt() || isUInt() || isNumber(); }

// A Number needs the finite test because truncating infinity gives infinity again and would pass
// the comparison. 3.0 passes; 3.5 and NaN do not.
bool Value::isWholeNumber() const {
    if (isInt() || isUInt()) return true;
    if (!isNumber()) return false;
    double value = std::get<double>(data_);
    return std::isfinite(value) && std::trunc(value) == value;
}

bool Value::boolean() const {
    if (!isBoolean()) wrongKind(ValueKind::Boolean, kind());
    return std::get<bool>(data_);
}

std::int32_t Value::int32() const {
    if (!isInt()) wrongKind(ValueKind::Int, kind());
    return std::get<std::int32_t>(data_);
}

std::uint32_t Value::uint32() const {
    if (!isUInt()) wrongKind(ValueKind::UInt, kind());
    return std::get<std::uint32_t>(data_);
}

double Value::number() const {
    switch (kind()) {
        case ValueKind::Int: return std::get<std::int32_t>(data_);
        case ValueKind::UInt: return std::get<std::uint32_t>(data_);
        case ValueKind::Number: return std::get<double>(data_);
        default: wrongKind(ValueKind::Number, kind());
    }
}

const std::string& Value::text() const {
    if (!isText()) wrongKind(ValueKind::Text, kind());
    return std::get<std::string>(data_);
}

// The reference points into this value and ends with its next assignment or destruction; copy the
// pointer to keep the container longer.
const ListPtr& Value::list() const {
    if (!isList()) wrongKind(ValueKind::List, kind());
    return std::get<ListPtr>(data_);
}

const RecordPtr& Value::record() const {
    if (!isRecord()) wrongKind(ValueKind::Record, kind());
    return std::get<RecordPtr>(data_);
}

const ByteArrayPtr& Value::bytes() const {
    if (!isBytes()) wrongKind(ValueKind::Bytes, kind());
    return std::get<ByteArrayPtr>(data_);
}

const ObjectPtr& Value::object() const {
    if (!isObject()) wrongKind(ValueKind::Object, kind());
    return std::get<ObjectPtr>(data_);
}

bool Value::toBoolean() const {
    switch (kind()) {
        case ValueKind::None: return false;
        case ValueKind::Boolean: return std::get<bool>(data_);
        case ValueKind::Int:
        case ValueKind::UInt:
        case ValueKind::Number: {
            double value = number();
            // Negative zero equals 0 and so is false; NaN differs from 0 and needs its own test.
            return value != 0 && !std::isnan(value);
        }
        case ValueKind::Text: return !std::get<std::string>(data_).empty();
        default: return true;
    }
}

double Value::toNumber() const {
    switch (kind()) {
        case ValueKind::None: return 0;
        case ValueKind::Boolean: return std::get<bool>(data_) ? 1 : 0;
        case ValueKind::Int:
        case ValueKind::UInt:
        case ValueKind::Number: return number();
        case ValueKind::Text: return textToNumber(std::get<std::string>(data_));
        default: return std::numeric_limits<double>::quiet_NaN();
    }
}

// Wraps modulo 2 to the 32nd instead of clamping: 4294967297.0 gives 1, and -1.5 is cut to -1 and
// gives 4294967295.
std::uint32_t Value::toUInt32() const {
    if (isInt()) return static_cast<std::uint32_t>(std::get<std::int32_t>(data_));
    if (isUInt()) return std::get<std::uint32_t>(data_);
    double value = toNumber();
    // These must leave here: fmod of an infinity is NaN, and casting NaN to an integer is
    // undefined.
    if (!std::isfinite(value)) return 0;
    double wrapped = std::fmod(std::trunc(value), 4294967296.0);
    // fmod keeps the sign of its first argument, and casting a negative remainder to unsigned
    // would be undefined.
    if (wrapped < 0) wrapped += 4294967296.0;
    return static_cast<std::uint32_t>(wrapped);
}

std::int32_t Value::toInt32() const {
    if (isInt()) return std::get<std::int32_t>(data_);
    // The upper half of the unsigned range turns negative: 4294967295 gives -1 and 2147483648
    // gives -2147483648.
    return static_cast<std::int32_t>(toUInt32());
}

std::string Value::toText() const {
    switch (kind()) {
        case ValueKind::None: return "null";
        case ValueKind::Boolean: return std::get<bool>(data_) ? "true" : "false";
        case ValueKind::Int: return std::to_string(std::get<std::int32_t>(data_));
        case ValueKind::UInt: return std::to_string(std::get<std::uint32_t>(data_));
        case ValueKind::Number: return numberToText(std::get<double>(data_));
        case ValueKind::Text: return std::get<std::string>(data_);
        // Nested lists flatten into one comma row: a list of 1, the list (2, 3) and none gives
        // "1,2,3,", where the last comma stands before the none.
        case ValueKind::List: {
            std::string joined;
            const auto& elements = *std::get<ListPtr>(data_);
            for (std::size_t i = 0; i < elements.size(); ++i) {
                if (i > 0) joined += ',';
                // Empty slots and none print as nothing inside a list, as the platform joins them.
                if (!elements[i].isNone()) joined += elements[i].toText();
            }
            return joined;
        }
        case ValueKind::Record: return "[object Object]";
        case ValueKind::Bytes: return std::get<ByteArrayPtr>(data_)->text();
        case ValueKind::Object: return std::get<ObjectPtr>(data_)->toString();
    }
    return {};
}

bool operator==(const Value& left, const Value& right) {
    // Tested before the kinds are compared, so Int 1, UInt 1 and Number 1.0 are equal. NaN equals
    // nothing, so a list holding NaN differs even from itself.
    if (left.isNumeric() && right.isNumeric()) return left.number() == right.number();
    if (left.kind() != right.kind()) return false;
    switch (left.kind()) {
        case ValueKind::None: return true;
        case ValueKind::Boolean: return left.boolean() == right.boolean();
        case ValueKind::Text: return left.text() == right.text();
        case ValueKind::List: return *left.list() == *right.list();
        case ValueKind::Record: {
            const ValueRecord& a = *left.record();
            const ValueRecord& b = *right.record();
            // Keys within a record are unique, so equal sizes and every key of one found in the
            // other mean equal key sets, whatever the insertion order.
            if (a.size() != b.size()) return false;
            return std::all_of(a.begin(), a.end(), [&b](const ValueRecord::Entry& entry) {
                const Value* other = b.find(entry.first);
                return other != nullptr && *other == entry.second;
            });
        }
        case ValueKind::Bytes: return left.bytes()->bytes() == right.bytes()->bytes();
        case ValueKind::Object: return left.object() == right.object();
        default: return false;
    }
}

// Lists, records and bytes are duplicated at every depth, but an object stays shared with the
// original. A list reached by two paths is copied twice, so the copy no longer shares it between
// them.
Value Value::deepCopy() const {
    switch (kind()) {
        case ValueKind::List: {
            auto copy = std::make_shared<ValueList>();
            copy->reserve(list()->size());
            for (const Value& element : *list()) copy->push_back(element.deepCopy());
            return Value(copy);
        }
        case ValueKind::Record: {
            auto copy = std::make_shared<ValueRecord>();
            for (const auto& [key, value] : *record()) copy->set(key, value.deepCopy());
            return Value(copy);
        }
        case ValueKind::Bytes: return Value(std::make_shared<ByteArray>(bytes()->bytes()));
        default: return *this;
    }
}

// Keeps apart what toText merges: texts are quoted, a uint 5 prints as 5u, none inside a list
// prints as null, and bytes show just their length. Int 5 and Number 5.0 both print as 5.
std::string Value::debugString() const {
    std::string out;
    switch (kind()) {
        case ValueKind::Text: appendEscaped(out, text()); break;
        case ValueKind::List: {
            out += '[';
            bool first = true;
            for (const Value& element : *list()) {
                if (!first) out += ", ";
                first = false;
                out += element.debugString();
            }
            out += ']';
            break;
        }
        case ValueKind::Record: {
            out += '{';
            bool first = true;
            for (const auto& [key, value] : *record()) {
                if (!first) out += ", ";
                first = false;
                appendEscaped(out, key);
                out += ": " + value.debugString();
            }
            out += '}';
            break;
        }
        case ValueKind::Bytes: out += "<" + std::to_string(bytes()->length()) + " bytes>"; break;
        case ValueKind::UInt: out += toText() + "u"; break;
        default: out += toText(); break;
    }
    return out;
}

std::string Value::numberToText(double number) {
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    // Also catches negative zero, which prints without its sign.
    if (number == 0) return "0";

    // Shortest round-trip digits and decimal exponent, then laid out by the platform's rules.
    char buffer[64];
    // The sign is added later, so at most 17 digits, a point and a five-character exponent are
    // written; the buffer cannot run out and the error code is not checked.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(number), std::chars_format::scientific);
    std::string scientific(buffer, result.ptr);
    std::size_t ePosition = scientific.find('e');
    std::string digits = scientific.substr(0, ePosition);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    int exponent = std::stoi(scientific.substr(ePosition + 1));
    const int k = static_cast<int>(digits.size());
    // n counts the digits before the decimal point: 123.45 is 1.2345e+02, so the digits are 12345,
    // k is 5 and n is 3. At zero or below, -n zeros stand between the point and the first digit.
    const int n = exponent + 1;

    std::string out = number < 0 ? "-" : "";
    // Whole numbers are padded with zeros: 1500 has digits 15, k = 2 and n = 4, so two zeros
    // follow. 1e20 has n = 21 and prints in full; 1e21 has n = 22 and takes the exponent form.
    if (k <= n && n <= 21) {
        out += digits + std::string(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        out += digits.substr(0, static_cast<std::size_t>(n)) + "." + digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        // 0.000001 has n = -5 and gets five zeros after the point; 1.5e-7 has n = -6 and falls
        // through to the exponent form.
        out += "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    } else {
        out += digits.substr(0, 1);
        if (k > 1) out += "." + digits.substr(1);
        out += (n - 1 >= 0 ? "e+" : "e-") + std::to_string(std::abs(n - 1));
    }
    return out;
}

double Value::textToNumber(std::string_view text) {
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return 0;

    // No sign is accepted before the prefix: "-0x10" misses this branch and becomes NaN at the x.
    // A bare "0x" is too short and ends as NaN too.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        double value = 0;
        for (char c : text.substr(2)) {
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return notANumber;
            // For 0x1F this gives 1, then 1 * 16 + 15 = 31. In a double, long literals round
            // instead of wrapping.
            value = value * 16 + digit;
        }
        return value;
    }

    bool negative = false;
    std::string_view unsignedText = text;
    // The sign comes off by hand because std::from_chars rejects a leading plus. A lone sign
    // leaves an empty text, which has no digits and becomes NaN.
    if (unsignedText.front() == '+' || unsignedText.front() == '-') {
        negative = unsignedText.front() == '-';
        unsignedText.remove_prefix(1);
    }
    if (unsignedText == "Infinity") {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }

    // Only the decimal literal grammar: digits, an optional fraction, an optional exponent.
    std::size_t i = 0;
    // The grammar is checked before parsing because std::from_chars also takes "inf" and "nan" and
    // stops without an error at trailing characters. Adding up both digit runs admits "5." and
    // ".5" but not a lone point.
    std::size_t integerDigits = 0, fractionDigits = 0;
    while (i < unsignedText.size() && std::isdigit(static_cast<unsigned char>(unsignedText[i]))) ++i, ++integerDigits;
    if (i < unsignedText.size() && unsignedText[i] == '.') {
        ++i;
        while (i < unsignedText.size() && std::isdigit(static_cast<unsigned char>(unsignedText[i])))
            ++i, ++fractionDigits;
    }
    if (integerDigits + fractionDigits == 0) return notANumber;
    if (i < unsignedText.size() && (unsignedText[i] == 'e' || unsignedText[i] == 'E')) {
        ++i;
        if (i < unsignedText.size() && (unsignedText[i] == '+' || unsignedText[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < unsignedText.size() && std::isdigit(static_cast<unsigned char>(unsignedText[i])))
            ++i, ++exponentDigits;
        if (exponentDigits == 0) return notANumber;
    }
    // Text left over after the literal, as in "12px", makes the whole text NaN.
    if (i != unsignedText.size()) return notANumber;

    double value = 0;
    auto parsed = std::from_chars(unsignedText.data(), unsignedText.data() + unsignedText.size(), value);
    if (parsed.ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity, underflow as zero, as the platform reads them.
        bool tiny = unsignedText.find_first_of("123456789") == std::string_view::npos ||
                    unsignedText.find("e-") != std::string_view::npos || unsignedText.find("E-") != std::string_view::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (parsed.ec != std::errc()) {
        return notANumber;
    }
    return negative ? -value : value;
}

// Going through set keeps keys unique: for a=1, b=2, a=3 the record holds a=3, then b=2.
ValueRecord::ValueRecord(std::initializer_list<Entry> entries) {
    for (const auto& entry : entries) set(entry.first, entry.second);
}

// The index is either empty or maps every key to its position in the entries, so a miss in a
// filled index is final. The returned pointer holds until an append or an erase moves the entries.
const Value* ValueRecord::find(std::string_view key) const {
    if (!index_.empty()) {
        auto it = index_.find(std::string(key));
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    for (const auto& entry : entries_) {
        if (entry.first == key) return &entry.second;
    }
    return nullptr;
}

Value* ValueRecord::find(std::string_view key) {
    return const_cast<Value*>(static_cast<const ValueRecord*>(this)->find(key));
}

Value ValueRecord::get(std::string_view key) const {
    const Value* value = find(key);
    return value ? *value : Value();
}

void ValueRecord::set(std::string key, Value value) {
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    entries_.emplace_back(std::move(key), std::move(value));
    if (!index_.empty()) {
        // The key parameter has been moved from by now, so the index copies the key from the
        // stored entry.
        index_.emplace(entries_.back().first, entries_.size() - 1);
    } else if (entries_.size() >= INDEXED_FROM) {
        // The 16th entry indexes all positions at once; later appends add one index entry each.
        rebuildIndex();
    }
}

bool ValueRecord::erase(std::string_view key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [key](const Entry& entry) { return entry.first == key; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    // Erasing shifts the entries behind the gap, which makes their indexed positions stale. Going
    // from 16 to 15 entries leaves the index empty, and lookups scan again.
    rebuildIndex();
    return true;
}

void ValueRecord::rebuildIndex() {
    index_.clear();
    if (entries_.size() < INDEXED_FROM) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
}

std::vector<std::string> ValueRecord::keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
}

void PrintTo(const Value& value, std::ostream* stream) { *stream << value.debugString(); }

std::ostream& operator<<(std::ostream& stream, const Value& value) { return stream << value.debugString(); }

}  // namespace runtime
