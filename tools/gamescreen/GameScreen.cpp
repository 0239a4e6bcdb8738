/*
 * Assembles a game screen without a running game behind it. The constructor loads the assets, the
 * language and the skin, parses one scene and hangs the factory's views in the containers of the
 * game view. The other methods stand in for the game: they fill in events themselves and hand them
 * straight to the views' handlers. Items have to be picked up before they can be selected, and
 * pickUp and select let the tweens end while describe, say and ask leave that to the caller.
 */
#include "GameScreen.h"

#include "Tavik/ManagedArray.h"
#include "runtime/core/Errors.h"
#include "runtime/display/MouseEvent.h"
#include "zorvi/event/DescriptionEvent.h"
#include "zorvi/event/DialogEvent.h"
#include "zorvi/event/ItemEvent.h"
#include "zorvi/event/ModalEvent.h"
#include "zorvi/gameplay/SceneParser.h"
#include "zorvi/model/Skin.h"
#include "zorvi/util/Screen.h"
#include "zorvi/view/mobile/InventoryMobileView.h"

namespace gamescreen {

namespace {

using runtime::AssetKind;
using zorvi::gameplay::GameSettings;

// The game's design screen.
constexpr double DESIGN_WIDTH = 640;
constexpr double DESIGN_HEIGHT = 480;
// Share of the inventory column that the television's scene leaves free at the right.
constexpr double TV_COLUMN_SHARE = 0.9;

// Reads from the current position to the end, not from the start of the bytes.
std::string textOf(const runtime::ByteArrayPtr& bytes) { return bytes->readUTFBytes(bytes->bytesAvailable()); }

}  // namespace

// Built on the first call and kept until the program ends, so references to the entries stay
// valid. The skin name serves both as the asset's name and as its file name.
const std::vector<Flavour>& flavours() {
    static const std::vector<Flavour> all{
        {"phone", GameSettings::PLATFORM_MOBILE, "SkinMobile", {1280, 720, 320}},
        {"tablet", GameSettings::PLATFORM_TABLET, "SkinTablet", {1024, 768, 132}},
        {"tv", GameSettings::PLATFORM_TV, "SkinTv", {1920, 1080, 96}},
        {"web", GameSettings::PLATFORM_WEB, "SkinWeb", {800, 600, 96}, true},
    };
    return all;
}

GameScreen::GameScreen(const Flavour& flavour)
    : host_(flavour.screen.width, flavour.screen.height),
      catalogue_(std::make_shared<zorvi::gameplay::AssetManager>()),
      settings_(std::make_shared<GameSettings>()),
      context_(std::make_shared<Tavik::ManagedObjectContext>()),
      language_(std::make_shared<zorvi::model::Language>()) {
    host_.device().setScreen(flavour.screen);
    // Screen is reached through static calls, so its figures are shared by the whole program. They
    // have to be set before the layout below asks for width and height.
    zorvi::util::Screen::init(host_.stage(), DESIGN_WIDTH, DESIGN_HEIGHT, flavour.web);
    manifest_ = std::make_unique<runtime::AssetManifest>(std::vector<runtime::AssetManifest::Member>{
        {"Interface", AssetKind::Movie, "movies/Interface.svg"},
        {"Item", AssetKind::Movie, "movies/Item.svg"},
        {"Scene1", AssetKind::Movie, "movies/Scene1.svg"},
        {"English", AssetKind::ByteArray, "texts/English.yaml"},
        {flavour.skinFile, AssetKind::ByteArray, "skins/" + flavour.skinFile + ".yaml"},
    });
    catalogue_->addEmbeddedAssets(*manifest_);
    // Lets the host work through the loading before the first asset is fetched by name.
    host_.settle();
    language_->addLanguage("English", textOf(catalogue_->getByteArray("English")));
    language_->setDefaultLanguage("English");
    settings_->platform = flavour.platform;
    settings_->skinAsset = flavour.skinFile;
    settings_->skin = zorvi::model::Skin::fromFile(textOf(catalogue_->getByteArray(flavour.skinFile)), flavour.skinFile);
    factory_ = std::make_unique<zorvi::gameplay::ViewFactory>(catalogue_, settings_);

    // The parser gets one maker per scene and the scene names in the same order. The maker
    // captures this and looks the movie up in manifest_, so the manifest has to exist before parse
    // runs.
    zorvi::gameplay::SceneParser parser(
        {[this] { return manifest_->movieClass(*manifest_->find("Scene1"))->instantiateContainer(); }}, {"Scene1"}, context_);
    parser.parse();
    host_.settle();
    scene_ = parser.scenes().at(0);

    game_ = factory_->createGameView();
    host_.stage().addChild(game_);
    navigator_ = factory_->createSceneNavigatorView();
    navigator_->backButton()->setVisible(false);
    game_->sceneContainer()->addChild(navigator_);
    description_ = factory_->createDescriptionView();
    game_->descriptionContainer()->addChild(description_);
    // Created before the scene view, because the television layout needs its background width to
    // work out the room for the scene.
    inventory_ = factory_->createInventoryView();
    game_->inventoryContainer()->addChild(inventory_);
    menu_ = factory_->createMenuView();
    game_->menuContainer()->addChild(menu_);

    // The scene fills the width left to it and stands in the middle of the screen, as the navigator shows it.
    const double width = zorvi::util::Screen::width();
    // On the television, a screen width of 1000 and an inventory background of 200 leave 1000 -
    // 0.9 * 200 = 820 for the scene. The other flavours get the full width.
    const double available =
        flavour.platform == GameSettings::PLATFORM_TV ? width - TV_COLUMN_SHARE * inventory_->backgroundWidth() : width;
    sceneView_ = factory_->createSceneView(*scene_, available);
    // The scene's scale is read only after createSceneView has been given the available width, so
    // keep this order. A scene 600 wide at scale 1.5 takes 900, and on a width of 1000 it starts
    // at 500 - 450 = 50.
    sceneView_->setX(width / 2 - scene_->width() * scene_->scaleX() / 2);
    sceneView_->setY(zorvi::util::Screen::height() / 2 - scene_->height() * scene_->scaleY() / 2);
    navigator_->sceneContainer()->addChild(sceneView_);
    host_.settle();
}

GameScreen::~GameScreen() = default;

void GameScreen::describe(const std::string& line) {
    zorvi::event::DescriptionEvent shown(zorvi::event::DescriptionEvent::LINE_SHOWED);
    shown.line = line;
    shown.text = language_->getText(line);
    description_->onLineShow(shown);
}

void GameScreen::pickUp(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        auto item = context_->createManagedObject<zorvi::model::Item>();
        item->name(name);
        auto slot = factory_->createItemView(*item);
        auto closeUp = factory_->createItemZoomView(*item);
        item->view(slot);
        item->zoomView(closeUp);
        slots_.push_back(slot);
        // Not every item has a close-up, so closeUps_ can be shorter than slots_ and the two must
        // not be matched by index.
        if (closeUp) closeUps_.push_back(closeUp);
        items_.push_back(item);
        // The inventory hears of the item only once its views are set on it.
        inventory_->itemAdded(item);
    }
    settle();
}

void GameScreen::select(const std::string& name) {
    // Throws for an item that is not held, before any view has been told of the selection.
    auto item = heldItem(name);
    zorvi::event::ItemEvent selected(zorvi::event::ItemEvent::ITEM_SELECTED);
    selected.item = item;
    inventory_->itemSelected(item);
    // Every slot gets the event, not just the selected item's, so each can compare the item with
    // its own.
    for (const auto& slot : slots_) slot->onItemSelect(selected);
    describe("description_item_" + item->nameWithSuffix());
    settle();
}

void GameScreen::openInventory() {
    // The cast gives null for any other kind of inventory view, and the call then does nothing.
    auto panel = std::dynamic_pointer_cast<zorvi::view::mobile::InventoryMobileView>(inventory_);
    if (!panel) return;
    const auto& icon = panel->iconContainer();
    // Taps the middle of the icon: at x 10 with a width of 40, that is 30.
    host_.tap(icon->x() + icon->width() / 2, icon->y() + icon->height() / 2);
}

void GameScreen::say(const std::string& line) {
    dialogue_ = factory_->createDialogView();
    game_->dialogContainer()->addChild(dialogue_);
    zorvi::event::DialogEvent shown(zorvi::event::DialogEvent::LINE_SHOWED);
    shown.line = line;
    shown.text = language_->getText(line);
    dialogue_->onLineShow(shown);
}

void GameScreen::ask(const std::string& line, const std::vector<std::string>& buttons) {
    // Held in a member because the view is created from a reference to this modal.
    modal_ = std::make_shared<zorvi::gameplay::Modal>();
    modal_->line(line);
    modal_->buttons(buttons);
    modal_->view(factory_->createModalView(*modal_));
    const auto& box = modal_->view();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Button names and texts are matched by position, so the view must have at least as many
        // buttons as there are names. The name stays the key, while the text shown is its
        // translation.
        box->buttons()[i]->setName(buttons[i]);
        box->buttons()[i]->setText(language_->getText(buttons[i]));
    }
    game_->modalContainer()->addChild(box);
    zorvi::event::ModalEvent opened(zorvi::event::ModalEvent::MODAL_OPENED);
    opened.line = line;
    opened.text = language_->getText(line);
    opened.buttons = buttons;
    box->onModalOpen(opened);
}

// Advances by a fixed amount instead of watching for the tweens to finish, so a tween longer than
// this would still be under way in a screenshot.
void GameScreen::settle() { host_.advance(500); }

// Returns the first match, so of two items picked up under one name the earlier is found.
zorvi::model::ItemPtr GameScreen::heldItem(const std::string& name) const {
    for (const auto& item : items_) {
        if (item->name() == name) return item;
    }
    throw runtime::ArgumentError("No item " + name + " is held.");
}

}  // namespace gamescreen
