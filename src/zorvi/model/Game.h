// The root of the game state, and the hub through which managers, views and scripts reach one another.
//
// Constructing a game registers the state classes' type strings, so that a save can be read into it.
// Who owns what while a game runs (docs/ownership.md): the context owns the game and the models below it;
// the game owns what runs it (its managers, its view factory and its views); whatever refers back to the
// game, a model or a view does so without owning it.
#pragma once

#include <memory>
#include <unordered_map>

#include "zorvi/model/GameAttributes.h"

namespace runtime {
class DisplayObject;
}

namespace zorvi::model {

class Game : public GameAttributes {
public:
    Game();

    // Keeps the view of one of the game's models for as long as the game lives, on screen or not: a scene's
    // view while another scene is shown, an item's close-up while the item is not selected. Models refer to
    // their views weakly, so a view that leaves the view tree for a while is owned here. One view per
    // model: keeping another replaces it, keeping none lets it go.
    void keepView(const Tavik::ManagedObject& model, std::shared_ptr<runtime::DisplayObject> view);

private:
    // By the model's address: the models whose views are kept (scenes, items) stay in the context for the
    // whole game, so an address names one model for as long as its entry is here.
    std::unordered_map<const Tavik::ManagedObject*, std::shared_ptr<runtime::DisplayObject>> keptViews_;
};

using GamePtr = std::shared_ptr<Game>;

}  // namespace zorvi::model
