/*
 * Turns YAML text into a Value. The yaml-cpp parser reports events to a builder, which keeps the
 * lists and records still being read on a stack and attaches each to its parent once it ends.
 * Unquoted scalars are typed by their spelling, quoted ones stay text. Errors of the parser and of
 * the builder both leave as a FormatError that names the source.
 */
#include "runtime/data/YamlReader.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/mark.h>
#include <yaml-cpp/parser.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/Errors.h"

namespace runtime {

namespace {

constexpr const char* NON_SPECIFIC_TAG = "!";  // quoted and block scalars carry it
constexpr const char* STRING_TAG = "tag:yaml.org,2002:str";

[[noreturn]] void fail(std::string_view source, const YAML::Mark& mark, const std::string& message) {
    std::string where = std::string("YAML error in ") + std::string(source);
    // Marks count lines and columns from zero, people from one. An error without a position names
    // just the source.
    if (!mark.is_null()) {
        where += " at line " + std::to_string(mark.line + 1) + ", column " + std::to_string(mark.column + 1);
    }
    throw FormatError(where + ": " + message);
}

bool isOneOf(const std::string& text, std::initializer_list<const char*> words) {
    for (const char* word : words) {
        if (text == word) return true;
    }
    return false;
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Higher than every base in use, so isDigits() rejects the character without a separate case.
    return 99;
}

bool isDigits(std::string_view text, int base) {
    // Keeps a lone "-" or "+" from counting as a number once its sign is removed; it ends up as a
    // string.
    if (text.empty()) return false;
    for (char c : text) {
        if (digitValue(c) >= base) return false;
    }
    return true;
}

// Skips the decimal digits at the front of text and tells how many there were.
std::size_t skipDigits(std::string_view& text) {
    std::size_t count = 0;
    while (count < text.size() && text[count] >= '0' && text[count] <= '9') ++count;
    text.remove_prefix(count);
    return count;
}

// The core schema's float form, sign removed: ( "." digits | digits [ "." digits* ] ) [ e [sign] digits ].
bool isFloat(std::string_view text) {
    const bool leadingPoint = !text.empty() && text.front() == '.';
    if (leadingPoint) text.remove_prefix(1);
    // Digits are required here in both forms: "5." and ".5" pass, "." does not.
    if (skipDigits(text) == 0) return false;
    if (!leadingPoint && !text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        skipDigits(text);
    }
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
        // An exponent needs digits, so "1e" and "1e+" remain strings.
        if (skipDigits(text) == 0) return false;
    }
    return text.empty();
}

// Whole numbers are int when they fit 32 bits, else Number.
Value wholeNumber(std::string_view digits, int base, bool negative) {
    unsigned long long magnitude = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, base);
    // The magnitude is tested before the sign is applied, so negating it cannot overflow.
    // 9223372036854775808 still parses as unsigned but exceeds the signed maximum, and so
    // continues as a double, with or without a minus.
    if (error == std::errc() && magnitude <= static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
        const auto value = static_cast<long long>(magnitude);
        return Value(negative ? -value : value);
    }
    double value = 0;
    // from_chars has no octal format for doubles, so the value is built digit by digit: 1 then 7
    // gives 1 * 8 + 7 = 15.
    if (base == 8) {
        for (char c : digits) value = value * 8 + digitValue(c);
    } else {
        std::from_chars(digits.data(), digits.data() + digits.size(), value,
                        base == 16 ? std::chars_format::hex : std::chars_format::general);
    }
    return Value(negative ? -value : value);
}

// The core schema's typing of an unquoted scalar.
Value resolvePlain(const std::string& text) {
    if (isOneOf(text, {"", "~", "null", "Null", "NULL"})) return Value();
    if (isOneOf(text, {"true", "True", "TRUE"})) return Value(true);
    if (isOneOf(text, {"false", "False", "FALSE"})) return Value(false);
    if (isOneOf(text, {".nan", ".NaN", ".NAN"})) return Value(std::numeric_limits<double>::quiet_NaN());
    // "0x1F" gives 31 and "0o17" gives 15. With a digit outside the base, as in "0o18", the text
    // falls through all later tests and stays a string. So does a signed form such as "-0x10",
    // because the prefix must come first.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'o')) {
        const int base = text[1] == 'x' ? 16 : 8;
        const std::string_view digits = std::string_view(text).substr(2);
        if (isDigits(digits, base)) return wholeNumber(digits, base, false);
    }

    std::string_view magnitude(text);
    const bool negative = !magnitude.empty() && magnitude.front() == '-';
    // The sign is taken off once for all the forms below, and from_chars would not accept a plus
    // anyway.
    if (!magnitude.empty() && (magnitude.front() == '-' || magnitude.front() == '+')) magnitude.remove_prefix(1);
    if (isOneOf(std::string(magnitude), {".inf", ".Inf", ".INF"})) {
        const double infinity = std::numeric_limits<double>::infinity();
        return Value(negative ? -infinity : infinity);
    }
    // Leading zeros do not mean octal: "010" is ten.
    if (isDigits(magnitude, 10)) return wholeNumber(magnitude, 10, negative);
    if (isFloat(magnitude)) {
        double value = 0;
        // isFloat() has already matched the whole text, so nothing is left unread behind the
        // number: "1.5e3" gives 1500.
        std::from_chars(magnitude.data(), magnitude.data() + magnitude.size(), value);
        return Value(negative ? -value : value);
    }
    // The untouched text, sign included, so "-abc" keeps its minus.
    return Value(text);
}

// Builds the Value of one document from the parser's events.
class ValueBuilder : public YAML::EventHandler {
public:
    explicit ValueBuilder(std::string_view source) : source_(source) {}

    Value result() const { return root_; }

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}

    // In key position a null becomes the key "null".
    void OnNull(const YAML::Mark&, YAML::anchor_t anchor) override { addOrTakeKey("null", Value(), anchor); }

    void OnAlias(const YAML::Mark& mark, YAML::anchor_t anchor) override {
        // An anchor is entered only when its node is complete, so in "&a [*a]" the alias finds
        // nothing.
        auto found = anchors_.find(anchor);
        // The anchored node is still being read: an alias inside its own anchor would make a cycle.
        if (found == anchors_.end()) fail(source_, mark, "an alias refers to a node that contains it");
        if (awaitingKey()) fail(source_, mark, "a mapping key must be a scalar written in place");
        add(found->second, YAML::NullAnchor);
    }

    void OnScalar(const YAML::Mark&, const std::string& tag, YAML::anchor_t anchor,
                  const std::string& text) override {
        // The quoted "12" stays text while a plain 12 becomes a number. Other tags are not
        // consulted; their scalars are typed by spelling.
        const bool isText = tag == NON_SPECIFIC_TAG || tag == STRING_TAG;
        addOrTakeKey(text, isText ? Value(text) : resolvePlain(text), anchor);
    }

    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                         YAML::EmitterStyle::value) override {
        open(mark, Value::newList(), anchor);
    }
    void OnSequenceEnd() override { close(); }

    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t anchor,
                    YAML::EmitterStyle::value) override {
        open(mark, Value::newRecord(), anchor);
    }
    void OnMapEnd() override { close(); }

private:
    struct OpenNode {
        Value container;
        YAML::anchor_t anchor;
        bool awaitingKey = true;  // records alternate between a key and its value
        std::string key;
    };

    // For a list the flag in OpenNode has no meaning, hence the test for a record first.
    bool awaitingKey() const { return !open_.empty() && open_.back().container.isRecord() && open_.back().awaitingKey; }

    // A scalar is the next key of a record as written (quotes removed), or else a value.
    void addOrTakeKey(const std::string& written, Value value, YAML::anchor_t anchor) {
        if (!awaitingKey()) {
            add(std::move(value), anchor);
            return;
        }
        // A key's anchor remembers the typed value, although the key itself is the text: after "&a
        // 12: x" the key is "12" and *a gives the number.
        if (anchor != YAML::NullAnchor) anchors_[anchor] = std::move(value);
        open_.back().key = written;
        open_.back().awaitingKey = false;
    }

    void open(const YAML::Mark& mark, Value container, YAML::anchor_t anchor) {
        if (awaitingKey()) fail(source_, mark, "a mapping key must be a scalar");
        open_.push_back(OpenNode{std::move(container), anchor, true, {}});
    }

    void close() {
        // The node leaves the stack before add() runs, so that add() sees its parent on top. For
        // "{a: [1]}", closing the list sets it as "a" in the record, and closing the record, with
        // the stack now empty, makes it the root.
        OpenNode node = std::move(open_.back());
        open_.pop_back();
        add(node.container, node.anchor);
    }

    void add(Value value, YAML::anchor_t anchor) {
        if (anchor != YAML::NullAnchor) anchors_[anchor] = value;
        if (open_.empty()) {
            root_ = std::move(value);
            return;
        }
        OpenNode& parent = open_.back();
        if (parent.container.isList()) {
            parent.container.list()->push_back(std::move(value));
            return;
        }
        parent.container.record()->set(std::move(parent.key), std::move(value));
        // The pair is complete, so the next scalar is a key again.
        parent.awaitingKey = true;
    }

    // A view, not a copy: the name must outlive the builder, as it does within read().
    std::string_view source_;
    std::vector<OpenNode> open_;
    std::map<YAML::anchor_t, Value> anchors_;
    Value root_;
};

}  // namespace

Value YamlReader::read(std::string_view text, std::string_view sourceName) {
    std::istringstream stream{std::string(text)};
    ValueBuilder builder(sourceName);
    try {
        YAML::Parser parser(stream);
        // Called once, so only the first document of the text is read. If there is none, the
        // result is the builder's default Value.
        parser.HandleNextDocument(builder);
    } catch (const YAML::Exception& error) {
        // Takes the bare message, since fail() adds the position itself.
        fail(sourceName, error.mark, error.msg);
    }
    return builder.result();
}

RecordPtr YamlReader::readMapping(std::string_view text, std::string_view sourceName) {
    Value document = read(text, sourceName);
    // An empty text or a top-level list or scalar is refused here, so callers get a record or an
    // exception.
    if (!document.isRecord()) {
        throw FormatError("YAML error in " + std::string(sourceName) + ": the document is not a mapping");
    }
    return document.record();
}

}  // namespace runtime
