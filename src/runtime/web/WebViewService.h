// Makes the embedded web views of the run; each host installs the one of its platform.
#pragma once

#include <memory>

#include "runtime/web/WebView.h"

namespace runtime {

class Scheduler;

class WebViewService {
public:
    static constexpr const char* SERVICE_NAME = "web view service";

    WebViewService(const WebViewService&) = delete;
    WebViewService& operator=(const WebViewService&) = delete;
    virtual ~WebViewService();

    static WebViewService& current();
    static bool hasCurrent();

    // A new view with nothing loaded, no viewport and not attached.
    WebViewPtr create();

protected:
    // Installs itself as the run's web view service.
    explicit WebViewService(Scheduler& scheduler);
    virtual std::unique_ptr<WebPage> makePage() = 0;

private:
    Scheduler& scheduler_;
};

}  // namespace runtime
