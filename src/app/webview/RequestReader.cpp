/*
 * Turns lines on a file descriptor into calls on the page. The GLib main loop wakes readable,
 * readLines takes lines until the channel has no more for now, and handle picks the call from the
 * request's name and fields. A request that fits no case or has a malformed number is passed over
 * without a reply.
 */
#include "app/webview/RequestReader.h"

#include <gtk/gtk.h>

#include <charconv>
#include <cstdint>
#include <optional>

#include "app/webview/PageWindow.h"
#include "runtime/web/WebViewProtocol.h"

namespace webview {

using runtime::WebViewProtocol;

namespace {

// The whole text must be a number in range: "12" gives 12; an empty text, "12x" or a value too
// large for the type gives none.
template <class Number>
std::optional<Number> number(const std::string& text) {
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

RequestReader::RequestReader(int input, PageWindow& page) : page_(page), channel_(g_io_channel_unix_new(input)) {
    // With no encoding the channel hands over raw bytes and does not check them as UTF-8.
    g_io_channel_set_encoding(channel_, nullptr, nullptr);
    g_io_channel_set_flags(channel_, G_IO_FLAG_NONBLOCK, nullptr);
    watch_ = g_io_add_watch(channel_, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), &readable, this);
}

RequestReader::~RequestReader() {
    g_source_remove(watch_);
    g_io_channel_unref(channel_);
}

gboolean RequestReader::readable(GIOChannel*, GIOCondition, gpointer reader) {
    if (static_cast<RequestReader*>(reader)->readLines()) return G_SOURCE_CONTINUE;
    gtk_main_quit();
    return G_SOURCE_CONTINUE;  // the reader's destructor removes the watch
}

bool RequestReader::readLines() {
    for (;;) {
        gchar* line = nullptr;
        gsize length = 0;
        GIOStatus status = g_io_channel_read_line(channel_, &line, &length, nullptr, nullptr);
        if (status == G_IO_STATUS_NORMAL) {
            std::string text(line, length);
            g_free(line);
            if (!text.empty() && text.back() == '\n') text.pop_back();
            handle(WebViewProtocol::decode(text));
            continue;
        }
        g_free(line);
        // AGAIN means only that no whole line is there yet; end of input and a read error both end
        // the main loop.
        return status == G_IO_STATUS_AGAIN;
    }
}

void RequestReader::handle(const std::vector<std::string>& request) {
    // Relies on decode giving at least one field.
    const std::string& name = request[0];
    if (name == WebViewProtocol::LOAD && request.size() == 3) {
        if (auto serial = number<std::uint64_t>(request[1])) page_.load(*serial, request[2]);
    } else if (name == WebViewProtocol::DECIDE && request.size() == 3) {
        if (auto navigation = number<std::uint64_t>(request[1])) page_.decide(*navigation, request[2] == WebViewProtocol::GO);
    } else if (name == WebViewProtocol::VIEWPORT && request.size() == 1) {
        // Without a rectangle the page is hidden until a new one comes.
        page_.setViewport(std::nullopt);
    } else if (name == WebViewProtocol::VIEWPORT && request.size() == 5) {
        auto x = number<int>(request[1]);
        auto y = number<int>(request[2]);
        auto width = number<int>(request[3]);
        auto height = number<int>(request[4]);
        if (x && y && width && height) page_.setViewport(GdkRectangle{*x, *y, *width, *height});
    } else if (name == WebViewProtocol::SHOW) {
        page_.show();
    }
}

}  // namespace webview
