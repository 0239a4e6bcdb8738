// What every transfer of ours asks of libcurl, in one place: the library set up once per run, and new
// transfers with the address, the schemes they may use, redirects only to http and https and at most five
// of them, no signals (curl runs on the main thread), and bodies as the server sends them (no compressed
// encodings asked for or undone: a small gzip body may inflate to hundreds of megabytes inside one poll,
// holding the main loop for frames).
#pragma once

#include <curl/curl.h>

#include <string>

namespace runtime {

class CurlSetup {
public:
    // Sets libcurl up on the first call of the run; later calls do nothing.
    static void ensureGlobalInit();
    // A new transfer of the address; protocols is curl's comma-separated list ("http,https").
    static CURL* newTransfer(const std::string& address, const char* protocols);
};

}  // namespace runtime
