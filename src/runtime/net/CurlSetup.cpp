/*
 * Prepares libcurl and its easy handles; callers add their own limits and callbacks to a handle
 * and have to release it with curl_easy_cleanup.
 */
#include "runtime/net/CurlSetup.h"

#include <mutex>

namespace runtime {

namespace {

constexpr long MAX_REDIRECTS = 5;

}  // namespace

void CurlSetup::ensureGlobalInit() {
    static std::once_flag curlReady;
    // Threads that arrive together wait here until the one initialisation has finished.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURL* CurlSetup::newTransfer(const std::string& address, const char* protocols) {
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
    // This list governs the first address only; redirect targets have their own on the next line.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, protocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
    return easy;
}

}  // namespace runtime
