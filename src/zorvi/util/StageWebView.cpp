#include "zorvi/util/StageWebView.h"

#include "runtime/core/Trace.h"
#include "runtime/web/WebViewService.h"
#include "zorvi/util/StageWebViewPage.h"
#include "zorvi/util/Utility.h"

namespace zorvi::util {

void StageWebView::showStageWebView(const std::string& url, const std::shared_ptr<runtime::MovieClip>& exitButton,
                                    runtime::Stage& stage, std::function<void()> onFail) {
    // A second page would lie over the first, and a second tap on an icon would open one.
    if (auto shown = page_.lock(); shown != nullptr && shown->isOpen()) {
        runtime::Trace::write("A web page is already open; " + url + " is not shown.");
        return;
    }
    runtime::WebViewService& webViews = Utility::createStageWebViewClass();
    auto page = std::make_shared<StageWebViewPage>(url, exitButton, std::move(onFail));
    page->open(stage, webViews.create());
    page_ = page;
}

}  // namespace zorvi::util
