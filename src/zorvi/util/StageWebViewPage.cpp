/*
 * Runs the life of one web page over the stage: open puts a hidden backdrop and exit button in
 * place and starts the load, and the web view's events decide what follows. A good load reveals
 * everything, while a failed one closes the page and then tells the caller. webView_ doubles as
 * the open flag: it is set in open and emptied in close, and the handlers test it first so that
 * late events do nothing.
 */
#include "zorvi/util/StageWebViewPage.h"

#include <optional>

#include "runtime/display/MouseEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/web/LocationChangeEvent.h"
#include "runtime/web/WebViewErrorEvent.h"
#include "zorvi/util/StageWebView.h"
#include "zorvi/util/Utility.h"

namespace zorvi::util {

namespace {

constexpr std::uint32_t BACKDROP_COLOR = 0xFFFFFF;

// Stores' addresses, sought as they are written, case and all.
bool isStoreAddress(const std::string& address) {
    return address.find("apple") != std::string::npos || address.find("google") != std::string::npos;
}

// An error page (404, 503 and the like) has a title that begins with its status.
bool isErrorTitle(const std::string& title) { return !title.empty() && (title[0] == '4' || title[0] == '5'); }

}  // namespace

StageWebViewPage::StageWebViewPage(std::string url, std::shared_ptr<runtime::MovieClip> exitButton,
                                   std::function<void()> onFail)
    : url_(std::move(url)), exitButton_(std::move(exitButton)), onFail_(std::move(onFail)) {}

// Covers a page dropped without close, which leaves webView_ empty. Calling close here would not
// work, because shared_from_this yields no pointer during destruction.
StageWebViewPage::~StageWebViewPage() {
    if (webView_ != nullptr) webView_->dispose();
}

// Needs a shared_ptr that already owns the page, so it cannot be used in the constructor; the
// listeners are set up in open instead.
std::shared_ptr<StageWebViewPage> StageWebViewPage::self() {
    return std::static_pointer_cast<StageWebViewPage>(shared_from_this());
}

void StageWebViewPage::open(runtime::Stage& stage, runtime::WebViewPtr webView) {
    const int width = stage.stageWidth();
    const int height = stage.stageHeight();
    graphics().beginFill(BACKDROP_COLOR);
    graphics().drawRect(0, 0, width, height);
    graphics().endFill();
    setVisible(false);
    stage.addChild(self());

    // Serves as both the web view's width and the button's x. On a stage 640 wide with a button 40
    // wide it is 595: the page covers 0 to 595, the button 595 to 635, and 5 stay free at the
    // edge.
    const double pageWidth = width - exitButton_->width() - StageWebView::EXIT_BUTTON_MARGINS;
    exitButton_->setButtonMode(true);
    exitButton_->setUseHandCursor(true);
    exitButton_->setX(pageWidth);
    exitButton_->setY(StageWebView::EXIT_BUTTON_MARGINS);
    exitButton_->setVisible(false);
    stage.addChild(exitButton_);
    // The listeners hold the page weakly; a strong pointer in the web view's listeners would form
    // a cycle, since the page owns the web view. The handle is kept because the button belongs to
    // the caller too and may outlive the page.
    exitListener_ = exitButton_->addEventListener(runtime::MouseEvent::CLICK, [page = std::weak_ptr(self())](runtime::Event&) {
        if (auto alive = page.lock()) alive->close();
    });

    webView_ = std::move(webView);
    webView_->setViewport(runtime::Rectangle{0, 0, pageWidth, static_cast<double>(height)});
    webView_->on<runtime::LocationChangeEvent>(runtime::LocationChangeEvent::LOCATION_CHANGING,
                                               [page = std::weak_ptr(self())](runtime::LocationChangeEvent& event) {
                                                   if (auto alive = page.lock()) alive->locationChanging(event);
                                               });
    webView_->addEventListener(runtime::WebView::COMPLETE, [page = std::weak_ptr(self())](runtime::Event&) {
        if (auto alive = page.lock()) alive->loaded();
    });
    webView_->addEventListener(runtime::WebViewErrorEvent::ERROR, [page = std::weak_ptr(self())](runtime::Event&) {
        if (auto alive = page.lock()) alive->fail();
    });
    // Loading starts last, once the listeners that must hear its outcome are in place.
    webView_->loadURL(url_);
}

void StageWebViewPage::locationChanging(const runtime::LocationChangeEvent& event) {
    // Other addresses pass through untouched and load inside the page.
    if (!isOpen() || !isStoreAddress(event.location())) return;
    Utility::openLink(event.location());
    // Our own load: it announces no change of address, so an address with a store's name cannot loop.
    webView_->loadURL(url_);
}

void StageWebViewPage::loaded() {
    if (!isOpen()) return;
    // A server's error page still counts as a completed load, so a title such as "404 Not Found"
    // is what turns it into a failure.
    if (isErrorTitle(webView_->title())) {
        fail();
        return;
    }
    if (stage() == nullptr) {  // taken off the surface by someone else meanwhile
        close();
        return;
    }
    webView_->attach(*stage());
    setVisible(true);
    exitButton_->setVisible(true);
}

// Closing comes first, so onFail_ finds isOpen() false and may show another page at once. It also
// limits onFail_ to one run, as a second failure returns at the test. The listener's locked
// pointer keeps this object alive meanwhile.
void StageWebViewPage::fail() {
    if (!isOpen()) return;
    close();
    if (onFail_) onFail_();
}

void StageWebViewPage::close() {
    if (!isOpen()) return;
    auto page = self();  // the stage lets go of the page below
    // Emptying webView_ before anything is torn down makes isOpen() false at once, so an event
    // raised by the steps below cannot start a second close.
    runtime::WebViewPtr webView = std::move(webView_);
    webView->setViewport(std::nullopt);
    webView->dispose();
    exitButton_->removeEventListener(exitListener_);
    // The button may already have been taken off its parent elsewhere.
    if (exitButton_->parent() != nullptr) exitButton_->parent()->removeChild(exitButton_);
    if (parent() != nullptr) parent()->removeChild(page);
}

}  // namespace zorvi::util
