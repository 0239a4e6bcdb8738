// A button of the shell's menu dialogs, drawn from the skin's modal-button settings with its label.
#pragma once

#include <string>

#include "runtime/display/Sprite.h"

namespace zorvi::gameplay {
class AssetManager;
}  // namespace zorvi::gameplay

namespace zorvi::model {
class Skin;
}  // namespace zorvi::model

namespace game {

class DialogButton : public runtime::Sprite {
public:
    // The dialogs listen for its pointer "click".
    DialogButton(const zorvi::gameplay::AssetManager& assetManager, const zorvi::model::Skin& skin, const std::string& label);

    std::string className() const override { return "DialogButton"; }
};

}  // namespace game
