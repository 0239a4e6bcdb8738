/*
 * Lists the pages it makes by raw pointer while their callers own them. If the service goes first,
 * it clears the listed pages' pointers back to it, so none is left dangling.
 */
#include "runtime/web/HeadlessWebViewService.h"

#include <algorithm>

namespace runtime {

HeadlessWebViewService::HeadlessWebViewService(Scheduler& scheduler) : WebViewService(scheduler), scheduler_(scheduler) {}

HeadlessWebViewService::~HeadlessWebViewService() {
    for (HeadlessWebPage* page : pages_) page->service_ = nullptr;
}

std::unique_ptr<WebPage> HeadlessWebViewService::makePage() {
    auto page = std::make_unique<HeadlessWebPage>(scheduler_, this);
    pages_.push_back(page.get());
    return page;
}

void HeadlessWebViewService::forget(HeadlessWebPage* page) { std::erase(pages_, page); }

}  // namespace runtime
