// The title of an HTML page as a browser gives it: the text of its first <title> element, character
// references decoded, white space stripped at both ends and collapsed to single spaces inside.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

class PageTitle {
public:
    // The empty text when the page has no title.
    static std::string fromHtml(std::string_view html);
};

}  // namespace runtime
