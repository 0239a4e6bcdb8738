/*
 * Builds the game's views from the skin in the settings and the asset catalogue. Platform views
 * follow one path: forPlatform picks and makes the class, then skinPicture and skinBackground
 * fetch its pictures through picture, which throws for a missing asset. Scene children are also
 * tied to their models by mirror, which copies attributes once and then follows their changes. The
 * highlight methods depend on that earlier work: they take their targets from the views stored on
 * the models, so createSceneView has to run before createSceneHighlights can mark a scene's
 * children.
 */
#include "zorvi/gameplay/ViewFactory.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Tavik/ManagedArray.h"
#include "Tavik/ManagedObjectEvent.h"
#include "runtime/core/Errors.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TextField.h"
#include "runtime/movie/DisplayClass.h"
#include "zorvi/gameplay/Modal.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/ModelLists.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/model/Skin.h"
#include "zorvi/util/Screen.h"
#include "zorvi/view/DescriptionViews.h"
#include "zorvi/view/DialogViews.h"
#include "zorvi/view/GameViews.h"
#include "zorvi/view/InGameMenuViews.h"
#include "zorvi/view/InventoryViews.h"
#include "zorvi/view/ItemViews.h"
#include "zorvi/view/ItemZoomViews.h"
#include "zorvi/view/base/InventoryView.h"
#include "zorvi/view/base/ItemView.h"
#include "zorvi/view/base/KeyboardHighlightsView.h"
#include "zorvi/view/ModalButtonViews.h"
#include "zorvi/view/ModalViews.h"
#include "zorvi/view/SceneNavigatorViews.h"
#include "zorvi/view/SceneViews.h"

namespace zorvi::gameplay {

namespace {

using model::Skin;
using model::elementsOf;
namespace base = view::base;
namespace web = view::web;
namespace tablet = view::tablet;
namespace mobile = view::mobile;
namespace tv = view::tv;

// The colour of a hot spot's rectangle, never seen: it is drawn at alpha 0.
constexpr std::uint32_t HOT_SPOT_COLOR = 0x0000FF;

runtime::SpritePtr container() { return std::make_shared<runtime::Sprite>(); }

runtime::TextFieldPtr textField() { return std::make_shared<runtime::TextField>(); }

// Whether the name holds "instance" followed by a digit: the runtime's name of a child left unnamed.
bool namesDecoration(const std::string& name) {
    static const std::string MARK = "instance";
    // The search resumes one character after a hit without a digit, so a later hit still counts:
    // "instanceA_instance7" fails at the first and passes at the second.
    for (auto at = name.find(MARK); at != std::string::npos; at = name.find(MARK, at + 1)) {
        const auto next = at + MARK.size();
        // isdigit is undefined for negative values, which a plain char outside ASCII may have;
        // hence the cast.
        if (next < name.size() && std::isdigit(static_cast<unsigned char>(name[next]))) return true;
    }
    return false;
}

}  // namespace

ViewFactory::ViewFactory(AssetManagerPtr assetManager, GameSettingsPtr settings)
    : assetManager_(std::move(assetManager)), settings_(std::move(settings)) {}

util::Scale9BitmapSpritePtr ViewFactory::createScale9Image(runtime::DisplayObject& image, double scale) {
    // The scale is set first, so that the width and height read below are those of the scaled
    // image. The image passed in keeps this scale.
    image.setScaleX(scale);
    image.setScaleY(scale);
    const double shownWidth = image.width();
    const int width = static_cast<int>(shownWidth);
    const int height = static_cast<int>(image.height());
    runtime::BitmapData bitmap(width, height, true, 0x00000000);
    bitmap.draw(image, {scale, 0, 0, scale, 0, 0}, true);
    // A third of the width both ways; a picture less than two thirds as tall as wide keeps a bottom row of
    // no height rather than one of negative height.
    const double third = shownWidth / 3;
    // For a picture of 90 by 50, third is 30, top is 30 and middle is min(30, 20) = 20, which
    // leaves no height for the bottom row. For 90 by 20, top is 20 and middle is 0.
    const double top = std::min(third, double(height));
    const double middle = std::min(third, height - top);
    return std::make_shared<util::Scale9BitmapSprite>(bitmap, runtime::Rectangle{third, top, third, middle});
}

std::shared_ptr<base::GameView> ViewFactory::createGameView() const {
    auto view = forPlatform<base::GameView, web::GameWebView, tablet::GameTabletView, mobile::GameMobileView, tv::GameTvView>();
    view->setSkin(skinPtr());
    view->setSceneContainer(container());
    view->setDescriptionContainer(container());
    view->setInventoryContainer(container());
    view->setDialogContainer(container());
    view->setModalContainer(container());
    view->setMenuContainer(container());
    view->setAnimationContainer(container());
    view->setHighlightsContainer(container());
    return view;
}

std::shared_ptr<base::InGameMenuView> ViewFactory::createMenuView() const {
    auto view = forPlatform<base::InGameMenuView, web::InGameMenuWebView, tablet::InGameMenuTabletView,
                            mobile::InGameMenuMobileView, tv::InGameMenuTvView>();
    // Only the web view takes audio icons. They are fetched inside this branch because skinPicture
    // throws for a missing one, so a skin used on another platform need not name them.
    if (auto webBar = std::dynamic_pointer_cast<web::InGameMenuWebView>(view)) {
        webBar->setAudioOnIcon(skinPicture(Skin::ATTRIBUTE_MENU_AUDIO_ON_ICON_BACKGROUND));
        webBar->setAudioOffIcon(skinPicture(Skin::ATTRIBUTE_MENU_AUDIO_OFF_ICON_BACKGROUND));
    }
    view->setSkin(skinPtr());
    // The television view takes neither icon, so its skin may leave both out without an exception
    // here.
    if (!std::dynamic_pointer_cast<tv::InGameMenuTvView>(view)) {
        view->setHintsIcon(skinPicture(Skin::ATTRIBUTE_MENU_HINTS_ICON_BACKGROUND));
        view->setMoreGamesIcon(skinPicture(Skin::ATTRIBUTE_MENU_MORE_GAMES_ICON_BACKGROUND));
    }
    return view;
}

std::shared_ptr<base::InventoryView> ViewFactory::createInventoryView() const {
    auto view = forPlatform<base::InventoryView, web::InventoryWebView, tablet::InventoryTabletView,
                            mobile::InventoryMobileView, tv::InventoryTvView>();
    if (auto panel = std::dynamic_pointer_cast<mobile::InventoryMobileView>(view)) {
        panel->setIconContainer(container());
        panel->setIcon(skinPicture(Skin::ATTRIBUTE_INVENTORY_ICON));
        auto overlay = container();
        overlay->graphics().beginFill(0x000000);
        overlay->graphics().drawRect(0, 0, util::Screen::width(), util::Screen::height());
        overlay->graphics().endFill();
        // The filled rectangle gives the overlay an extent as large as the screen, while alpha 0
        // keeps it from being seen.
        overlay->setAlpha(0);
        panel->setExitOverlay(overlay);
    }
    view->setBackground(skinBackground(Skin::ATTRIBUTE_INVENTORY_BACKGROUND, skin().inventoryBackgroundScale()));
    view->setSkin(skinPtr());
    view->setItemContainer(container());
    view->setItemZoomContainer(container());
    return view;
}

std::shared_ptr<base::ItemView> ViewFactory::createItemView(const model::Item& item) const {
    auto view = forPlatform<base::ItemView, web::ItemWebView, tablet::ItemTabletView, mobile::ItemMobileView, tv::ItemTvView>();
    view->setSkin(skinPtr());
    view->setBackground(skinPicture(Skin::ATTRIBUTE_ITEM_BACKGROUND));
    // The hovered picture may be missing from the skin or the catalogue, and the view then goes
    // without one. The other two backgrounds are required, and a missing one throws.
    if (auto hovered = optionalSkinPicture(Skin::ATTRIBUTE_ITEM_HOVERED_BACKGROUND)) view->setHoveredBackground(hovered);
    view->setSelectedBackground(skinPicture(Skin::ATTRIBUTE_ITEM_SELECTED_BACKGROUND));
    // addGameHighlight gives an item's mark the name of its view, so this name is also the one the
    // mark is found by.
    view->setName(item.nameWithSuffix());
    syncItemView(item, *view);
    return view;
}

void ViewFactory::syncItemView(const model::Item& item, base::ItemView& view) const {
    // The image and its overlay are separate clips of the same picture, since a display object has
    // one parent at a time.
    view.setImage(itemPicture(item));
    view.setImageOverlay(itemPicture(item));
    // The pointer form of the cast gives null for the other platforms' views, which take no third
    // clip.
    if (auto* slot = dynamic_cast<mobile::ItemMobileView*>(&view)) slot->setInventoryIconReplacement(itemPicture(item));
}

std::shared_ptr<base::ItemZoomView> ViewFactory::createItemZoomView(const model::Item& item) const {
    const std::string asset = item.nameWithSuffix() + "Zoom";
    // Asked before anything is built, because picture would throw. An item whose full name is
    // "key" needs the asset "keyZoom"; without it the result is null, and the caller has to allow
    // for that.
    if (!assetManager_->getArbitraryAsset(asset).objectAs<runtime::DisplayClass>()) return nullptr;
    auto view = forPlatform<base::ItemZoomView, web::ItemZoomWebView, tablet::ItemZoomTabletView,
                            mobile::ItemZoomMobileView, tv::ItemZoomTvView>();
    view->setImage(picture(asset, "the zoom of item " + item.nameWithSuffix()));
    return view;
}

std::shared_ptr<base::DialogView> ViewFactory::createDialogView() const {
    auto view = forPlatform<base::DialogView, web::DialogWebView, tablet::DialogTabletView, mobile::DialogMobileView,
                            tv::DialogTvView>();
    view->setSkin(skinPtr());
    view->setBackground(skinBackground(Skin::ATTRIBUTE_DIALOG_BACKGROUND, skin().dialogScale()));
    view->setTextDisplay(textField());
    return view;
}

std::shared_ptr<base::ModalView> ViewFactory::createModalView(const Modal& modal) const {
    // The phone has no modal box of its own.
    auto view = forPlatform<base::ModalView, web::ModalWebView, tablet::ModalTabletView, web::ModalWebView, tv::ModalTvView>();
    view->setSkin(skinPtr());
    view->setBackground(skinBackground(Skin::ATTRIBUTE_MODAL_BACKGROUND, skin().modalScale()));
    view->setTextDisplay(textField());
    view->setButtonContainer(container());
    base::ModalView::Buttons buttons;
    // One view is made for each of the modal's buttons, so the two lists match index for index.
    for (std::size_t i = 0; i < modal.buttons().size(); ++i) buttons.push_back(createModalButtonView());
    view->setButtons(std::move(buttons));
    return view;
}

std::shared_ptr<base::ModalButtonView> ViewFactory::createModalButtonView() const {
    auto view = forPlatform<base::ModalButtonView, web::ModalButtonWebView, tablet::ModalButtonTabletView,
                            mobile::ModalButtonMobileView, tv::ModalButtonTvView>();
    view->setSkin(skinPtr());
    view->setBackground(skinPicture(Skin::ATTRIBUTE_MODAL_BUTTON_BACKGROUND));
    view->setTextDisplay(textField());
    return view;
}

std::shared_ptr<base::DescriptionView> ViewFactory::createDescriptionView() const {
    auto view = forPlatform<base::DescriptionView, web::DescriptionWebView, tablet::DescriptionTabletView,
                            mobile::DescriptionMobileView, tv::DescriptionTvView>();
    view->setSkin(skinPtr());
    view->setBackground(skinBackground(Skin::ATTRIBUTE_DESCRIPTION_BACKGROUND, skin().descriptionScale()));
    view->setTextDisplay(textField());
    return view;
}

std::shared_ptr<base::SceneNavigatorView> ViewFactory::createSceneNavigatorView() const {
    auto view = forPlatform<base::SceneNavigatorView, web::SceneNavigatorWebView, tablet::SceneNavigatorTabletView,
                            mobile::SceneNavigatorMobileView, tv::SceneNavigatorTvView>();
    view->setSkin(skinPtr());
    view->setSceneContainer(container());
    view->setBackButton(skinPicture(Skin::ATTRIBUTE_ZOOMED_SCENE_BACK_BUTTON_BACKGROUND));
    return view;
}

std::shared_ptr<base::SceneView> ViewFactory::createSceneView(model::Scene& scene, double availableWidth) const {
    auto view = forPlatform<base::SceneView, web::SceneWebView, tablet::SceneTabletView, mobile::SceneMobileView, tv::SceneTvView>();
    // Objects are added first, so the hot spots that follow lie above them. Storing each view on
    // its model matters as much as adding it: createSceneHighlights reads its targets from there.
    for (const auto& object : elementsOf<model::SceneObject>(*scene.objects())) {
        auto clip = createSceneObjectView(*object);
        object->view(clip);
        view->addChild(clip);
    }
    for (const auto& hotSpot : elementsOf<model::HotSpot>(*scene.hotSpots())) {
        auto rectangle = createHotSpotView(*hotSpot);
        hotSpot->view(rectangle);
        view->addChild(rectangle);
    }
    // The scene's width and height reach the view neither in the first copy nor on later changes;
    // its shown size comes from the scale set below.
    mirror(scene, view, {model::Scene::ATTRIBUTE_WIDTH, model::Scene::ATTRIBUTE_HEIGHT},
           {model::Scene::ATTRIBUTE_WIDTH, model::Scene::ATTRIBUTE_HEIGHT});
    // The scale is set on the model after mirror has added its listeners, which carry it to the
    // view. A scene 800 wide with 1200 available gets 1200 / 800 = 1.5 in both directions, which
    // keeps its proportions.
    const double ratio = availableWidth / scene.width();
    scene.scaleX(ratio);
    scene.scaleY(ratio);
    return view;
}

runtime::MovieClipPtr ViewFactory::createSceneObjectView(model::SceneObject& sceneObject) const {
    const std::string name = sceneObject.name().value_or("");
    auto clip = picture(sceneObject.asset().value_or(""), "scene object " + name);
    // The frame is kept out of the mirror altogether, as a clip is put on a frame by gotoAndStop
    // below and not by setting a property.
    mirror(sceneObject, clip, {model::SceneObject::ATTRIBUTE_CURRENT_FRAME}, {model::SceneObject::ATTRIBUTE_CURRENT_FRAME});
    // Done after mirror, whose first copy would otherwise write the model's own mouse setting over
    // this one. A decoration is not put on a frame, and with its mouse off it gets no highlight
    // mark.
    if (namesDecoration(name)) {
        clip->setMouseEnabled(false);
    } else {
        clip->setButtonMode(true);
        clip->gotoAndStop(sceneObject.currentFrame());
    }
    // Parts inside the clip no longer take the pointer themselves, so its events have the clip as
    // their target.
    clip->setMouseChildren(false);
    return clip;
}

runtime::MovieClipPtr ViewFactory::createHotSpotView(model::HotSpot& hotSpot) const {
    auto rectangle = std::make_shared<runtime::MovieClip>();
    rectangle->graphics().beginFill(HOT_SPOT_COLOR);
    rectangle->graphics().drawRect(0, 0, hotSpot.width(), hotSpot.height());
    rectangle->graphics().endFill();
    rectangle->setButtonMode(true);
    // Alpha 0 hides the rectangle without making visible() false, which would cost it its
    // highlight mark.
    rectangle->setAlpha(0);
    // The rectangle is already drawn at the model's size, so the first copy leaves width and
    // height out. Unlike a scene's, later changes of them are followed.
    mirror(hotSpot, rectangle, {model::HotSpot::ATTRIBUTE_WIDTH, model::HotSpot::ATTRIBUTE_HEIGHT}, {});
    return rectangle;
}

std::shared_ptr<base::KeyboardHighlightsView> ViewFactory::createGameHighlightsView() const {
    auto view = std::make_shared<base::KeyboardHighlightsView>();
    view->setNavigator(skinPicture(Skin::ATTRIBUTE_SCENE_NAVIGATOR_CURSOR));
    return view;
}

runtime::DisplayObjectContainerPtr ViewFactory::createSceneHighlights(const model::Scene& scene,
                                                                      const runtime::DisplayObjectPtr& backButton) const {
    auto marks = container();
    // A child whose view has not been built passes a null pointer, which addGameHighlight turns
    // away. The back button goes through the same checks, so it has no mark while it is hidden.
    for (const auto& object : elementsOf<model::SceneObject>(*scene.objects())) addGameHighlight(object->view(), *marks);
    for (const auto& hotSpot : elementsOf<model::HotSpot>(*scene.hotSpots())) addGameHighlight(hotSpot->view(), *marks);
    addGameHighlight(backButton, *marks);
    return marks;
}

runtime::DisplayObjectContainerPtr ViewFactory::createInventoryHighlights(const model::Inventory& inventory) const {
    auto marks = container();
    const auto bar = inventory.view();
    const double scrolled = bar && bar->itemContainer() ? bar->itemContainer()->y() : 0;
    // An item container scrolled to y -120 gives an offset of 120, by which the marks are moved
    // down again. At y 0 or below the top, or without a bar, the offset is 0.
    const double offsetY = scrolled < 0 ? -scrolled : 0;
    for (const auto& item : elementsOf<model::Item>(*inventory.items())) {
        // With center false, the middle of the mark falls on the item view's origin rather than on
        // the middle of its area.
        addGameHighlight(item->view(), *marks, false, 1, offsetY);
    }
    return marks;
}

runtime::MovieClipPtr ViewFactory::createInventorySelectionHighlight(runtime::Point position) const {
    auto mark = highlightPicture(0);
    // The position names the mark's middle, while x and y set its corner: for x 1820 and a mark 40
    // wide, the corner is at 1800.
    mark->setX(position.x - mark->width() / 2);
    mark->setY(position.y - mark->height() / 2);
    return mark;
}

void ViewFactory::addGameHighlight(const runtime::DisplayObjectPtr& target, runtime::DisplayObjectContainer& highlightsView,
                                   bool center, double alpha, double offsetY) const {
    const auto touchable = std::dynamic_pointer_cast<runtime::InteractiveObject>(target);
    // A target needs a MOUSE_UP listener at this moment to get a mark, so listeners have to be on
    // the views before the marks are built. The failed cast also covers a null target.
    if (!touchable || !touchable->hasEventListener(runtime::MouseEvent::MOUSE_UP) || !touchable->mouseEnabled() ||
        !touchable->visible()) {
        return;
    }
    auto mark = highlightPicture(alpha);
    mark->setName(target->name());
    const runtime::DisplayObjectContainer* parent = target->parent();
    // The marks hang in a container of their own, so the target's place is turned from its
    // parent's coordinates into global ones. Without a parent it is used as it stands.
    runtime::Point corner = parent ? parent->localToGlobal({target->x(), target->y()}) : runtime::Point{target->x(), target->y()};
    // From here on, corner is the point the mark's middle is put on. A target 80 wide in a parent
    // scaled by 1.5 moves it right by 80 * 1.5 / 2 = 60.
    if (center) {
        corner.x += target->width() * (parent ? parent->scaleX() : 1) / 2;
        corner.y += target->height() * (parent ? parent->scaleY() : 1) / 2;
    }
    mark->setX(corner.x - mark->width() / 2);
    mark->setY(corner.y - mark->height() / 2 + offsetY);
    // Which hover events the target hears is read once, here: a listener added later gets nothing relayed.
    std::vector<std::string> relayed{runtime::MouseEvent::MOUSE_UP};
    for (const std::string& hover : {runtime::MouseEvent::MOUSE_OVER, runtime::MouseEvent::MOUSE_OUT}) {
        if (touchable->hasEventListener(hover)) relayed.push_back(hover);
    }
    for (const std::string& type : relayed) {
        // The weak pointer keeps a mark from holding its target alive; once the target has gone,
        // the listener does nothing. The target gets a new event of the same type, not the one the
        // mark received.
        mark->addEventListener(type, [shown = std::weak_ptr(target), type](runtime::Event&) {
            runtime::MouseEvent pointer(type);
            if (auto targetView = shown.lock()) targetView->dispatchEvent(pointer);
        });
    }
    highlightsView.addChild(mark);
}

runtime::MovieClipPtr ViewFactory::highlightPicture(double alpha) const {
    auto mark = skinPicture(Skin::ATTRIBUTE_SCENE_HIGHLIGHT_IMAGE);
    mark->setAlpha(alpha);
    // Marks lie over their targets. With the mouse off they let the real pointer through to what
    // is below, and react to events dispatched on them directly.
    mark->setMouseEnabled(false);
    mark->setMouseChildren(false);
    return mark;
}

// The view classes are told apart by position alone: web, tablet, phone, television. Two swapped
// arguments would still compile and give the wrong platform's view. A platform that matches none
// of the four throws instead of giving null, so callers use the result unchecked.
template <class Base, class Web, class Tablet, class Mobile, class Tv>
std::shared_ptr<Base> ViewFactory::forPlatform() const {
    const std::string platform = settings_->platform.value_or("");
    if (platform == GameSettings::PLATFORM_WEB) return std::make_shared<Web>();
    if (platform == GameSettings::PLATFORM_TABLET) return std::make_shared<Tablet>();
    if (platform == GameSettings::PLATFORM_MOBILE) return std::make_shared<Mobile>();
    if (platform == GameSettings::PLATFORM_TV) return std::make_shared<Tv>();
    throw runtime::StateError("Platform \"" + platform + "\" has no views.");
}

// Checked at each use and not in the constructor, so the skin may be put into the shared settings
// after the factory has been made.
const std::shared_ptr<model::Skin>& ViewFactory::skinPtr() const {
    if (!settings_->skin) throw runtime::StateError("The settings hold no skin to build views with.");
    return settings_->skin;
}

const model::Skin& ViewFactory::skin() const { return *skinPtr(); }

runtime::MovieClipPtr ViewFactory::skinPicture(const std::string& attribute) const {
    const runtime::Value asset = skin().getAttribute(attribute);
    // An attribute without text fails here, while a text that leads to no asset fails in picture,
    // so the two messages tell a gap in the skin from one in the catalogue.
    if (!asset.isText()) throw runtime::ReferenceError("The skin names no picture for " + attribute + ".");
    return picture(asset.text(), "the skin's " + attribute);
}

runtime::MovieClipPtr ViewFactory::optionalSkinPicture(const std::string& attribute) const {
    const runtime::Value asset = skin().getAttribute(attribute);
    // The catalogue is asked first so that a missing asset gives null instead of an exception. An
    // asset that is there but is no clip still throws in picture.
    if (!asset.isText() || !assetManager_->getArbitraryAsset(asset.text()).objectAs<runtime::DisplayClass>()) return nullptr;
    return picture(asset.text(), "the skin's " + attribute);
}

util::Scale9BitmapSpritePtr ViewFactory::skinBackground(const std::string& attribute, double scale) const {
    // The temporary clip lives until the end of this expression, long enough to be drawn into the
    // bitmap that the result is made from.
    return createScale9Image(*skinPicture(attribute), scale);
}

runtime::MovieClipPtr ViewFactory::itemPicture(const model::Item& item) const {
    return picture(item.nameWithSuffix(), "item " + item.nameWithSuffix());
}

// namedBy goes into the error texts alone, to show where a bad key came from.
runtime::MovieClipPtr ViewFactory::picture(const std::string& asset, const std::string& namedBy) const {
    const auto pictureClass = assetManager_->getArbitraryAsset(asset).objectAs<runtime::DisplayClass>();
    if (!pictureClass) {
        throw runtime::ReferenceError("Asset \"" + asset + "\", named by " + namedBy + ", is not in the catalogue.");
    }
    // The class is instantiated on each call, so a caller can scale, fade or name its clip without
    // changing another's.
    auto clip = std::dynamic_pointer_cast<runtime::MovieClip>(pictureClass->instantiate());
    if (!clip) throw runtime::ReferenceError("Asset \"" + asset + "\", named by " + namedBy + ", is no clip.");
    return clip;
}

// The two lists work separately: notCopied bars the first copy, notFollowed the later changes. A
// scene object's frame is in both, a hot spot's width only in the first.
void ViewFactory::mirror(Tavik::ManagedObject& model, const runtime::DisplayObjectPtr& view,
                         std::initializer_list<std::string_view> notCopied, std::initializer_list<std::string_view> notFollowed) {
    auto leftOut = [](std::initializer_list<std::string_view> names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const std::string& attribute : model.registeredAttributes()) {
        // An attribute without a matching property on the view is passed over, so a model may hold
        // data that its view knows nothing of.
        if (!view->hasProperty(attribute)) continue;
        if (!leftOut(notCopied, attribute)) view->setProperty(attribute, model.getAttribute(attribute));
        if (leftOut(notFollowed, attribute)) continue;
        // The event's type is the attribute's name, so the same listener body serves whichever
        // attribute it is added for. The view is held weakly, as the listener sits on the model
        // and would otherwise keep the view alive for as long as the model holds it.
        model.on<Tavik::ManagedObjectEvent>(attribute, [shown = std::weak_ptr(view)](Tavik::ManagedObjectEvent& change) {
            if (auto target = shown.lock()) target->setProperty(change.type(), change.newValue);
        });
    }
}

}  // namespace zorvi::gameplay
