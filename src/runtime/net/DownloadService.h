// The run-wide downloader: http and https transfers side by side over libcurl's multi interface,
// polled from the main loop while any runs, so that nothing waits on the network. Bodies arrive as sent:
// no compressed encoding is asked for or undone, so that no poll holds the loop inflating one.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "runtime/net/Download.h"
#include "runtime/time/Scheduler.h"

namespace runtime {

class DownloadService {
public:
    static constexpr const char* SERVICE_NAME = "download service";
    // How often running transfers are moved on.
    static constexpr double POLL_INTERVAL_MS = 10;

    // Installs itself as the run's download service.
    explicit DownloadService(Scheduler& scheduler);
    DownloadService(const DownloadService&) = delete;
    DownloadService& operator=(const DownloadService&) = delete;
    // Running downloads end without an announcement.
    ~DownloadService();

    static DownloadService& current();

    // Starts a GET. An address whose scheme is not http or https fails with "ioError", like any other failure.
    DownloadPtr start(const std::string& address, Download::Limits limits = {});
    void close(Download& download);
    std::size_t runningCount() const { return running_.size(); }

private:
    struct Transfer;
    void poll();
    void fail(const DownloadPtr& download, const std::string& reason);

    Scheduler& scheduler_;
    void* multi_;
    std::map<Download*, std::unique_ptr<Transfer>> running_;
    TimerId pollTimer_;
};

}  // namespace runtime
