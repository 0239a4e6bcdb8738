// The failure of a download ("ioError"), with a sentence that says what went wrong.
#pragma once

#include <string>

#include "runtime/core/Event.h"

namespace runtime {

class DownloadErrorEvent : public Event {
public:
    static constexpr const char* IO_ERROR = "ioError";

    explicit DownloadErrorEvent(std::string text) : Event(IO_ERROR), text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace runtime
