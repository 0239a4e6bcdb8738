// The sponsor's endpoints, as this build reads them, and how many scene moves pass between adverts.
//
// The sponsor's pages, feed and store links lie under one base address, by default the reserved domain
// https://sponsor.example (which resolves nowhere, so the game meets them as failing, and goes on as it
// must). The environment variable ZV_SPONSOR_BASE, when set to an http or https address, moves them all:
// each address is the base followed by the address's own path. The walkthrough page is the program's own
// and opens without a network.
#pragma once

#include <string>

namespace game {

class Sponsor {
public:
    static constexpr const char* BASE_ADDRESS_VARIABLE = "ZV_SPONSOR_BASE";
    static inline const std::string DEFAULT_BASE_ADDRESS = "https://sponsor.example";

    static constexpr int SCENE_MOVEMENTS_REQUIRED_FOR_ADD = 27;
    // The house advert's unit.
    static inline const std::string GOOGLE_PLAY_AD_UNIT_ID = "tarnhollow-interstitial";

    // The sponsor's home page, for the system browser.
    static std::string SITE_LINK();
    // The walkthrough page, for the in-app web page.
    static std::string GOOGLE_PLAY_HINTS_LINK();
    // The sponsor's more-games pages, for the in-app web page.
    static std::string GOOGLE_PLAY_MORE_GAMES_PHONE_LINK();
    static std::string GOOGLE_PLAY_MORE_GAMES_TABLET_LINK();
    // The promoted-games feed of the ending screen.
    static std::string GOOGLE_PLAY_ICONS_LINK();
    // The store page of the developer's other game, opened by the menu's promotion tile.
    static std::string GOOGLE_PLAY_PROMO_GAME_LINK();
    // This game's pages in the two app stores, for the web layout of the menu buttons.
    static std::string WEB_APP_STORE_LINK();
    static std::string WEB_GOOGLE_PLAY_LINK();

    // ZV_SPONSOR_BASE without a trailing "/" when it is an http or https address, else the default.
    static std::string baseAddress();
};

}  // namespace game
