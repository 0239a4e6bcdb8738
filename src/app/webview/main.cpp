// The web view helper: shows one web page for the game, inside the game's window, in a process of its
// own, so that the page's toolkit and its loop never run on the game's thread. It reads the game's
// requests on standard input, writes its reports to standard output (runtime/web/WebViewProtocol.h) and
// ends when the game closes its input.
//
// Usage: tarnhollow-webview [X11 window to show inside]
#include <gtk/gtk.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/webview/PageWindow.h"
#include "app/webview/RequestReader.h"
#include "runtime/web/WebViewProtocol.h"

// Caches that the toolkit's libraries keep for the life of the process, which LeakSanitizer would report
// as leaks in a sanitizer build; read by the sanitizer's runtime only.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libjavascriptcoregtk\nleak:libglib-2.0.so\nleak:libdbus-1.so\n";
}

namespace {

void writeAll(int channel, const std::string& data) {
    for (std::size_t sent = 0; sent < data.size();) {
        ssize_t written = write(channel, data.data() + sent, data.size() - sent);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // The game has gone; so does the page.
            gtk_main_quit();
            return;
        }
        sent += static_cast<std::size_t>(written);
    }
}

}  // namespace

int main(int argc, char** argv) {
    unsigned long parentWindow = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 0;
    std::signal(SIGPIPE, SIG_IGN);
    // Reports get a descriptor of their own; whatever a library prints goes to standard error instead.
    int reports = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    // A window inside another program's window is an X11 matter.
    if (parentWindow != 0) gdk_set_allowed_backends("x11");
    if (!gtk_init_check(&argc, &argv)) return 1;
    webview::PageWindow page(parentWindow, [reports](std::initializer_list<std::string_view> fields) {
        writeAll(reports, runtime::WebViewProtocol::encode(fields));
    });
    webview::RequestReader reader(STDIN_FILENO, page);
    gtk_main();
    return 0;
}
