// A scene of the game, built from its scene movie or restored from a save, with its view and script.
//
// The scene shows its children in one view in the movie's order and decides from the language which of
// them take touches: a child is touchable only while the language has "description_" + scene + "_" +
// child. A touch queues the child's lines ("dialog_" + scene + "_" + child, with "_" + the selected
// item's name when one is selected, or else the series numbered on from "_1") and shows them; hovering
// shows the child's description, or with an item selected "description_useItem" filled with the item's
// and the child's descriptions. The scene's handlers run before any that a scene script attaches.
#pragma once

#include <memory>
#include <string>

#include "zorvi/model/SceneAttributes.h"

namespace zorvi::gameplay {
class SceneController;
}
namespace zorvi::view::base {
class SceneView;
}

namespace zorvi::model {

class Game;
class HotSpot;
class SceneObject;

class Scene : public SceneAttributes {
public:
    static inline const std::string TYPE_NAME = "zorvi.model.Scene";

    // Builds the view, puts the children into the movie's order and attaches the touch, hover and leave
    // handlers to the touchable ones; every other child's mouseEnabled is set false (saved so). A
    // StateError naming the scene and the identifier when childrenOrder names none of its children.
    // Called once per start for every scene, in scene order, before any scene script exists.
    void init(const std::shared_ptr<Game>& game);

    // The first object (hot spot) of that name; none when no child bears it.
    std::shared_ptr<SceneObject> objectByName(const std::string& name) const;
    std::shared_ptr<HotSpot> hotSpotByName(const std::string& name) const;
    // The other scene is registered under an identifier of the same text.
    bool equals(const std::shared_ptr<Scene>& other) const;

    // Kept by the game (Game::keepView), and held by the navigator's scene container while shown.
    std::shared_ptr<view::base::SceneView> view() const { return view_.lock(); }

    // False for a scene just built from its movie, true for one restored from a save: a scene script sets
    // the starting state only when it is false.
    bool loaded() const { return loaded_; }
    void loaded(bool loaded) { loaded_ = loaded; }

    // The scene owns its script; the script refers to the scene and the game weakly.
    const std::shared_ptr<gameplay::SceneController>& controller() const { return controller_; }
    void controller(std::shared_ptr<gameplay::SceneController> controller) { controller_ = std::move(controller); }

private:
    // The child registered under the identifier, when it is one of this scene's objects or hot spots.
    std::shared_ptr<Tavik::ManagedObject> childById(const Tavik::ManagedObjectIdPtr& id) const;
    void onChildUp(const std::string& child);
    void onChildOver(const std::string& child);
    void onChildOut();
    // With an item selected, its description; with none, the bar hidden.
    void updateDescription();
    // Queues the key when the language has it, or else the series key_1, key_2 ... up to the first missing.
    void queueLineOrSeries(const std::string& key) const;
    std::string descriptionKey(const std::string& child) const;
    std::shared_ptr<Game> game() const;

    std::weak_ptr<view::base::SceneView> view_;
    // The game given to init; not owned (docs/ownership.md).
    std::weak_ptr<Game> game_;
    bool loaded_ = true;
    std::shared_ptr<gameplay::SceneController> controller_;
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace zorvi::model
