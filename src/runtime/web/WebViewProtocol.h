// The line protocol between the game and its web view helper program (src/app/webview): one message a
// line, its fields separated by tabs, the first naming the message.
//
// No field holds a control character: encode turns each into a space, so that neither an address nor a
// page's title can end a line or a field early. Reports carry the serial of the load they belong to, so
// that one crossing a newer load on the way is recognised as stale.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace runtime {

class WebViewProtocol {
public:
    // The game's requests.
    static constexpr std::string_view LOAD = "load";          // serial, address
    static constexpr std::string_view VIEWPORT = "viewport";  // x, y, width, height; no fields: none
    static constexpr std::string_view SHOW = "show";
    static constexpr std::string_view DECIDE = "decide";  // navigation, GO or DROP
    static constexpr std::string_view GO = "go";
    static constexpr std::string_view DROP = "drop";
    // The helper's reports.
    static constexpr std::string_view CHANGING = "changing";  // serial, navigation, address
    static constexpr std::string_view FINISHED = "finished";  // serial, address, title
    static constexpr std::string_view FAILED = "failed";      // serial, address, reason

    // One line, its end included.
    static std::string encode(std::initializer_list<std::string_view> fields) {
        std::string line;
        for (std::string_view field : fields) {
            if (!line.empty()) line += '\t';
            for (char c : field) line += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
        }
        return line + '\n';
    }

    // The fields of one line given without its end.
    static std::vector<std::string> decode(std::string_view line) {
        std::vector<std::string> fields;
        for (std::size_t start = 0;;) {
            std::size_t tab = line.find('\t', start);
            fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
            if (tab == std::string_view::npos) return fields;
            start = tab + 1;
        }
    }
};

}  // namespace runtime
