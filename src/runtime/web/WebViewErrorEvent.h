// A web page failed to load ("error"), with a sentence that says what went wrong.
#pragma once

#include <string>

#include "runtime/core/Event.h"

namespace runtime {

class WebViewErrorEvent : public Event {
public:
    static constexpr const char* ERROR = "error";

    WebViewErrorEvent(std::string location, std::string text)
        : Event(ERROR), location_(std::move(location)), text_(std::move(text)) {}
    const std::string& location() const { return location_; }
    const std::string& text() const { return text_; }

private:
    std::string location_;
    std::string text_;
};

}  // namespace runtime
