/*
 * Checks the scheme of an address before handing it to the installed implementation. The check
 * sits in open(), and launch() is protected, so callers reach an implementation's launch through
 * the check.
 */
#include "runtime/device/SystemBrowser.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "runtime/core/Errors.h"
#include "runtime/core/Installed.h"

namespace runtime {

namespace {

constexpr std::array<std::string_view, 3> OPENED_SCHEMES{"http", "https", "mailto"};

// Only text is folded, so lowerCase must already be in lower case. Differing lengths compare
// unequal.
bool equalIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(), [](char a, char b) {
        // The cast is needed because tolower is undefined for negative char values.
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

}  // namespace

SystemBrowser::SystemBrowser() { Installed<SystemBrowser>::install(this); }

SystemBrowser::~SystemBrowser() { Installed<SystemBrowser>::uninstall(this); }

SystemBrowser& SystemBrowser::current() { return Installed<SystemBrowser>::current(); }

bool SystemBrowser::hasCurrent() { return Installed<SystemBrowser>::has(); }

bool SystemBrowser::opens(std::string_view address) {
    std::size_t colon = address.find(':');
    if (colon == std::string_view::npos) return false;
    std::string_view scheme = address.substr(0, colon);
    return std::any_of(OPENED_SCHEMES.begin(), OPENED_SCHEMES.end(),
                       [scheme](std::string_view opened) { return equalIgnoringCase(scheme, opened); });
}

void SystemBrowser::open(const std::string& address) {
    if (!opens(address)) throw ArgumentError("Only http, https and mailto addresses are opened in the system browser.");
    launch(address);
}

}  // namespace runtime
