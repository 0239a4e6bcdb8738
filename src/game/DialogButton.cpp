#include "game/DialogButton.h"

#include "game/CatalogueArt.h"
#include "game/SkinTextField.h"
#include "zorvi/model/Skin.h"
#include "zorvi/util/Screen.h"

namespace game {

DialogButton::DialogButton(const zorvi::gameplay::AssetManager& assetManager, const zorvi::model::Skin& skin,
                           const std::string& label) {
    setButtonMode(true);
    auto background = addChild(CatalogueArt::instantiate(assetManager, skin.modalButtonBackground().value_or("")));
    const double scale = skin.modalButtonScale() * zorvi::util::Screen::scaleRatioHorizontal();
    background->setScaleX(scale);
    background->setScaleY(scale);

    auto field = addChild(SkinTextField::make(skin.modalButtonTextColor(), skin.modalButtonTextSize(),
                                              skin.modalButtonTextBold(), skin.modalButtonTextItalic()));
    field->setText(label);
    // The field fits itself to its label, so it is centred on the background rather than spanning it.
    field->setX(background->width() / 2 - field->width() / 2);
    field->setY(background->height() / 2 - field->height() / 2);
}

}  // namespace game
