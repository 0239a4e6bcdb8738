// One page shown by StageWebView. It is the page's white backdrop, and holds what the page is made of
// (the web view, the exit button, the address and the failure callback), so that the page lives exactly
// as long as the display surface holds it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/web/WebView.h"

namespace runtime {
class LocationChangeEvent;
class MovieClip;
}  // namespace runtime

namespace zorvi::util {

class StageWebViewPage : public runtime::Sprite {
public:
    StageWebViewPage(std::string url, std::shared_ptr<runtime::MovieClip> exitButton, std::function<void()> onFail);
    ~StageWebViewPage() override;

    // Puts the backdrop and the exit button on the stage, hidden, and starts loading the page.
    void open(runtime::Stage& stage, runtime::WebViewPtr webView);
    // Takes everything off the stage and disposes of the web view; closing again does nothing.
    void close();
    bool isOpen() const { return webView_ != nullptr; }

    std::string className() const override { return "StageWebViewPage"; }

private:
    std::shared_ptr<StageWebViewPage> self();
    void locationChanging(const runtime::LocationChangeEvent& event);
    void loaded();
    void fail();

    std::string url_;
    std::shared_ptr<runtime::MovieClip> exitButton_;
    std::function<void()> onFail_;
    runtime::WebViewPtr webView_;
    runtime::ListenerHandle exitListener_;
};

}  // namespace zorvi::util
