/*
 * Passes close() on to the service while the download runs; after detach() the pointer is null and
 * closing does nothing.
 */
#include "runtime/net/Download.h"

#include "runtime/net/DownloadService.h"

namespace runtime {

Download::Download(DownloadService& service, std::string address, Limits limits)
    : service_(&service), address_(std::move(address)), limits_(limits) {}

void Download::close() {
    if (service_ != nullptr) service_->close(*this);
}

}  // namespace runtime
