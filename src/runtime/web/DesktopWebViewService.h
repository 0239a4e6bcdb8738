// The web view service of the desktop host: each page is shown by WebKitGTK in a helper program of
// ours, inside the game's window where that is an X11 window, so that the page's toolkit never runs on
// (or waits in) the game's loop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/web/WebViewService.h"

namespace runtime {

class DesktopWebViewService : public WebViewService {
public:
    static constexpr const char* HELPER_NAME = "tarnhollow-webview";

    // sdlWindowId: the game's window, as SDL numbers it.
    DesktopWebViewService(Scheduler& scheduler, std::uint32_t sdlWindowId);

    // Beside the running program, else where the build put it.
    static std::string helperPath();

protected:
    std::unique_ptr<WebPage> makePage() override;

private:
    // Read for every page: SDL may replace the native window when it first draws.
    std::uint64_t nativeWindow() const;

    Scheduler& scheduler_;
    std::uint32_t sdlWindowId_;
};

}  // namespace runtime
