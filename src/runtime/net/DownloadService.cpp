/*
 * Runs downloads on one curl multi handle, driven by a single repeating timer. start() files a
 * Transfer in running_ and sets the timer if none is set; poll() lets curl move data, which
 * reaches the bodies through Transfer::receive, then announces what has ended. close() is the one
 * way out of running_ before destruction, for finished and abandoned downloads alike. The timer is
 * cancelled when a poll leaves running_ empty.
 */
#include "runtime/net/DownloadService.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "runtime/core/Installed.h"
#include "runtime/net/CurlSetup.h"
#include "runtime/net/DownloadErrorEvent.h"

namespace runtime {

namespace {

constexpr double MAX_CONNECT_MS = 10000;

bool hasAllowedScheme(const std::string& address) {
    std::string start = address.substr(0, 8);
    std::transform(start.begin(), start.end(), start.begin(), [](unsigned char c) { return std::tolower(c); });
    return start.rfind("http://", 0) == 0 || start.rfind("https://", 0) == 0;
}

CURLM* asMulti(void* multi) { return static_cast<CURLM*>(multi); }

}  // namespace

// Ties a curl handle to its download. Its shared pointer keeps the download alive while it runs,
// even if the caller drops theirs. curl holds raw pointers to this object, so it must stay at one
// address, which the unique_ptr in running_ ensures, and must outlive the easy handle.
struct DownloadService::Transfer {
    DownloadPtr download;
    CURL* easy = nullptr;
    std::string refusal;  // set for an address that is never requested
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    static std::size_t receive(char* data, std::size_t size, std::size_t count, void* context) {
        auto& transfer = *static_cast<Transfer*>(context);
        std::size_t length = size * count;
        ByteArray& body = transfer.download->body();
        // A body of exactly maxBytes passes. With a limit of 8388608 and 8388000 bytes held, a
        // chunk of 1000 is refused whole, and none of it is appended.
        if (body.length() + length > transfer.download->limits().maxBytes) {
            transfer.tooLarge = true;
            return 0;  // makes curl end the transfer
        }
        body.append(reinterpret_cast<const std::uint8_t*>(data), length);
        return length;
    }
};

DownloadService::DownloadService(Scheduler& scheduler) : scheduler_(scheduler) {
    CurlSetup::ensureGlobalInit();
    multi_ = curl_multi_init();
    Installed<DownloadService>::install(this);
}

DownloadService::~DownloadService() {
    Installed<DownloadService>::uninstall(this);
    // The timer's callback captures this, so it must not fire after destruction.
    scheduler_.cancel(pollTimer_);
    for (auto& [download, transfer] : running_) {
        if (transfer->easy != nullptr) {
            curl_multi_remove_handle(asMulti(multi_), transfer->easy);
            curl_easy_cleanup(transfer->easy);
        }
        // Callers may still hold the download; without this its close() would reach a destroyed
        // service.
        transfer->download->detach();
    }
    curl_multi_cleanup(asMulti(multi_));
}

DownloadService& DownloadService::current() { return Installed<DownloadService>::current(); }

DownloadPtr DownloadService::start(const std::string& address, Download::Limits limits) {
    auto download = std::make_shared<Download>(*this, address, limits);
    auto transfer = std::make_unique<Transfer>();
    transfer->download = download;
    if (!hasAllowedScheme(address)) {
        // A refused address gets no curl handle but is filed like the others, so the next poll
        // announces it, after the caller has had time to add listeners.
        transfer->refusal = "Download of " + address + " refused: only http and https addresses are allowed.";
    } else {
        CURL* easy = CurlSetup::newTransfer(address, "http,https");
        transfer->easy = easy;
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.timeoutMs));
        // Connecting gets at most 10 seconds, or less if the whole limit is shorter: 30000 gives
        // 10000, 4000 gives 4000.
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(limits.timeoutMs, MAX_CONNECT_MS)));
        // Lets curl give up early when the server declares too large a size; receive() covers
        // bodies whose size is not declared.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_multi_add_handle(asMulti(multi_), easy);
    }
    running_.emplace(download.get(), std::move(transfer));
    if (!pollTimer_) pollTimer_ = scheduler_.every(POLL_INTERVAL_MS, [this] { poll(); });
    return download;
}

// Also called by poll() for downloads that have ended. One that is not in running_ is left as it
// is.
void DownloadService::close(Download& download) {
    auto entry = running_.find(&download);
    if (entry == running_.end()) return;
    if (CURL* easy = entry->second->easy) {
        // The handle leaves the multi handle before it is freed, and both happen before the erase
        // below frees the Transfer that curl points to.
        curl_multi_remove_handle(asMulti(multi_), easy);
        curl_easy_cleanup(easy);
    }
    // Detaching comes before the erase, which drops the Transfer's reference to the download,
    // possibly the last one.
    download.detach();
    running_.erase(entry);
}

void DownloadService::poll() {
    int stillRunning = 0;
    curl_multi_perform(asMulti(multi_), &stillRunning);

    // Collect first: a listener may start or close downloads while the finished ones are announced.
    std::vector<std::pair<DownloadPtr, std::string>> finished;  // a download and its failure, empty for success
    for (auto& [download, transfer] : running_) {
        if (!transfer->refusal.empty()) finished.emplace_back(transfer->download, transfer->refusal);
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(asMulti(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const std::string& address = transfer->download->address();
        std::string failure;
        long status = 0;
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        // Tested first: when receive() stops a transfer, curl reports just a write error, which
        // would hide the real reason.
        if (transfer->tooLarge || message->data.result == CURLE_FILESIZE_EXCEEDED) {
            failure = "Download of " + address + " failed: it is larger than " +
                      std::to_string(transfer->download->limits().maxBytes) + " bytes.";
        } else if (message->data.result != CURLE_OK) {
            std::string detail = transfer->errorText[0] != '\0' ? transfer->errorText
                                                                 : curl_easy_strerror(message->data.result);
            failure = "Download of " + address + " failed: " + detail + ".";
        } else if (status >= 400) {
            failure = "Download of " + address + " failed: HTTP status " + std::to_string(status) + ".";
        }
        finished.emplace_back(transfer->download, failure);
    }
    for (auto& [download, failure] : finished) {
        if (!download->isRunning()) continue;  // closed by a listener of one announced before it
        // Closed before the announcement, so listeners see it as no longer running; the pointer in
        // finished keeps it alive meanwhile.
        close(*download);
        if (failure.empty()) {
            Event complete(Download::COMPLETE);
            download->dispatchEvent(complete);
        } else {
            DownloadErrorEvent error(failure);
            download->dispatchEvent(error);
        }
    }
    // Checked after the announcements, since a listener may have started another download that
    // still needs the timer. The cleared id makes the next start() set a new one.
    if (running_.empty()) {
        scheduler_.cancel(pollTimer_);
        pollTimer_ = TimerId{};
    }
}

}  // namespace runtime
