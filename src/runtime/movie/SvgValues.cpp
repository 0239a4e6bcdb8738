/*
 * Parses attribute text by shortening a string view from the front as each piece is read. The
 * strict readers (lengths, whole numbers, transform lists) refuse a text with anything left over,
 * while the lenient ones keep what they read before the first failure. Texts are returned as views
 * into what was passed in or into the document, so they last only as long as that storage does.
 */
#include "runtime/movie/SvgValues.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace runtime {

namespace {

bool isBlank(char character) { return character == ' ' || character == '\t' || character == '\n' || character == '\r'; }

// Reads one number from the very front of text (a plus sign allowed) and drops it.
std::optional<double> readNumber(std::string_view& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars does not take a leading plus.
    if (begin != end && *begin == '+') {
        ++begin;
        // from_chars takes a minus itself, so without this test "+-5" would read as -5.
        if (begin != end && *begin == '-') return std::nullopt;
    }
    double value = 0;
    auto [stop, error] = std::from_chars(begin, end, value);
    // "1e999" is out of range, and from_chars also accepts "inf" and "nan", which the finite test
    // refuses. On failure text stays as it was, and length() and wholeNumber() rely on finding it
    // not empty.
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    // Counted from the start of text and not from begin, so that a skipped plus is dropped too.
    text.remove_prefix(static_cast<std::size_t>(stop - text.data()));
    return value;
}

// Reads one number after blanks and commas and drops it.
std::optional<double> takeNumber(std::string_view& text) {
    while (!text.empty() && (isBlank(text.front()) || text.front() == ',')) text.remove_prefix(1);
    return readNumber(text);
}

// The numbers of a transform step, separated by blanks, by one comma with or without blanks, or by nothing
// where the next one starts with a sign or a point ("10-5"); none when anything else is there.
std::optional<std::vector<double>> numberList(std::string_view text) {
    std::vector<double> values;
    text = SvgValues::trimmed(text);
    while (!text.empty()) {
        auto value = readNumber(text);
        if (!value) return std::nullopt;
        values.push_back(*value);
        text = SvgValues::trimmed(text);
        // At most one comma is taken, and a number must follow: "1,2" and "1 , 2" read, but "1,,2"
        // and "1," do not.
        if (!text.empty() && text.front() == ',') {
            text = SvgValues::trimmed(text.substr(1));
            if (text.empty()) return std::nullopt;
        }
    }
    return values;
}

// Moves the centre to the origin, turns, and moves back, so the centre stays in place: (10, 0)
// goes to (0, 0) and returns to (10, 0).
Matrix rotation(double degrees, double centreX, double centreY) {
    Matrix turn = Matrix::fromComponents(1, 1, degrees, 0, 0);
    return Matrix::translation(-centreX, -centreY).concat(turn).concat(Matrix::translation(centreX, centreY));
}

// Left-out values take SVG's defaults: "translate(5)" moves by (5, 0), "scale(2)" scales both axes
// by 2, and "rotate(30)" turns about the origin. Other counts, such as two values for rotate, give
// none.
std::optional<Matrix> transformStep(std::string_view name, const std::vector<double>& values) {
    const std::size_t count = values.size();
    auto value = [&](std::size_t index, double fallback) { return index < count ? values[index] : fallback; };
    if (name == "matrix" && count == 6) return Matrix{values[0], values[1], values[2], values[3], values[4], values[5]};
    if (name == "translate" && (count == 1 || count == 2)) return Matrix::translation(values[0], value(1, 0));
    if (name == "scale" && (count == 1 || count == 2)) return Matrix{values[0], 0, 0, value(1, values[0]), 0, 0};
    if (name == "rotate" && (count == 1 || count == 3)) return rotation(values[0], value(1, 0), value(2, 0));
    // The tangent is the share of y added to x: skewX(45) has tangent 1 and takes (0, 10) to (10,
    // 10).
    if (name == "skewX" && count == 1) return Matrix{1, 0, std::tan(values[0] * std::numbers::pi / 180), 1, 0, 0};
    if (name == "skewY" && count == 1) return Matrix{1, std::tan(values[0] * std::numbers::pi / 180), 0, 1, 0, 0};
    return std::nullopt;
}

}  // namespace

std::string_view SvgValues::trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// What follows the number is ignored: "12abc" gives 12.
std::optional<double> SvgValues::number(std::string_view text) {
    text = SvgValues::trimmed(text);
    return takeNumber(text);
}

// Ends because each number read shortens the text. "3 4 x 5" gives 3 and 4, with no sign to the
// caller that the rest was dropped.
std::vector<double> SvgValues::numbers(std::string_view text) {
    std::vector<double> values;
    while (auto value = takeNumber(text)) values.push_back(*value);
    return values;
}

std::optional<double> SvgValues::length(std::string_view text) {
    text = SvgValues::trimmed(text);
    auto value = readNumber(text);
    // "5px" leaves "px" and gives 5; "5 px" leaves a blank in front and gives none. "px" alone
    // passes this test, but value is then empty.
    if (!text.empty() && text != "px") return std::nullopt;
    return value;
}

double SvgValues::lengthAttribute(const pugi::xml_node& element, const char* name, double fallback) {
    const pugi::xml_attribute attribute = element.attribute(name);
    if (!attribute) return fallback;
    return length(attribute.value()).value_or(fallback);
}

// Whole refers to the text and not to the value: "1.5" gives 1.5, while "5px" gives none.
std::optional<double> SvgValues::wholeNumber(std::string_view text) {
    text = SvgValues::trimmed(text);
    auto value = readNumber(text);
    if (!text.empty()) return std::nullopt;
    return value;
}

std::optional<Matrix> SvgValues::transform(std::string_view text) {
    Matrix result;
    text = SvgValues::trimmed(text);
    while (!text.empty()) {
        const std::size_t open = text.find('(');
        const std::size_t close = text.find(')');
        if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
        const auto values = numberList(text.substr(open + 1, close - open - 1));
        if (!values) return std::nullopt;
        const auto step = transformStep(SvgValues::trimmed(text.substr(0, open)), *values);
        // One bad step refuses the entire list, so a caller does not get a half-applied transform.
        if (!step) return std::nullopt;
        // Each step works inside the ones before it.
        result = step->concat(result);
        // Steps are separated by blanks, by one comma, or by nothing.
        text = SvgValues::trimmed(text.substr(close + 1));
        // A comma must have another step after it, so a trailing one makes the list unreadable.
        if (!text.empty() && text.front() == ',') {
            text = SvgValues::trimmed(text.substr(1));
            if (text.empty()) return std::nullopt;
        }
    }
    return result;
}

// pugixml gives an empty value for a missing attribute, which reads as identity. A list that does
// not read becomes identity as well, without a sign to the caller.
Matrix SvgValues::transformOf(const pugi::xml_node& element) { return transform(element.attribute("transform").value()).value_or(Matrix{}); }

std::string_view SvgValues::reference(std::string_view text) {
    text = SvgValues::trimmed(text);
    if (text.starts_with("url(") && text.ends_with(")")) {
        // Drops the four characters of "url(" and the closing parenthesis: "url('#glow')" has 12,
        // so 7 remain, "'#glow'". Without its quotes and the # that gives "glow".
        text = SvgValues::trimmed(text.substr(4, text.size() - 5));
        // The size test keeps a lone quote from counting as both the opening and the closing one.
        if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front()) {
            text = text.substr(1, text.size() - 2);
        }
    }
    if (!text.starts_with('#')) return {};
    return text.substr(1);
}

std::string_view SvgValues::href(const pugi::xml_node& element) {
    const pugi::xml_attribute plain = element.attribute("href");
    // A plain href wins whenever it is present, even with an empty value.
    return plain ? plain.value() : element.attribute("xlink:href").value();
}

bool SvgValues::hasClass(const pugi::xml_node& element, std::string_view token) {
    std::string_view classes = element.attribute("class").value();
    while (!classes.empty()) {
        while (!classes.empty() && isBlank(classes.front())) classes.remove_prefix(1);
        std::size_t end = 0;
        while (end < classes.size() && !isBlank(classes[end])) ++end;
        // Compares whole words, so "big" does not match "bigger". end is 0 only when nothing but
        // blanks was left, and the test keeps an empty token from matching there.
        if (end > 0 && classes.substr(0, end) == token) return true;
        classes.remove_prefix(end);
    }
    return false;
}

std::optional<std::string_view> SvgValues::presentation(const pugi::xml_node& element, std::string_view property) {
    std::string_view style = element.attribute("style").value();
    std::optional<std::string_view> found;
    while (!style.empty()) {
        const std::size_t end = std::min(style.find(';'), style.size());
        std::string_view declaration = style.substr(0, end);
        // The last declaration may lack its semicolon. end is then the size of style, and the
        // limit keeps remove_prefix from going past the end.
        style.remove_prefix(std::min(end + 1, style.size()));
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) continue;
        // A later declaration of the same property wins.
        if (SvgValues::trimmed(declaration.substr(0, colon)) == property) found = SvgValues::trimmed(declaration.substr(colon + 1));
    }
    if (found) return found;
    // Comparing name by name works on the view as it is; a lookup by name in pugixml needs a
    // null-terminated string, which property need not be.
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        if (property == attribute.name()) return SvgValues::trimmed(attribute.value());
    }
    return std::nullopt;
}

// Drops the prefix without checking what it is bound to: "a:rect" gives "rect" whatever a stands
// for.
std::string_view SvgValues::localName(const pugi::xml_node& element) {
    std::string_view name = element.name();
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

}  // namespace runtime
