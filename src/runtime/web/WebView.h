// An embedded web page over the display surface: a viewport, loading by address, the page's title,
// attaching to the surface and disposal, with three announcements.
//
// "locationChanging" (LocationChangeEvent) when the page itself is about to go to another address, never
// for a load asked for by loadURL; "complete" when a page has loaded; "error" (WebViewErrorEvent) when one
// failed. Announcements come on a later tick, never inside a call, and none comes once the view is
// disposed or about a load that loadURL has replaced since. Made by WebViewService::create.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/EventDispatcher.h"
#include "runtime/display/Rectangle.h"
#include "runtime/web/WebPage.h"

namespace runtime {

class Scheduler;
class Stage;

class WebView : public EventDispatcher, private WebPage::Observer {
public:
    static constexpr const char* COMPLETE = "complete";

    WebView(Scheduler& scheduler, std::unique_ptr<WebPage> page);
    ~WebView() override;

    // Where the page shows, in the surface's pixels; none hides it.
    const std::optional<Rectangle>& viewport() const { return viewport_; }
    void setViewport(const std::optional<Rectangle>& viewport);
    void loadURL(const std::string& address);
    // The address and the title of the page that loaded last.
    const std::string& location() const { return location_; }
    const std::string& title() const { return title_; }
    // The page shows over the surface, at its viewport, from now on.
    void attach(Stage& stage);
    Stage* stage() const { return stage_; }
    // Ends the page for good; further calls do nothing.
    void dispose();
    bool isDisposed() const { return page_ == nullptr; }

    std::string className() const override { return "WebView"; }

private:
    void pageLocationChanging(std::uint64_t navigation, const std::string& address) override;
    void pageLoaded(const std::string& address, const std::string& title) override;
    void pageFailed(const std::string& address, const std::string& reason) override;
    // Runs the announcement on a later tick, unless the view is gone, disposed or loading something else by then.
    void deliver(std::function<void(WebView&)> announce);

    Scheduler& scheduler_;
    std::unique_ptr<WebPage> page_;
    std::optional<Rectangle> viewport_;
    std::string location_;
    std::string title_;
    Stage* stage_ = nullptr;
    std::uint64_t loads_ = 0;
};

using WebViewPtr = std::shared_ptr<WebView>;

}  // namespace runtime
