// The helper's one web page: a WebKit view in a window of its own, placed inside the game's window
// (an X11 child window at the viewport) or, without one, shown as a window beside it.
//
// Loads asked for by the game pass silently; so do the server's redirects. Every other navigation of the
// page is reported to the game and waits until the game lets it go on or drops it: taps on links and
// forms and requests for new windows as they are asked for; the moves of scripts and refreshes, which
// cannot be told apart from a frame inside the page loading its own document until then, when the
// answer for the page itself arrives (before anything of it shows).
#pragma once

#include <webkit2/webkit2.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace webview {

class PageWindow {
public:
    // Hands one report (fields of WebViewProtocol) to the game.
    using Report = std::function<void(std::initializer_list<std::string_view>)>;

    // parentWindow: the X11 window to show inside; 0 for a window of its own.
    PageWindow(unsigned long parentWindow, Report report);
    PageWindow(const PageWindow&) = delete;
    PageWindow& operator=(const PageWindow&) = delete;
    ~PageWindow();

    void load(std::uint64_t serial, const std::string& address);
    void decide(std::uint64_t navigation, bool goOn);
    void setViewport(const std::optional<GdkRectangle>& viewport);
    void show();

private:
    struct WaitingNavigation {
        WebKitPolicyDecision* decision;
        std::string address;
        bool newWindow;  // the page asked for another window: the address opens in this one
    };
    struct TitleRequest {
        PageWindow* page;
        std::uint64_t loadStart;
    };

    static gboolean decidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer page);
    static void loadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer page);
    static gboolean loadFailed(WebKitWebView* view, WebKitLoadEvent event, gchar* address, GError* error, gpointer page);
    static void webProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer page);
    static void titleRead(GObject* view, GAsyncResult* result, gpointer request);

    void decideNavigation(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
    void decideResponse(WebKitPolicyDecision* decision);
    void hold(std::string address, WebKitPolicyDecision* decision, bool newWindow);
    void useSilently(WebKitPolicyDecision* decision, const std::string& address);
    void dropWaitingNavigations();
    void finished();
    void placeWindow();
    std::string serialText() const { return std::to_string(serial_); }

    unsigned long parentWindow_;
    Report report_;
    GtkWidget* window_;
    WebKitWebView* view_;
    std::uint64_t serial_ = 0;
    // Our own load has been asked for and its navigation not yet seen.
    bool ownLoadPending_ = false;
    // A navigation let go on without a report is under way: the next answer for the page is its own.
    bool silentNavigation_ = false;
    // Counts the loads started, so that a title read for an earlier one is dropped.
    std::uint64_t loadStarts_ = 0;
    bool loadFailed_ = false;
    std::map<std::uint64_t, WaitingNavigation> waiting_;
    std::uint64_t nextNavigation_ = 1;
    std::optional<GdkRectangle> viewport_;
    bool shown_ = false;
};

}  // namespace webview
