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

namespace runtime {
class DisplayObject;
class MovieClip;
}  // namespace runtime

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

    // After a click on the button of that label key.
    virtual void buttonTouched(const std::string& button) = 0;

private:
    // The skin picture as a nine-slice sprite, its corners a third of its width, as the engine's view
    // factory makes modal backgrounds.
    static std::shared_ptr<runtime::Sprite> nineSlice(runtime::MovieClip& picture, double scale);
};

}  // namespace game
