#include "zorvi/util/Mustache.h"

#include <cmath>

#include "runtime/core/Errors.h"
#include "zorvi/util/MustacheFunction.h"
#include "zorvi/util/MustacheSection.h"
#include "zorvi/util/MustacheText.h"

namespace zorvi::util {

using runtime::Value;
using runtime::ValueRecord;

namespace {

const std::string IMPLICIT_ITERATOR = "IMPLICIT-ITERATOR";
// The characters that may follow the open delimiter to give a tag its kind.
constexpr std::string_view TAG_KINDS = "=!>{%";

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

// A tag read from a line: its kind (0 for a plain variable), where its name stands, where it ends.
struct Tag {
    char kind = 0;
    std::size_t nameStart = 0;
    std::size_t nameEnd = 0;
    std::size_t end = 0;
};

// A tag whose name starts at nameStart: the shortest name of one character or more that holds no "/", "#"
// or "^", the kind once more if it has one, the close delimiter and any more copies of its last character.
std::optional<Tag> tagNamedFrom(MustacheText& line, std::size_t nameStart, char kind) {
    const std::string_view text = line.text();
    if (nameStart >= text.size()) return std::nullopt;
    const std::size_t close = line.closeFrom(nameStart + 1);
    if (close == MustacheText::NONE) return std::nullopt;
    const std::size_t nameEnd = kind != 0 && close >= nameStart + 2 && text[close - 1] == kind ? close - 1 : close;
    if (line.nameStopFrom(nameStart) < nameEnd) return std::nullopt;
    std::size_t end = close + line.close().size();
    while (end < text.size() && text[end] == line.close().back()) ++end;
    return Tag{kind, nameStart, nameEnd, end};
}

// The tag that starts with the open delimiter at start, read with its kind when it reads so, else as a
// plain variable whose name begins with that character.
std::optional<Tag> tagAt(MustacheText& line, std::size_t start) {
    const std::string_view text = line.text();
    const std::size_t afterOpen = start + line.open().size();
    // The plain reading's look-ups first, so that they come in the order of the text.
    const std::optional<Tag> plain = tagNamedFrom(line, afterOpen, 0);
    if (afterOpen < text.size() && TAG_KINDS.find(text[afterOpen]) != std::string_view::npos) {
        if (auto kinded = tagNamedFrom(line, afterOpen + 1, text[afterOpen])) return kinded;
    }
    return plain;
}

// A pragma tag: the open delimiter and "%" stand before at; a name of letters, digits, "_" and "-", one
// space or none, an option "word=word" or none, and the close delimiter. Gives the name, the option
// and where the tag ends.
struct Pragma {
    std::string name;
    std::optional<std::pair<std::string, std::string>> option;
    std::size_t end = 0;
};

std::optional<Pragma> pragmaAt(const std::string& text, std::size_t at, const std::string& close) {
    auto wordEnd = [&](std::size_t from) {
        while (from < text.size() && isWordCharacter(text[from])) ++from;
        return from;
    };
    std::size_t nameEnd = at;
    while (nameEnd < text.size() && (isWordCharacter(text[nameEnd]) || text[nameEnd] == '-')) ++nameEnd;
    if (nameEnd == at) return std::nullopt;
    auto closesAt = [&](std::size_t from) { return text.compare(from, close.size(), close) == 0; };
    // What follows the name from `from` on: an option or none, then the close delimiter.
    auto rest = [&](std::size_t nameLength, std::size_t from) -> std::optional<Pragma> {
        Pragma pragma{text.substr(at, nameLength), std::nullopt, 0};
        const std::size_t key = wordEnd(from);
        if (key > from && key < text.size() && text[key] == '=') {
            const std::size_t value = wordEnd(key + 1);
            if (value > key + 1 && closesAt(value)) {
                pragma.option = {text.substr(from, key - from), text.substr(key + 1, value - key - 1)};
                pragma.end = value + close.size();
                return pragma;
            }
        }
        if (!closesAt(from)) return std::nullopt;
        pragma.end = from + close.size();
        return pragma;
    };
    if (nameEnd < text.size() && text[nameEnd] == ' ') {
        if (auto pragma = rest(nameEnd - at, nameEnd + 1)) return pragma;
    }
    if (auto pragma = rest(nameEnd - at, nameEnd)) return pragma;
    // Written without the space, an option takes the name's last character as its own first one: the
    // longest name that leaves a whole tag ("{{%ab=c}}" names "a" with b=c).
    if (nameEnd - at >= 2 && isWordCharacter(text[nameEnd - 1])) return rest(nameEnd - 1 - at, nameEnd - 1);
    return std::nullopt;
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
    const std::string open = otag_ + "%";
    for (std::size_t start = templateText.find(open); start != std::string::npos; start = templateText.find(open, start + 1)) {
        const auto pragma = pragmaAt(templateText, start + open.size(), ctag_);
        if (!pragma) continue;
        if (pragma->name != IMPLICIT_ITERATOR) {
            throw runtime::Error("This implementation of mustache doesn't understand the '" + pragma->name + "' pragma.");
        }
        auto& options = pragmas_[pragma->name];
        options.clear();
        if (pragma->option) options[pragma->option->first] = pragma->option->second;
        return templateText.substr(0, start) + templateText.substr(pragma->end);
    }
    return templateText;
}

// A section: the open delimiter, "#" or "^", a name that runs on its line to the first close delimiter,
// the close delimiter, blanks (dropped), the content of one character or more up to the first closing tag
// of that name, the closing tag, and blanks (dropped).
std::string Mustache::renderSections(const std::string& templateText, const ValueRecord& context,
                                     const ValueRecord* partials) {
    if (!includes("#", templateText) && !includes("^", templateText)) return templateText;
    // The sections' own renders may change the instance's delimiters; this scan keeps those it began with.
    const std::string open = otag_;
    const std::string close = ctag_;
    MustacheText text(templateText, open, close);
    std::string result;
    std::size_t copied = 0;
    for (std::size_t start : text.opens()) {
        const std::size_t nameStart = start + open.size() + 1;
        if (start < copied || nameStart > templateText.size()) continue;
        const char kind = templateText[nameStart - 1];
        if (kind != '#' && kind != '^') continue;
        const std::size_t nameEnd = text.closeFrom(nameStart + 1);
        if (nameEnd == MustacheText::NONE || text.lineBreakFrom(nameStart) < nameEnd) continue;
        const std::size_t afterTag = nameEnd + close.size();
        std::size_t contentStart = text.blanksEnd(afterTag);
        std::size_t closing = text.closingTagFrom(nameStart, nameEnd, contentStart + 1);
        if (closing == MustacheText::NONE) {
            // Content that would be empty takes the last blank before the closing tag.
            closing = text.closingTagBefore(nameStart, nameEnd, contentStart + 1);
            if (closing == MustacheText::NONE || closing < afterTag + 1) continue;
            contentStart = closing - 1;
        }
        const std::string name = templateText.substr(nameStart, nameEnd - nameStart);
        result.append(templateText, copied, start - copied);
        result += renderSection(kind == '^', name, templateText.substr(contentStart, closing - contentStart), context, partials);
        copied = text.blanksEnd(closing + open.size() + 1 + name.size() + close.size());
    }
    result.append(templateText, copied);
    return result;
}

std::string Mustache::renderSection(bool inverted, const std::string& name, const std::string& content,
                                    const ValueRecord& context, const ValueRecord* partials) {
    const Value value = find(name, context);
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
        return (*callable)(context, content, [&](const std::string& text) { return render(text, context, partials, true); });
    }
    if (value.isText()) return value.text().empty() ? "" : render(content, context, partials, true);
    if (value.isBoolean()) return value.boolean() ? render(content, context, partials, true) : "";
    return render(content, extendContext(context, value), partials, true);
}

std::string Mustache::renderTags(const std::string& templateText, const ValueRecord& context,
                                 const ValueRecord* partials, bool inRecursion) {
    std::vector<std::string> lines = splitLines(templateText);
    std::string open = otag_;
    std::string close = ctag_;
    for (std::string& line : lines) {
        // A delimiter change takes effect from the next line: this line goes on with the delimiters it began with.
        const std::string lineOpen = open;
        const std::string lineClose = close;
        MustacheText text(line, lineOpen, lineClose);
        std::string rendered;
        std::size_t copied = 0;
        for (std::size_t start : text.opens()) {
            if (start < copied) continue;
            const auto tag = tagAt(text, start);
            if (!tag) continue;
            const std::string name = line.substr(tag->nameStart, tag->nameEnd - tag->nameStart);
            rendered.append(line, copied, start - copied);
            if (tag->kind == '=') {
                setDelimiters(name);
                open = otag_;
                close = ctag_;
            } else {
                rendered += renderTag(tag->kind, name, context, partials);
            }
            copied = tag->end;
        }
        rendered.append(line, copied);
        line = std::move(rendered);
        if (!inRecursion) send_(line);
    }
    return inRecursion ? join(lines, "\n") : "";
}

std::string Mustache::renderTag(char kind, const std::string& name, const ValueRecord& context,
                                const ValueRecord* partials) {
    if (kind == '!') return "";
    if (kind == '>') return renderPartial(name, context, partials);
    if (kind == '{') return textForm(find(name, context));
    return escape(find(name, context));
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
    std::size_t next = delimiters.find(' ', space + 1);
    std::string open = delimiters.substr(0, space);
    std::string close = delimiters.substr(space + 1, next == std::string::npos ? std::string::npos : next - space - 1);
    // An empty delimiter would stand everywhere: such a change is not made.
    if (open.empty() || close.empty()) return;
    otag_ = std::move(open);
    ctag_ = std::move(close);
}

bool Mustache::includes(const std::string& needle, const std::string& haystack) const {
    return haystack.find(otag_ + needle) != std::string::npos;
}

}  // namespace zorvi::util
