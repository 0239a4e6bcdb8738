/*
 * Lays out the whole dialog in the constructor, back to front: veil, box, text and button row. The
 * skin supplies the measures and colours, and the language turns the line and button keys into
 * words, so both files must be in the catalogue before a dialog is made. A click passes the
 * button's key to the virtual buttonTouched, where a derived dialog decides what the answer does;
 * the base version only closes the dialog.
 */
#include "game/MenuDialog.h"

#include "game/CatalogueArt.h"
#include "game/DialogButton.h"
#include "game/SkinTextField.h"
#include "runtime/core/Errors.h"
#include "runtime/display/MouseEvent.h"
#include "zorvi/gameplay/AssetManager.h"
#include "zorvi/gameplay/ViewFactory.h"
#include "zorvi/model/Language.h"
#include "zorvi/model/Skin.h"
#include "zorvi/util/Screen.h"

namespace game {

namespace {

using zorvi::util::Screen;

constexpr std::uint32_t VEIL_COLOR = 0x000000;
constexpr double VEIL_ALPHA = 0.5;

// A missing file throws out of the constructor, so no half-built dialog comes into being.
std::string catalogueText(const zorvi::gameplay::AssetManager& assets, const std::string& name) {
    const runtime::ByteArrayPtr bytes = assets.getByteArray(name);
    if (!bytes) throw runtime::ReferenceError("The asset catalogue has no file " + name + ".");
    return bytes->text();
}

}  // namespace

MenuDialog::MenuDialog(const zorvi::gameplay::AssetManager& assetManager, const zorvi::gameplay::GameSettings& settings,
                       const std::string& line, const std::vector<std::string>& buttons) {
    // The veil answers for the whole screen, so that the dialog takes every touch.
    auto veil = addChild(std::make_shared<runtime::Sprite>());
    veil->graphics().beginFill(VEIL_COLOR, VEIL_ALPHA);
    veil->graphics().drawRect(0, 0, Screen::width(), Screen::height());
    veil->graphics().endFill();
    // The veil takes no touches in its own name; as the hit area it makes them the dialog's, also
    // where no button lies.
    veil->setMouseEnabled(false);
    setHitArea(veil);

    const std::string skinName = settings.skinAsset.value_or("");
    const auto skin = zorvi::model::Skin::fromFile(catalogueText(assetManager, skinName), skinName);
    const std::string languageName = settings.activeLanguage.value_or("");
    zorvi::model::Language language;
    // Only the active language is loaded. It is also made the default, because the lookups below
    // pass a key and no language.
    language.addLanguage(languageName, catalogueText(assetManager, languageName));
    language.setDefaultLanguage(languageName);

    const double ratio = Screen::scaleRatioHorizontal();
    const auto picture = CatalogueArt::instantiate(assetManager, skin->modalBackground().value_or(""));
    auto box = addChild(zorvi::gameplay::ViewFactory::createScale9Image(*picture, skin->modalScale()));
    box->setWidth(skin->modalWidth() * ratio);
    box->setHeight(skin->modalHeight() * ratio);
    box->setX(Screen::width() / 2 - box->width() / 2);
    box->setY(Screen::height() / 2 - box->height() / 2);
    box->setMouseEnabled(false);

    runtime::TextFormat margins;
    margins.leftMargin = skin->modalTextMargins();
    margins.rightMargin = skin->modalTextMargins();
    auto text = addChild(SkinTextField::make(skin->modalTextColor(), skin->modalTextSize(), skin->modalTextBold(),
                                             skin->modalTextItalic()));
    // Merging changes only the margins and keeps the font settings the field was made with. The
    // format is set before the text so that the text takes it on.
    text->setDefaultTextFormat(text->defaultTextFormat().mergedWith(margins));
    text->setWordWrap(true);
    text->setMultiline(true);
    text->setWidth(box->width());
    text->setX(box->x());

    auto row = addChild(std::make_shared<runtime::Sprite>());
    // Each button starts where the last one ended plus the gap: two buttons 100 wide with a gap of
    // 20 stand at 0 and 120. The gap after the last adds nothing to the row's width of 220, which
    // the right alignment below relies on.
    double x = 0;
    for (const std::string& button : buttons) {
        auto shown = row->addChild(std::make_shared<DialogButton>(assetManager, *skin, language.getText(button)));
        shown->setX(x);
        x += shown->width() + skin->modalButtonsGap() * ratio;
        // The key is captured by value, because the caller's list may be gone when the click
        // comes.
        shown->addEventListener(runtime::MouseEvent::CLICK, [this, button](runtime::Event&) { buttonTouched(button); });
    }
    row->setX(box->x() + box->width() - row->width() - skin->modalButtonsHorizontalMargin() * ratio);
    row->setY(box->y() + box->height() - row->height() - skin->modalButtonsVerticalMargin() * ratio);

    // The height of wrapped text depends on its width and words, so the y position comes last. The
    // text's middle lies one row height above the screen's: with a screen 600 high, a row of 50
    // and text of 80, y is 300 - 50 - 40 = 210.
    text->setText(language.getText(line));
    text->setY(Screen::height() / 2 - row->height() - text->height() / 2);
}

// Does nothing when the dialog has no container. The dialog must be owned by a shared pointer,
// since shared_from_this is used to name it to the container.
void MenuDialog::removeFromParent() {
    if (runtime::DisplayObjectContainer* container = parent()) {
        container->removeChild(std::static_pointer_cast<runtime::DisplayObject>(shared_from_this()));
    }
}

void MenuDialog::buttonTouched(const std::string&) { removeFromParent(); }

}  // namespace game
