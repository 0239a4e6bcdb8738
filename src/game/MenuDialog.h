// The shell's modal dialogs, laid out as the engine's modal questions are but without a running game:
// each reads the skin file and the language file from the asset catalogue itself. A veil over the whole
// screen takes every touch while the dialog is shown, so nothing beneath can be touched.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Sprite.h"
#include "zorvi/gameplay/GameSettings.h"

namespace zorvi::gameplay {
class AssetManager;
}  // namespace zorvi::gameplay

namespace game {

class MenuDialog : public runtime::Sprite {
public:
    // Takes the dialog off its container; the caller added it there.
    void removeFromParent();

protected:
    // line: the key of the dialog's text; buttons: the keys of the button labels, left to right. The
    // settings' skinAsset and activeLanguage name the catalogue's files.
    MenuDialog(const zorvi::gameplay::AssetManager& assetManager, const zorvi::gameplay::GameSettings& settings,
               const std::string& line, const std::vector<std::string>& buttons);

    // After a click on the button of that label key: the dialog removes itself.
    virtual void buttonTouched(const std::string& button);
};

}  // namespace game
