/*
 * Derives the sponsor addresses by joining a fixed path to one base, which is read from the
 * environment on each call; only the hints link comes from WalkthroughPage instead.
 */
#include "game/Sponsor.h"

#include <cstdlib>

#include "game/WalkthroughPage.h"
#include "runtime/core/Trace.h"

namespace game {

namespace {

// The test is case-sensitive and looks at the prefix alone, so HTTPS in capitals is turned down.
bool isWebAddress(const std::string& address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

std::string underBase(const std::string& path) { return Sponsor::baseAddress() + path; }

}  // namespace

std::string Sponsor::baseAddress() {
    const char* setting = std::getenv(BASE_ADDRESS_VARIABLE);
    // Unset and empty both mean the default and are not reported.
    if (setting == nullptr || *setting == '\0') return DEFAULT_BASE_ADDRESS;
    std::string base = setting;
    if (!isWebAddress(base)) {
        runtime::Trace::write(std::string(BASE_ADDRESS_VARIABLE) + " is no http or https address: " + base);
        return DEFAULT_BASE_ADDRESS;
    }
    while (base.ends_with('/')) base.pop_back();
    // No slash is left at the end, as the paths bring their own: a base ending in two slashes
    // loses both.
    return base;
}

std::string Sponsor::SITE_LINK() { return underBase("/"); }

std::string Sponsor::GOOGLE_PLAY_HINTS_LINK() { return WalkthroughPage::address(); }

std::string Sponsor::GOOGLE_PLAY_MORE_GAMES_PHONE_LINK() { return underBase("/more-games/phone"); }

std::string Sponsor::GOOGLE_PLAY_MORE_GAMES_TABLET_LINK() { return underBase("/more-games/tablet"); }

std::string Sponsor::GOOGLE_PLAY_ICONS_LINK() { return underBase("/promoted-games.xml"); }

std::string Sponsor::GOOGLE_PLAY_PROMO_GAME_LINK() { return underBase("/store/lumenfold"); }

std::string Sponsor::WEB_APP_STORE_LINK() { return underBase("/store/app-store/tarnhollow"); }

std::string Sponsor::WEB_GOOGLE_PLAY_LINK() { return underBase("/store/google-play/tarnhollow"); }

}  // namespace game
