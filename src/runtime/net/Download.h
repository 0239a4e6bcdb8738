// One GET of an address: announces "complete" with the body, or "ioError" (DownloadErrorEvent), on a later tick.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "runtime/core/ByteArray.h"
#include "runtime/core/EventDispatcher.h"

namespace runtime {

class DownloadService;

class Download : public EventDispatcher {
public:
    static constexpr const char* COMPLETE = "complete";

    // What a download may take before it fails, so that a hostile server can neither hang nor flood the game.
    struct Limits {
        double timeoutMs = 30000;
        std::size_t maxBytes = 8 * 1024 * 1024;
    };

    Download(DownloadService& service, std::string address, Limits limits);

    const std::string& address() const { return address_; }
    const Limits& limits() const { return limits_; }
    bool isRunning() const { return service_ != nullptr; }

    // The body received, complete once "complete" was announced.
    std::string text() const { return body_->text(); }
    ByteArrayPtr bytes() const { return body_; }

    // Ends the download without an announcement.
    void close();

    std::string className() const override { return "Download"; }

private:
    friend class DownloadService;
    ByteArray& body() { return *body_; }
    void detach() { service_ = nullptr; }

    DownloadService* service_;
    std::string address_;
    Limits limits_;
    ByteArrayPtr body_ = std::make_shared<ByteArray>();
};

using DownloadPtr = std::shared_ptr<Download>;

}  // namespace runtime
