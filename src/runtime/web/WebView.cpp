/*
 * Forwards calls to the page and turns the page's reports into events. A report is copied into a
 * closure and queued on the scheduler with the load count of that moment, then dropped if the
 * count has moved on or the view has gone. A null page pointer is what marks the view as disposed.
 */
#include "runtime/web/WebView.h"

#include "runtime/time/Scheduler.h"
#include "runtime/web/LocationChangeEvent.h"
#include "runtime/web/WebViewErrorEvent.h"

namespace runtime {

WebView::WebView(Scheduler& scheduler, std::unique_ptr<WebPage> page) : scheduler_(scheduler), page_(std::move(page)) {
    page_->setObserver(this);
}

WebView::~WebView() { dispose(); }

void WebView::setViewport(const std::optional<Rectangle>& viewport) {
    if (isDisposed()) return;
    viewport_ = viewport;
    page_->setViewport(viewport);
}

void WebView::loadURL(const std::string& address) {
    if (isDisposed()) return;
    // Counted before the page is asked, so that reports still queued for the earlier load no
    // longer match.
    ++loads_;
    page_->load(address);
}

void WebView::attach(Stage& stage) {
    if (isDisposed()) return;
    stage_ = &stage;
    page_->show();
}

void WebView::dispose() {
    page_.reset();
    viewport_.reset();
    stage_ = nullptr;
}

void WebView::pageLocationChanging(std::uint64_t navigation, const std::string& address) {
    deliver([navigation, address](WebView& view) {
        LocationChangeEvent event(address);
        std::uint64_t loads = view.loads_;
        view.dispatchEvent(event);
        // A listener may have disposed the view during the dispatch, which leaves no page to
        // decide on.
        if (view.isDisposed()) return;
        // A listener that loads another address has replaced the move already.
        view.page_->decide(navigation, !event.isDefaultPrevented() && view.loads_ == loads);
    });
}

void WebView::pageLoaded(const std::string& address, const std::string& title) {
    deliver([address, title](WebView& view) {
        // Stored before the dispatch, so that listeners already read the new address and title
        // from the view.
        view.location_ = address;
        view.title_ = title;
        Event complete(COMPLETE);
        view.dispatchEvent(complete);
    });
}

void WebView::pageFailed(const std::string& address, const std::string& reason) {
    deliver([address, reason](WebView& view) {
        WebViewErrorEvent error(address, reason);
        view.dispatchEvent(error);
    });
}

void WebView::deliver(std::function<void(WebView&)> announce) {
    // The weak pointer lets a view die while a report is queued; once locked, it keeps the view
    // alive through its listeners.
    scheduler_.after(0, [weak = weak_from_this(), loads = loads_, announce = std::move(announce)] {
        auto view = std::static_pointer_cast<WebView>(weak.lock());
        if (view == nullptr || view->isDisposed() || view->loads_ != loads) return;
        announce(*view);
    });
}

}  // namespace runtime
