// Reads the game's requests, a line at a time, from the helper's standard input without blocking its
// loop, and hands them to the page; ends the loop when the game closes the input.
#pragma once

#include <glib.h>

#include <string>
#include <vector>

namespace webview {

class PageWindow;

class RequestReader {
public:
    RequestReader(int input, PageWindow& page);
    RequestReader(const RequestReader&) = delete;
    RequestReader& operator=(const RequestReader&) = delete;
    ~RequestReader();

private:
    static gboolean readable(GIOChannel* channel, GIOCondition condition, gpointer reader);
    // false once the input has ended
    bool readLines();
    void handle(const std::vector<std::string>& request);

    PageWindow& page_;
    GIOChannel* channel_;
    guint watch_;
};

}  // namespace webview
