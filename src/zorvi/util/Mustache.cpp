#include "zorvi/util/Mustache.h"

#include <cmath>

#include "runtime/core/Errors.h"
#include "zorvi/util/MustacheFunction.h"
#include "zorvi/util/MustacheSection.h"

namespace zorvi::util {

using runtime::Value;
using runtime::ValueRecord;

namespace {

const std::string IMPLICIT_ITERATOR = "IMPLICIT-ITERATOR";

std::string escapeForPattern(const std::string& text) {
    static const std::string specials = "/.*+?|()[]{}\\^$-";
    std::string escaped;
    for (char c : text) {
        if (specials.find(c) != std::string::npos) escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string trim(const std::string& text) {
    const char* blanks = " \t\n\r\f\v";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    return lines;
}

std::string join(const std::vector<std::string>& pieces, const std::string& separator) {
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) joined += separator;
        joined += pieces[i];
    }
    return joined;
}

bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// An "&" that already begins an entity ("&amp;") is left alone.
bool beginsEntity(const std::string& text, std::size_t ampersand) {
    std::size_t i = ampersand + 1;
    while (i < text.size() && isWordCharacter(text[i])) ++i;
    return i > ampersand + 1 && i < text.size() && text[i] == ';';
}

std::string textForm(const Value& value) { return value.isNone() ? "" : value.toText(); }

std::string escape(const Value& value) {
    const std::string text = textForm(value);
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
            case '&': escaped += beginsEntity(text, i) ? "&" : "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '\\': escaped += "\\\\"; break;
            default: escaped += text[i];
        }
    }
    return escaped;
}

bool isEmptyValue(const Value& value) {
    if (value.isNone()) return true;
    if (value.isText()) return value.text().empty();
    if (value.isBoolean()) return !value.boolean();
    if (value.isNumeric()) return value.number() == 0 || std::isnan(value.number());
    return false;
}

// Replaces every match of pattern in text, left to right, by what replace makes of it.
template <class Replace>
std::string replaceAll(const std::string& text, const std::regex& pattern, Replace&& replace) {
    std::string result;
    auto begin = text.cbegin();
    std::smatch match;
    while (std::regex_search(begin, text.cend(), match, pattern)) {
        result.append(begin, match[0].first);
        result += replace(match);
        begin = match[0].second;
        if (match[0].length() == 0) {
            if (begin == text.cend()) break;
            result += *begin++;
        }
    }
    result.append(begin, text.cend());
    return result;
}

}  // namespace

std::string Mustache::toHtml(const std::string& templateText, const ValueRecord& view, const ValueRecord* partials,
                             const LineSink& sendFun) {
    send_ = sendFun ? sendFun : [this](const std::string& line) {
        if (!line.empty()) buffer_.push_back(line);
    };
    render(templateText, view, partials, false);
    send_ = nullptr;
    return sendFun ? "" : join(buffer_, "\n");
}

std::string Mustache::render(const std::string& templateText, const ValueRecord& context,
                             const ValueRecord* partials, bool inRecursion) {
    if (!inRecursion) buffer_.clear();
    if (!includes("", templateText)) {
        if (inRecursion) return templateText;
        send_(templateText);
        return "";
    }
    std::string html = renderSections(renderPragmas(templateText), context, partials);
    return renderTags(html, context, partials, inRecursion);
}

std::string Mustache::renderPragmas(const std::string& templateText) {
    if (!includes("%", templateText)) return templateText;
    const std::regex pragma(escapeForPattern(otag_) + "%([\\w-]+) ?([\\w]+=[\\w]+)?" + escapeForPattern(ctag_));
    std::smatch match;
    if (!std::regex_search(templateText, match, pragma)) return templateText;
    const std::string name = match[1];
    if (name != IMPLICIT_ITERATOR) {
        throw runtime::Error("This implementation of mustache doesn't understand the '" + name + "' pragma.");
    }
    auto& options = pragmas_[name];
    options.clear();
    if (match[2].matched) {
        const std::string option = match[2];
        std::size_t equals = option.find('=');
        options[option.substr(0, equals)] = option.substr(equals + 1);
    }
    return match.prefix().str() + match.suffix().str();
}

std::string Mustache::renderSections(const std::string& templateText, const ValueRecord& context,
                                     const ValueRecord* partials) {
    if (!includes("#", templateText) && !includes("^", templateText)) return templateText;
    const std::string open = escapeForPattern(otag_);
    const std::string close = escapeForPattern(ctag_);
    const std::regex section(open + "(\\^|#)(.+)" + close + "\\s*([\\s\\S]+?)" + open + "/\\2" + close + "\\s*");
    return replaceAll(templateText, section, [&](const std::smatch& match) -> std::string {
        const bool inverted = match[1] == "^";
        const std::string content = match[3];
        const Value value = find(match[2], context);
        if (inverted) {
            bool emptyList = value.isList() && value.list()->empty();
            return isEmptyValue(value) || emptyList ? render(content, context, partials, true) : "";
        }
        if (value.isList()) {
            std::string pieces;
            for (const Value& element : *value.list()) {
                pieces += render(content, extendContext(context, element), partials, true);
            }
            return pieces;
        }
        if (auto callable = value.objectAs<MustacheSection>()) {
            return (*callable)(context, content,
                               [&](const std::string& text) { return render(text, context, partials, true); });
        }
        if (value.isText()) return value.text().empty() ? "" : render(content, context, partials, true);
        if (value.isBoolean()) return value.boolean() ? render(content, context, partials, true) : "";
        return render(content, extendContext(context, value), partials, true);
    });
}

std::string Mustache::renderTags(const std::string& templateText, const ValueRecord& context,
                                 const ValueRecord* partials, bool inRecursion) {
    std::vector<std::string> lines = splitLines(templateText);
    std::regex tag = tagPattern();
    for (std::string& line : lines) {
        // A delimiter change takes effect from the next line: this line goes on with the pattern it began with.
        const std::regex lineTag = tag;
        line = replaceAll(line, lineTag, [&](const std::smatch& match) -> std::string {
            const std::string kind = match[1];
            const std::string name = match[2];
            if (kind == "!") return "";
            if (kind == "=") {
                setDelimiters(name);
                tag = tagPattern();
                return "";
            }
            if (kind == ">") return renderPartial(name, context, partials);
            if (kind == "{") return textForm(find(name, context));
            return escape(find(name, context));
        });
        if (!inRecursion) send_(line);
    }
    return inRecursion ? join(lines, "\n") : "";
}

std::string Mustache::renderPartial(const std::string& name, const ValueRecord& context,
                                    const ValueRecord* partials) {
    const std::string partialName = trim(name);
    const Value* partial = partials ? partials->find(partialName) : nullptr;
    if (partial == nullptr || partial->isNone() || (partial->isText() && partial->text().empty())) {
        throw runtime::Error("Unknown partial '" + partialName + "'.");
    }
    return render(partial->toText(), context, partials, true);
}

Value Mustache::find(const std::string& name, const ValueRecord& context) const {
    const Value* entry = context.find(trim(name));
    if (entry == nullptr) return Value("");
    if (auto callable = entry->objectAs<MustacheFunction>()) return (*callable)(context);
    if (entry->isNone()) return Value("");
    return *entry;
}

ValueRecord Mustache::extendContext(const ValueRecord& context, const Value& value) const {
    ValueRecord extended = context;
    if (value.isRecord()) {
        for (const auto& [key, field] : *value.record()) extended.set(key, field);
    } else if (value.isList()) {
        const auto& elements = *value.list();
        for (std::size_t i = 0; i < elements.size(); ++i) extended.set(std::to_string(i), elements[i]);
    } else if (auto pragma = pragmas_.find(IMPLICIT_ITERATOR); pragma != pragmas_.end()) {
        auto iterator = pragma->second.find("iterator");
        extended.set(iterator != pragma->second.end() ? iterator->second : ".", value);
    }
    return extended;
}

void Mustache::setDelimiters(const std::string& delimiters) {
    std::size_t space = delimiters.find(' ');
    if (space == std::string::npos) return;
    otag_ = delimiters.substr(0, space);
    std::size_t next = delimiters.find(' ', space + 1);
    ctag_ = delimiters.substr(space + 1, next == std::string::npos ? std::string::npos : next - space - 1);
}

bool Mustache::includes(const std::string& needle, const std::string& haystack) const {
    return haystack.find(otag_ + needle) != std::string::npos;
}

std::regex Mustache::tagPattern() const {
    return std::regex(escapeForPattern(otag_) + "(=|!|>|\\{|%)?([^\\/#\\^]+?)\\1?" + escapeForPattern(ctag_) + "+");
}

}  // namespace zorvi::util
