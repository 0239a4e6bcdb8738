// Builds every view of a game for the platform flavour of the settings, testing web, tablet, phone and
// television in that order, and fills it with its parts: the skin, pictures made from the catalogue by the
// names the skin gives, nine-slice backgrounds, empty layer containers and text fields. Views lay themselves
// out again as each part arrives, so the order of injection below is part of the behaviour.
//
// For scenes it builds the scene view with one clip per scene object and one touch rectangle per hot spot,
// and mirrors the models onto them: each mirrored attribute is copied to the view's property of the same
// name and followed through the model's change events, so a script's assignment to the model shows at once.
// The subscriptions hold the views weakly and stay as long as the models.
//
// A picture that the skin, a scene object or an item names must be a clip class of the catalogue; one that
// is not is an Error naming the asset and who named it. Only the hovered slot background and an item's
// zoom picture may be missing.
#pragma once

#include <memory>

#include "runtime/display/DisplayObject.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Point.h"
#include "zorvi/gameplay/AssetManager.h"
#include "zorvi/gameplay/GameSettings.h"
#include "zorvi/util/Scale9BitmapSprite.h"

namespace Tavik {
class ManagedObject;
}
namespace zorvi::model {
class HotSpot;
class Inventory;
class Item;
class Scene;
class SceneObject;
class Skin;
}  // namespace zorvi::model
namespace zorvi::view::base {
class DescriptionView;
class DialogView;
class GameView;
class InGameMenuView;
class InventoryView;
class ItemView;
class ItemZoomView;
class KeyboardHighlightsView;
class ModalButtonView;
class ModalView;
class SceneNavigatorView;
class SceneView;
}  // namespace zorvi::view::base

namespace zorvi::gameplay {

class Modal;

class ViewFactory {
public:
    // The skin is read from the settings at every call.
    ViewFactory(AssetManagerPtr assetManager, GameSettingsPtr settings);

    // A nine-slice sprite of the picture drawn at the uniform scale: its slices are cut at a third of the
    // drawn width, from the left and from the top, whatever the height; a picture too flat for a bottom row
    // gets one of no height. The caller sizes the sprite.
    static util::Scale9BitmapSpritePtr createScale9Image(runtime::DisplayObject& image, double scale);

    std::shared_ptr<view::base::GameView> createGameView() const;
    std::shared_ptr<view::base::InGameMenuView> createMenuView() const;
    std::shared_ptr<view::base::InventoryView> createInventoryView() const;
    // Named after the item's nameWithSuffix, with its pictures.
    std::shared_ptr<view::base::ItemView> createItemView(const model::Item& item) const;
    // New pictures of the item for its view, as its quantity now names them.
    void syncItemView(const model::Item& item, view::base::ItemView& view) const;
    // Null when the catalogue holds no zoom picture of the item.
    std::shared_ptr<view::base::ItemZoomView> createItemZoomView(const model::Item& item) const;
    std::shared_ptr<view::base::DialogView> createDialogView() const;
    // With one button view per button of the modal, in its order.
    std::shared_ptr<view::base::ModalView> createModalView(const Modal& modal) const;
    std::shared_ptr<view::base::ModalButtonView> createModalButtonView() const;
    std::shared_ptr<view::base::DescriptionView> createDescriptionView() const;
    std::shared_ptr<view::base::SceneNavigatorView> createSceneNavigatorView() const;

    // The scene's objects' clips, then its hot spots' rectangles, each stored as its model's view; the
    // scene's name and scale mirrored; then the scene scaled (an assignment to the model, so saved) by
    // availableWidth over its width, on both axes.
    std::shared_ptr<view::base::SceneView> createSceneView(model::Scene& scene, double availableWidth) const;
    // The object's picture, mirrored. A decoration ("instance" followed by a digit in its name) takes no
    // pointer of its own and keeps playing; any other object is sent to its saved frame and stopped there.
    runtime::MovieClipPtr createSceneObjectView(model::SceneObject& sceneObject) const;
    // An invisible rectangle of the hot spot's size that still takes touches, turning about its top-left
    // corner, mirrored.
    runtime::MovieClipPtr createHotSpotView(model::HotSpot& hotSpot) const;

    // The remote control's layer: its cursor, a new clip of the skin's sceneNavigatorCursor, and no marks yet.
    std::shared_ptr<view::base::KeyboardHighlightsView> createGameHighlightsView() const;
    // Focus marks, in screen coordinates, centred on the scene's objects, then its hot spots, then the back
    // button: one for each of them that would take a tap now.
    runtime::DisplayObjectContainerPtr createSceneHighlights(const model::Scene& scene,
                                                             const runtime::DisplayObjectPtr& backButton) const;
    // A focus mark on each held item's slot, in the items' order, placed as if the item column were not
    // scrolled: the highlights layer scrolls its container of marks itself.
    runtime::DisplayObjectContainerPtr createInventoryHighlights(const model::Inventory& inventory) const;
    // An invisible focus mark centred on the position, which takes no pointer input; the caller names it.
    runtime::MovieClipPtr createInventorySelectionHighlight(runtime::Point position) const;

private:
    // Appends a focus mark for the target when it would take a tap (it hears "mouseUp", takes pointer input
    // and is visible), named as the target: centred on the target's extent, or on its origin, and moved down
    // by offsetY. The mark passes "mouseUp", and "mouseOver" and "mouseOut" when the target hears them now,
    // on to the target.
    void addGameHighlight(const runtime::DisplayObjectPtr& target, runtime::DisplayObjectContainer& highlightsView,
                          bool center = true, double alpha = 1, double offsetY = 0) const;
    // A new clip of the skin's sceneHighlightImage that takes no pointer input.
    runtime::MovieClipPtr highlightPicture(double alpha) const;

    template <class Base, class Web, class Tablet, class Mobile, class Tv>
    std::shared_ptr<Base> forPlatform() const;
    const model::Skin& skin() const;
    const std::shared_ptr<model::Skin>& skinPtr() const;
    // A new clip of the picture that the skin attribute names.
    runtime::MovieClipPtr skinPicture(const std::string& attribute) const;
    // The same, or null when the skin names none or the catalogue lacks it.
    runtime::MovieClipPtr optionalSkinPicture(const std::string& attribute) const;
    // A nine-slice background of the picture the skin attribute names, at the source scale.
    util::Scale9BitmapSpritePtr skinBackground(const std::string& attribute, double scale) const;
    runtime::MovieClipPtr itemPicture(const model::Item& item) const;
    // A new clip of the asset; namedBy says who asked for it, for the error.
    runtime::MovieClipPtr picture(const std::string& asset, const std::string& namedBy) const;
    // Copies and follows the model's attributes that the view has as properties, in the model's attribute
    // order, leaving out those named.
    static void mirror(Tavik::ManagedObject& model, const runtime::DisplayObjectPtr& view,
                       std::initializer_list<std::string_view> notCopied,
                       std::initializer_list<std::string_view> notFollowed);

    AssetManagerPtr assetManager_;
    GameSettingsPtr settings_;
};

using ViewFactoryPtr = std::shared_ptr<ViewFactory>;

}  // namespace zorvi::gameplay
