// Opens an address in the system's web browser or mail program, outside the game.
//
// Only http, https and mailto addresses are opened, so that a link can never name a local file or a
// script. Each host installs one implementation: the desktop launches a program, headless hosts record.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

class SystemBrowser {
public:
    static constexpr const char* SERVICE_NAME = "system browser";

    // Installs itself as the run's system browser.
    SystemBrowser();
    SystemBrowser(const SystemBrowser&) = delete;
    SystemBrowser& operator=(const SystemBrowser&) = delete;
    virtual ~SystemBrowser();

    static SystemBrowser& current();
    static bool hasCurrent();

    // Whether the address has a scheme the browser opens (http, https or mailto, in any case).
    static bool opens(std::string_view address);

    // Hands the address on; an ArgumentError for an address it does not open, a StateError when the
    // launch fails. Returns without waiting for the browser.
    void open(const std::string& address);

protected:
    virtual void launch(const std::string& address) = 0;
};

}  // namespace runtime
