// A game's views on one flavour and one screen, headless: the screen metrics set up as the shell does, the
// catalogue holding the embedded Interface, Item and Scene1 movies and the four skin files, the settings
// holding the flavour's own skin, and a view factory over them.
#pragma once

#include <memory>
#include <string>

#include "runtime/assets/AssetManifest.h"
#include "runtime/host/HeadlessHost.h"
#include "zorvi/gameplay/AssetManager.h"
#include "zorvi/gameplay/GameSettings.h"
#include "zorvi/gameplay/ViewFactory.h"
#include "zorvi/model/Skin.h"
#include "zorvi/util/Screen.h"

namespace zorvi::view {

struct Flavour {
    std::string platform;
    std::string skinFile;
    runtime::ScreenFacts screen;
    // The screen is the display surface, not the device's full screen.
    bool web = false;
};

// The flavours at design size (ratio 1) and on the realistic screens of the headless screenshots.
inline const Flavour PHONE_AT_DESIGN_SIZE{gameplay::GameSettings::PLATFORM_MOBILE, "SkinMobile", {640, 480, 160}};
inline const Flavour TABLET_AT_DESIGN_SIZE{gameplay::GameSettings::PLATFORM_TABLET, "SkinTablet", {640, 480, 132}};
inline const Flavour TV_AT_DESIGN_SIZE{gameplay::GameSettings::PLATFORM_TV, "SkinTv", {640, 480, 96}};
inline const Flavour WEB_AT_DESIGN_SIZE{gameplay::GameSettings::PLATFORM_WEB, "SkinWeb", {640, 480, 96}, true};
inline const Flavour PHONE{gameplay::GameSettings::PLATFORM_MOBILE, "SkinMobile", {1280, 720, 320}};
inline const Flavour TABLET{gameplay::GameSettings::PLATFORM_TABLET, "SkinTablet", {1024, 768, 132}};
inline const Flavour TV{gameplay::GameSettings::PLATFORM_TV, "SkinTv", {1920, 1080, 96}};
inline const Flavour WEB{gameplay::GameSettings::PLATFORM_WEB, "SkinWeb", {800, 600, 96}, true};

class FlavourScreen {
public:
    explicit FlavourScreen(const Flavour& flavour) : host(flavour.screen.width, flavour.screen.height) {
        host.device().setScreen(flavour.screen);
        util::Screen::init(host.stage(), 640, 480, flavour.web);
        using runtime::AssetKind;
        manifest = std::make_unique<runtime::AssetManifest>(std::vector<runtime::AssetManifest::Member>{
            {"Interface", AssetKind::Movie, "movies/Interface.svg"},
            {"Item", AssetKind::Movie, "movies/Item.svg"},
            {"Scene1", AssetKind::Movie, "movies/Scene1.svg"},
            {flavour.skinFile, AssetKind::ByteArray, "skins/" + flavour.skinFile + ".yaml"},
        });
        catalogue->addEmbeddedAssets(*manifest);
        host.settle();
        settings->platform = flavour.platform;
        settings->skinAsset = flavour.skinFile;
        auto skinBytes = catalogue->getByteArray(flavour.skinFile);
        settings->skin = model::Skin::fromFile(skinBytes->readUTFBytes(skinBytes->bytesAvailable()), flavour.skinFile);
    }

    const model::Skin& skin() const { return *settings->skin; }

    runtime::HeadlessHost host;
    std::unique_ptr<runtime::AssetManifest> manifest;
    gameplay::AssetManagerPtr catalogue = std::make_shared<gameplay::AssetManager>();
    gameplay::GameSettingsPtr settings = std::make_shared<gameplay::GameSettings>();
    gameplay::ViewFactory factory{catalogue, settings};
};

}  // namespace zorvi::view
