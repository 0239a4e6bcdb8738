/*
 * Makes a page for the web view service from two things looked up anew each time: the path of the
 * helper program and the number of the native window to show it in. A window that SDL cannot find
 * or that is not an X11 window gives 0.
 */
#include "runtime/web/DesktopWebViewService.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/web/DesktopWebPage.h"

namespace runtime {

DesktopWebViewService::DesktopWebViewService(Scheduler& scheduler, std::uint32_t sdlWindowId)
    : WebViewService(scheduler), scheduler_(scheduler), sdlWindowId_(sdlWindowId) {}

std::string DesktopWebViewService::helperPath() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path beside = program.parent_path() / HELPER_NAME;
        // A file that is there but may not be executed is passed over as well.
        if (access(beside.c_str(), X_OK) == 0) return beside;
    }
    return ZV_WEB_HELPER_BUILD_PATH;
}

std::unique_ptr<WebPage> DesktopWebViewService::makePage() {
    return std::make_unique<DesktopWebPage>(scheduler_, helperPath(), nativeWindow());
}

std::uint64_t DesktopWebViewService::nativeWindow() const {
    SDL_Window* window = SDL_GetWindowFromID(sdlWindowId_);
    SDL_SysWMinfo info;
    // SDL reads the version from the struct before filling it, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return 0;
    return info.info.x11.window;
}

}  // namespace runtime
