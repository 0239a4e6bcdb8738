/*
 * Starts the helper with one end of a socket pair as its standard input and output, then exchanges
 * lines with it. Requests gather in outgoing_, which flush() writes at once and again on later
 * polls. poll() also reads reports into incoming_, and handle() passes those about the current
 * load to the observer. serial_ numbers the loads, which is how older reports are told apart. Once
 * stoppedReason_ is set, further requests are dropped and poll() fails the latest load with that
 * reason, unless it has failed already.
 */
#include "runtime/web/DesktopWebPage.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "runtime/web/WebViewProtocol.h"

extern char** environ;

namespace runtime {

namespace {

constexpr auto HELPER_GRACE = std::chrono::seconds(2);
constexpr std::size_t MAX_REPORT_BYTES = 64 * 1024;

// Waits for the helper on a thread of its own, and stops it if it has not ended within the grace time.
void reapWhenEnded(pid_t helper) {
    // The thread is detached and holds only the process id, so it can outlive the page and nobody
    // waits for it.
    std::thread([helper] {
        auto deadline = std::chrono::steady_clock::now() + HELPER_GRACE;
        while (waitpid(helper, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(helper, SIGKILL);
                // A killed process stays a zombie until it is waited for.
                waitpid(helper, nullptr, 0);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }).detach();
}

std::optional<std::uint64_t> serialOf(const std::string& text) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number in range: "12" gives 12, while "12x", an empty text or an
    // overflowing number gives nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string pixels(double value) { return std::to_string(std::lround(value)); }

}  // namespace

DesktopWebPage::DesktopWebPage(Scheduler& scheduler, const std::string& helperPath, std::uint64_t parentWindow)
    : scheduler_(scheduler) {
    int ends[2];
    // Close-on-exec keeps both ends out of started programs; the copies that dup2 makes for the
    // helper do not inherit the flag.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        stoppedReason_ = std::string("The web view has no channel to its helper: ") + std::strerror(errno) + ".";
    } else {
        // The helper reads requests on its standard input and reports on its standard output.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        std::string program = helperPath;
        std::string window = std::to_string(parentWindow);
        char* argv[] = {program.data(), window.data(), nullptr};
        int error = posix_spawn(&helper_, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // With this copy left open, the helper's end would never count as closed, and receive()
        // would not notice that the helper is gone.
        close(ends[1]);
        socket_ = ends[0];
        fcntl(socket_, F_SETFL, fcntl(socket_, F_GETFL) | O_NONBLOCK);
        if (error != 0) {
            // Keeps the destructor from waiting for a process that was never started; the socket
            // is still closed there.
            helper_ = -1;
            stoppedReason_ = "The web view's helper " + helperPath + " could not be started: " + std::strerror(error) + ".";
        }
    }
    // Runs even when the start failed, because poll() is what reports that failure to the
    // observer.
    pollTimer_ = scheduler_.every(POLL_INTERVAL_MS, [this] { poll(); });
}

DesktopWebPage::~DesktopWebPage() {
    // The timer's callback uses this page, so it goes first; the socket is closed before the wait
    // because that is the helper's sign to end.
    scheduler_.cancel(pollTimer_);
    if (socket_ >= 0) close(socket_);
    if (helper_ > 0) reapWhenEnded(helper_);
}

void DesktopWebPage::load(const std::string& address) {
    address_ = address;
    // The number rises even when the helper has stopped and send() drops the request; that is how
    // poll() knows of a load still to fail.
    send({WebViewProtocol::LOAD, std::to_string(++serial_), address});
}

void DesktopWebPage::decide(std::uint64_t navigation, bool goOn) {
    send({WebViewProtocol::DECIDE, std::to_string(navigation), goOn ? WebViewProtocol::GO : WebViewProtocol::DROP});
}

void DesktopWebPage::setViewport(const std::optional<Rectangle>& viewport) {
    if (!viewport) {
        send({WebViewProtocol::VIEWPORT});
        return;
    }
    send({WebViewProtocol::VIEWPORT, pixels(viewport->x), pixels(viewport->y), pixels(viewport->width),
          pixels(viewport->height)});
}

void DesktopWebPage::show() { send({WebViewProtocol::SHOW}); }

void DesktopWebPage::send(std::initializer_list<std::string_view> fields) {
    if (!stoppedReason_.empty()) return;
    outgoing_ += WebViewProtocol::encode(fields);
    flush();
}

void DesktopWebPage::poll() {
    if (stoppedReason_.empty()) {
        flush();
        receive();
    }
    // A load asked for while (or after) the helper stopped fails once.
    if (!stoppedReason_.empty() && serial_ > failedSerial_) {
        // Set before the call, so a load() made by the observer gets a higher number and fails on
        // the next poll. With serial_ 3 and failedSerial_ 2, load 3 fails once and then both are
        // 3. A page that had finished loading fails too when the helper stops.
        failedSerial_ = serial_;
        if (observer_ != nullptr) observer_->pageFailed(address_, stoppedReason_);
    }
}

void DesktopWebPage::flush() {
    while (!outgoing_.empty()) {
        // Without MSG_NOSIGNAL, writing to a helper that has ended would raise SIGPIPE, which by
        // default ends the whole program.
        ssize_t written = ::send(socket_, outgoing_.data(), outgoing_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (written <= 0) {
            stopped("The web view's helper stopped.");
            return;
        }
        // The socket may take only part of the text; the rest stays first in line.
        outgoing_.erase(0, static_cast<std::size_t>(written));
    }
}

void DesktopWebPage::receive() {
    char buffer[4096];
    for (;;) {
        ssize_t got = recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // Zero bytes means that the helper closed its end.
        if (got <= 0) {
            stopped("The web view's helper stopped.");
            break;
        }
        incoming_.append(buffer, static_cast<std::size_t>(got));
    }
    // The reason is checked for every line because an observer called by handle() may send a
    // request, and a failed write there stops the page.
    for (std::size_t end; stoppedReason_.empty() && (end = incoming_.find('\n')) != std::string::npos;) {
        std::string line = incoming_.substr(0, end);
        incoming_.erase(0, end + 1);
        handle(WebViewProtocol::decode(line));
    }
    // Only an unfinished line is left here unless the page has stopped, so this limits how much
    // one report can pile up.
    if (incoming_.size() > MAX_REPORT_BYTES) stopped("The web view's helper sent a report too long to read.");
}

void DesktopWebPage::handle(const std::vector<std::string>& report) {
    if (report.size() != 4 || observer_ == nullptr) return;
    // A report about a load since replaced is stale.
    if (serialOf(report[1]) != serial_) return;
    const std::string& kind = report[0];
    if (kind == WebViewProtocol::CHANGING) {
        if (auto navigation = serialOf(report[2])) observer_->pageLocationChanging(*navigation, report[3]);
    } else if (kind == WebViewProtocol::FINISHED) {
        address_ = report[2];
        observer_->pageLoaded(report[2], report[3]);
    } else if (kind == WebViewProtocol::FAILED) {
        // Marks this load as failed already, so that a helper stopping later does not fail it
        // again.
        failedSerial_ = serial_;
        observer_->pageFailed(report[2], report[3]);
    }
}

void DesktopWebPage::stopped(const std::string& reason) {
    // The first reason is kept; later ones are often just its consequences.
    if (stoppedReason_.empty()) stoppedReason_ = reason;
}

}  // namespace runtime
