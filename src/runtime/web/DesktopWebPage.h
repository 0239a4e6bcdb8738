// One page of the desktop web view: a helper program of ours (src/app/webview) that shows the page with
// WebKitGTK in a process of its own, inside the game's window, and speaks WebViewProtocol over a socket.
//
// Nothing here waits on the helper: requests are queued and written as the socket takes them, reports
// are read on a timer while the page lives. A helper that cannot start or that stops makes the page fail.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/time/Scheduler.h"
#include "runtime/web/WebPage.h"

namespace runtime {

class DesktopWebPage : public WebPage {
public:
    static constexpr double POLL_INTERVAL_MS = 20;

    // parentWindow: the X11 window of the game to show inside; 0 when there is none.
    DesktopWebPage(Scheduler& scheduler, const std::string& helperPath, std::uint64_t parentWindow);
    // Closes the socket, on which the helper ends; one that does not is stopped a little later.
    ~DesktopWebPage() override;

    void load(const std::string& address) override;
    void decide(std::uint64_t navigation, bool goOn) override;
    void setViewport(const std::optional<Rectangle>& viewport) override;
    void show() override;

private:
    void send(std::initializer_list<std::string_view> fields);
    void poll();
    void flush();
    void receive();
    void handle(const std::vector<std::string>& report);
    // The helper is gone: the load under way, or the next one, fails with the reason.
    void stopped(const std::string& reason);

    Scheduler& scheduler_;
    pid_t helper_ = -1;
    int socket_ = -1;
    std::string outgoing_;
    std::string incoming_;
    std::string stoppedReason_;
    std::uint64_t serial_ = 0;
    std::uint64_t failedSerial_ = 0;
    std::string address_;
    TimerId pollTimer_;
};

}  // namespace runtime
