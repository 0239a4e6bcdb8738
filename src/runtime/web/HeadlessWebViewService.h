// The web view service of headless runs: pages fetched over libcurl and never drawn, so that the rules
// about titles, failures and address changes can be tested without a display. Tests reach the open
// pages to see what the platform was asked and to make a page follow a link.
#pragma once

#include <memory>
#include <vector>

#include "runtime/web/HeadlessWebPage.h"
#include "runtime/web/WebViewService.h"

namespace runtime {

class HeadlessWebViewService : public WebViewService {
public:
    explicit HeadlessWebViewService(Scheduler& scheduler);
    // Pages still open go on without their service.
    ~HeadlessWebViewService() override;

    // The pages not yet disposed, oldest first.
    const std::vector<HeadlessWebPage*>& pages() const { return pages_; }

protected:
    std::unique_ptr<WebPage> makePage() override;

private:
    friend class HeadlessWebPage;
    void forget(HeadlessWebPage* page);

    Scheduler& scheduler_;
    std::vector<HeadlessWebPage*> pages_;
};

}  // namespace runtime
