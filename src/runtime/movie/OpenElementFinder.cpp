#include "runtime/movie/OpenElementFinder.h"

#include <cctype>
#include <vector>

namespace runtime {

namespace {

// As the parser reads names.
bool isNameCharacter(char character) {
    const auto code = static_cast<unsigned char>(character);
    return std::isalnum(code) || code >= 0x80 || character == ':' || character == '-' || character == '_' || character == '.';
}

std::string_view nameAt(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isNameCharacter(text[end])) ++end;
    return text.substr(at, end - at);
}

// The ">" that ends a tag begun at start, outside quoted values; npos when the text ends first.
std::size_t tagEnd(std::string_view text, std::size_t start) {
    char quote = 0;
    for (std::size_t at = start + 1; at < text.size(); ++at) {
        const char character = text[at];
        if (quote != 0) {
            if (character == quote) quote = 0;
        } else if (character == '"' || character == '\'') {
            quote = character;
        } else if (character == '>') {
            return at;
        }
    }
    return std::string_view::npos;
}

// The ">" that ends a document type declaration, past the brackets of its internal subset.
std::size_t declarationEnd(std::string_view text, std::size_t start) {
    int depth = 0;
    for (std::size_t at = start + 2; at < text.size(); ++at) {
        if (text[at] == '[') ++depth;
        else if (text[at] == ']') --depth;
        else if (text[at] == '>' && depth <= 0) return at;
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<OpenElementFinder::Found> OpenElementFinder::find(std::string_view text, std::size_t stop) {
    std::vector<Found> open;
    auto innermost = [&]() -> std::optional<Found> {
        if (open.empty()) return std::nullopt;
        return open.back();
    };
    std::size_t at = 0;
    for (;;) {
        const std::size_t start = text.find('<', at);
        if (start == std::string_view::npos || start >= stop) return innermost();
        const std::string_view rest = text.substr(start);
        // Markup that holds no element is passed over; left unfinished, the fault lies in the element around it.
        std::size_t end = std::string_view::npos;
        std::size_t endLength = 1;
        if (rest.starts_with("<!--")) {
            end = text.find("-->", start + 4);
            endLength = 3;
        } else if (rest.starts_with("<![CDATA[")) {
            end = text.find("]]>", start + 9);
            endLength = 3;
        } else if (rest.starts_with("<?")) {
            end = text.find("?>", start + 2);
            endLength = 2;
        } else if (rest.starts_with("<!")) {
            end = declarationEnd(text, start);
        } else if (rest.starts_with("</")) {
            const std::string_view name = nameAt(text, start + 2);
            if (open.empty()) return Found{Found::Kind::StrayEndTag, start, name};
            if (open.back().name != name) return innermost();
            end = tagEnd(text, start);
            if (end == std::string_view::npos || end > stop) return Found{Found::Kind::BrokenTag, open.back().offset, name};
            open.pop_back();
            at = end + 1;
            continue;
        } else {
            const std::string_view name = nameAt(text, start + 1);
            // A "<" that starts no tag is a fault in the content of the element around it.
            if (name.empty()) return innermost();
            end = tagEnd(text, start);
            if (end == std::string_view::npos || end > stop) return Found{Found::Kind::BrokenTag, start, name};
            if (text[end - 1] != '/') open.push_back({Found::Kind::LeftOpen, start, name});
            at = end + 1;
            continue;
        }
        if (end == std::string_view::npos || end + endLength > stop + 1) return innermost();
        at = end + endLength;
    }
}

}  // namespace runtime
