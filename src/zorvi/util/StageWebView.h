// A web page shown inside the game, over everything on the display surface, with an exit button in the
// top right corner. The page shows only once it has loaded without an error; one that fails goes away at
// once and the caller is told. Addresses of the app stores go to the system browser instead.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace runtime {
class MovieClip;
class Stage;
}  // namespace runtime

namespace zorvi::util {

class StageWebViewPage;

class StageWebView {
public:
    // The exit button's distance from the top and right edges, and the strip beside it kept free of the page.
    static constexpr int EXIT_BUTTON_MARGINS = 5;

    // Returns at once; onFail runs when the page fails to load or loads an error page. While another
    // page is loading or shown, the call is refused with a trace warning and shows nothing.
    static void showStageWebView(const std::string& url, const std::shared_ptr<runtime::MovieClip>& exitButton,
                                 runtime::Stage& stage, std::function<void()> onFail = {});

private:
    // The page of the last call, held by the display surface; expired or closed once it has gone.
    static inline std::weak_ptr<StageWebViewPage> page_;
};

}  // namespace zorvi::util
