/*
 * Turns WebKit's signals into reports to the game and the game's answers into policy decisions. A
 * navigation arrives at decidePolicy and is either used at once or put in waiting_ by hold under a
 * fresh number, until decide settles it or a new load drops it. Two flags carry state between
 * signals: ownLoadPending_ from load to the navigation it causes, silentNavigation_ from there to
 * the answer for the main page. When a load ends, the title is fetched by script first, and the
 * finished report follows from that callback.
 */
#include "app/webview/PageWindow.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include "runtime/web/WebViewProtocol.h"

namespace webview {

using runtime::WebViewProtocol;

namespace {

// A load replaced by another, or a navigation the game dropped: no failure of the page.
bool isInterruption(const GError* error) {
    return g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
           g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
}

template <class Function>
void connect(gpointer instance, const char* signal, Function* handler, gpointer data) {
    g_signal_connect(instance, signal, reinterpret_cast<GCallback>(handler), data);
}

}  // namespace

PageWindow::PageWindow(unsigned long parentWindow, Report report)
    : parentWindow_(parentWindow),
      report_(std::move(report)),
      window_(gtk_window_new(parentWindow != 0 ? GTK_WINDOW_POPUP : GTK_WINDOW_TOPLEVEL)) {
    // Nothing of the pages is kept on disk.
    WebKitWebContext* context = webkit_web_context_new_ephemeral();
    view_ = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
    g_object_unref(context);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    gtk_widget_show(GTK_WIDGET(view_));
    connect(view_, "decide-policy", &decidePolicy, this);
    connect(view_, "load-changed", &loadChanged, this);
    connect(view_, "load-failed", &loadFailed, this);
    connect(view_, "web-process-terminated", &webProcessTerminated, this);
    // Only the game's exit button closes the page.
    connect(window_, "delete-event", &gtk_true, nullptr);
    if (parentWindow_ != 0) {
        // The X11 window exists only once the widget is realized, and reparenting needs its id.
        gtk_widget_realize(window_);
        GdkWindow* own = gtk_widget_get_window(window_);
        XReparentWindow(GDK_WINDOW_XDISPLAY(own), GDK_WINDOW_XID(own), parentWindow_, 0, 0);
    }
}

PageWindow::~PageWindow() {
    dropWaitingNavigations();
    gtk_widget_destroy(window_);
}

void PageWindow::load(std::uint64_t serial, const std::string& address) {
    serial_ = serial;
    // A later decide for one of the dropped numbers finds nothing and returns.
    dropWaitingNavigations();
    // Set before the call, so that decideNavigation takes the resulting navigation for the game's
    // own and does not hold it.
    ownLoadPending_ = true;
    webkit_web_view_load_uri(view_, address.c_str());
}

void PageWindow::decide(std::uint64_t navigation, bool goOn) {
    auto found = waiting_.find(navigation);
    if (found == waiting_.end()) return;
    // Copied because erase destroys the entry, and load below would clear the map as well.
    WaitingNavigation waiting = found->second;
    waiting_.erase(found);
    if (goOn && !waiting.newWindow) {
        useSilently(waiting.decision, waiting.address);
    } else {
        webkit_policy_decision_ignore(waiting.decision);
    }
    g_object_unref(waiting.decision);
    // The request for a second window was refused above, so its address is loaded here under the
    // serial already in force. That load also drops the other navigations still waiting.
    if (goOn && waiting.newWindow) load(serial_, waiting.address);
}

void PageWindow::setViewport(const std::optional<GdkRectangle>& viewport) {
    viewport_ = viewport;
    placeWindow();
}

void PageWindow::show() {
    shown_ = true;
    placeWindow();
}

void PageWindow::placeWindow() {
    // Needs show and a non-empty viewport, in either order; until both are there, or once the
    // viewport is withdrawn or shrinks to 0 in one direction, the window is hidden.
    if (!shown_ || !viewport_ || viewport_->width <= 0 || viewport_->height <= 0) {
        gtk_widget_hide(window_);
        return;
    }
    gtk_window_resize(GTK_WINDOW(window_), viewport_->width, viewport_->height);
    gtk_window_move(GTK_WINDOW(window_), viewport_->x, viewport_->y);
    gtk_widget_show(window_);
}

gboolean PageWindow::decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                  gpointer page) {
    auto& self = *static_cast<PageWindow*>(page);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        self.decideResponse(decision);
    } else {
        self.decideNavigation(decision, type);
    }
    // TRUE tells WebKit that the decision is dealt with here, now or later; otherwise its default
    // handler would settle a held one at once.
    return TRUE;
}

void PageWindow::decideNavigation(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    std::string address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    bool newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;
    if (newWindow) {
        hold(address, decision, true);
    } else if (webkit_navigation_action_is_redirect(action)) {
        // A redirect leaves silentNavigation_ as it is: a silent load stays silent through its
        // redirects, and a script's move is still held at its answer.
        webkit_policy_decision_use(decision);
    } else if (ownLoadPending_) {
        ownLoadPending_ = false;
        // The answer for the page will come to decideResponse, which lets it through once because
        // of this flag.
        silentNavigation_ = true;
        webkit_policy_decision_use(decision);
    } else if (webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_OTHER) {
        webkit_policy_decision_use(decision);  // held at its answer if it is the page's own move
    } else {
        hold(address, decision, false);
    }
}

void PageWindow::decideResponse(WebKitPolicyDecision* decision) {
    auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
    // Images, styles and the documents of inner frames pass; here only the page's own document can
    // be held.
    if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) {
        webkit_policy_decision_use(decision);
    } else if (silentNavigation_) {
        silentNavigation_ = false;
        webkit_policy_decision_use(decision);
    } else {
        hold(webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response)), decision, false);
    }
}

void PageWindow::useSilently(WebKitPolicyDecision* decision, const std::string& address) {
    // A move inside the document gets no answer, which would end the silence.
    const gchar* current = webkit_web_view_get_uri(view_);
    std::string_view shown = current != nullptr ? current : "";
    std::string_view target = address;
    // Compares the addresses up to the '#': from page#a to page#b both sides are page, so the flag
    // becomes false. With no '#', find gives npos and substr keeps the whole address.
    silentNavigation_ = target.substr(0, target.find('#')) != shown.substr(0, shown.find('#'));
    webkit_policy_decision_use(decision);
}

void PageWindow::hold(std::string address, WebKitPolicyDecision* decision, bool newWindow) {
    std::uint64_t navigation = nextNavigation_++;
    // Reported before the entry is made, since address is moved from below.
    report_({WebViewProtocol::CHANGING, serialText(), std::to_string(navigation), address});
    // The extra reference keeps the decision alive after the signal returns; decide or
    // dropWaitingNavigations gives it back.
    waiting_.emplace(navigation, WaitingNavigation{WEBKIT_POLICY_DECISION(g_object_ref(decision)), std::move(address),
                                                   newWindow});
}

void PageWindow::dropWaitingNavigations() {
    for (auto& [navigation, waiting] : waiting_) {
        webkit_policy_decision_ignore(waiting.decision);
        g_object_unref(waiting.decision);
    }
    waiting_.clear();
}

void PageWindow::loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer page) {
    auto& self = *static_cast<PageWindow*>(page);
    if (event == WEBKIT_LOAD_STARTED) {
        ++self.loadStarts_;
        self.loadFailed_ = false;
    } else if (event == WEBKIT_LOAD_FINISHED && !self.loadFailed_) {
        self.finished();
    }
}

void PageWindow::finished() {
    // The title may only follow the end of the load; the document knows it by then.
    static constexpr std::string_view READ_TITLE = "document.title";
    // Handed to titleRead, which frees it. The count marks the load: asked at 3, with another load
    // started since, loadStarts_ is 4 and the title is dropped.
    auto* request = new TitleRequest{this, loadStarts_};
    webkit_web_view_evaluate_javascript(view_, READ_TITLE.data(), static_cast<gssize>(READ_TITLE.size()), nullptr,
                                        nullptr, nullptr, &titleRead, request);
}

void PageWindow::titleRead(GObject* view, GAsyncResult* result, gpointer request) {
    TitleRequest read = *static_cast<TitleRequest*>(request);
    delete static_cast<TitleRequest*>(request);
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
    std::string title;
    if (value != nullptr) {
        if (jsc_value_is_string(value)) {
            gchar* text = jsc_value_to_string(value);
            title = text;
            g_free(text);
        }
        g_object_unref(value);
    } else {
        // Scripts off or the page gone: the toolkit's own idea of the title.
        const gchar* known = webkit_web_view_get_title(WEBKIT_WEB_VIEW(view));
        title = known != nullptr ? known : "";
        g_clear_error(&error);
    }
    PageWindow& page = *read.page;
    if (read.loadStart != page.loadStarts_ || page.loadFailed_) return;
    const gchar* address = webkit_web_view_get_uri(page.view_);
    page.report_({WebViewProtocol::FINISHED, page.serialText(), address != nullptr ? address : "", title});
}

gboolean PageWindow::loadFailed(WebKitWebView*, WebKitLoadEvent, gchar* address, GError* error, gpointer page) {
    auto& self = *static_cast<PageWindow*>(page);
    self.loadFailed_ = true;
    // The answer that would have used up the silence will not come; left set, the flag would let
    // the next script's move pass unreported.
    self.silentNavigation_ = false;
    if (!isInterruption(error)) {
        self.report_({WebViewProtocol::FAILED, self.serialText(), address != nullptr ? address : "", error->message});
    }
    return TRUE;  // no error page of the toolkit's own: the game closes the page
}

void PageWindow::webProcessTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason, gpointer page) {
    auto& self = *static_cast<PageWindow*>(page);
    self.loadFailed_ = true;
    const gchar* address = webkit_web_view_get_uri(view);
    self.report_({WebViewProtocol::FAILED, self.serialText(), address != nullptr ? address : "", "The page's process ended."});
}

}  // namespace webview
