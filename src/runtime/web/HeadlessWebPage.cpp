/*
 * Loads a page's bytes with curl on a scheduler timer and reports only its address and title,
 * without showing anything. start() replaces the transfer and makes sure that the timer runs;
 * poll() moves the transfer on, and finish() ends both and tells the observer. A followed link
 * waits in waitingNavigations_ until decide() starts or drops it.
 */
#include "runtime/web/HeadlessWebPage.h"

#include "runtime/net/CurlSetup.h"
#include "runtime/web/HeadlessWebViewService.h"
#include "runtime/web/PageTitle.h"

namespace runtime {

// One download with its curl handles and the body read so far. Curl keeps pointers to this object
// and its error text, so it must stay at one place in memory.
struct HeadlessWebPage::Transfer {
    CURLM* multi = curl_multi_init();
    CURL* easy;
    std::string body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    explicit Transfer(const std::string& address) : easy(CurlSetup::newTransfer(address, "http,https,file")) {
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
        curl_multi_add_handle(multi, easy);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The easy handle has to leave the multi handle before either is cleaned up.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
    }

    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* context) {
        auto& transfer = *static_cast<Transfer*>(context);
        std::size_t length = size * count;
        // A body of exactly MAX_BYTES still fits; the first piece that goes past it is dropped
        // whole.
        if (transfer.body.size() + length > MAX_BYTES) {
            transfer.tooLarge = true;
            return 0;  // makes curl end the transfer
        }
        transfer.body.append(data, length);
        return length;
    }
};

HeadlessWebPage::HeadlessWebPage(Scheduler& scheduler, HeadlessWebViewService* service)
    : scheduler_(scheduler), service_(service) {
    CurlSetup::ensureGlobalInit();
}

HeadlessWebPage::~HeadlessWebPage() {
    scheduler_.cancel(pollTimer_);
    if (service_ != nullptr) service_->forget(this);
}

void HeadlessWebPage::load(const std::string& address) {
    // A new load makes links still waiting for a decision void: decide() no longer finds them.
    waitingNavigations_.clear();
    start(address);
}

void HeadlessWebPage::decide(std::uint64_t navigation, bool goOn) {
    auto waiting = waitingNavigations_.find(navigation);
    if (waiting == waitingNavigations_.end()) return;
    // Copied out because erasing the entry destroys the original.
    std::string address = waiting->second;
    waitingNavigations_.erase(waiting);
    if (goOn) start(address);
}

void HeadlessWebPage::followLink(const std::string& address) {
    std::uint64_t navigation = nextNavigation_++;
    waitingNavigations_.emplace(navigation, address);
    // The observer is called from the scheduler, not from within followLink(). By then the page
    // may be gone, which the weak pointer tells, or a load() may have cleared the navigation.
    scheduler_.after(0, [this, alive = std::weak_ptr<bool>(alive_), navigation, address] {
        if (alive.expired() || !waitingNavigations_.contains(navigation) || observer_ == nullptr) return;
        observer_->pageLocationChanging(navigation, address);
    });
}

void HeadlessWebPage::start(const std::string& address) {
    address_ = address;
    // Destroys a transfer still under way, which therefore never reports; its timer is kept for
    // the new one.
    transfer_ = std::make_unique<Transfer>(address);
    if (!pollTimer_) pollTimer_ = scheduler_.every(POLL_INTERVAL_MS, [this] { poll(); });
}

void HeadlessWebPage::poll() {
    int running = 0;
    curl_multi_perform(transfer_->multi, &running);
    if (running == 0) finish();
}

void HeadlessWebPage::finish() {
    // Transfer and timer are both released before the observer is called, so that a load() from
    // its callback can start new ones while this result is still being read.
    std::unique_ptr<Transfer> transfer = std::move(transfer_);
    scheduler_.cancel(pollTimer_);
    pollTimer_ = TimerId{};
    CURLcode result = CURLE_OK;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(transfer->multi, &queued)) {
        if (message->msg == CURLMSG_DONE) result = message->data.result;
    }
    char* effective = nullptr;
    curl_easy_getinfo(transfer->easy, CURLINFO_EFFECTIVE_URL, &effective);
    // Curl's last used address, which differs from the requested one after a redirect. The text
    // belongs to the handle, so it is copied.
    if (effective != nullptr) address_ = effective;
    if (observer_ == nullptr) return;
    // Checked first, because refusing the data also makes curl report an error, whose text would
    // hide the real cause.
    if (transfer->tooLarge) {
        observer_->pageFailed(address_, "The page at " + address_ + " is larger than " + std::to_string(MAX_BYTES) + " bytes.");
    } else if (result != CURLE_OK) {
        // The transfer's own text is more exact, but curl may leave it empty.
        std::string detail = transfer->errorText[0] != '\0' ? transfer->errorText : curl_easy_strerror(result);
        observer_->pageFailed(address_, "The page at " + address_ + " could not be loaded: " + detail + ".");
    } else {
        observer_->pageLoaded(address_, PageTitle::fromHtml(transfer->body));
    }
}

}  // namespace runtime
