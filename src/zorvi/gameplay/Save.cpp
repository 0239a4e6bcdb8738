/*
 * Writes the game tree to a local store, tells whether a stored tree belongs to the running
 * version, and reads one back into an existing game. Loading runs in two stages: the context first
 * rebuilds the objects from the bytes, then checkTree tests the relations between them, such as
 * stacked scenes that must be among the scenes held. Each failed check ends in unreadable, and
 * loadGameSave resets the context before the error leaves it.
 */
#include "zorvi/gameplay/Save.h"

#include <unordered_set>

#include "Tavik/AMFDeserializator.h"
#include "Tavik/AMFSerializator.h"
#include "Tavik/ManagedObjectContext.h"
#include "runtime/core/Errors.h"
#include "runtime/data/LocalStore.h"
#include "zorvi/model/Dialog.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/util/Utility.h"

namespace zorvi::gameplay {

namespace {

using Tavik::ManagedObject;
using Tavik::ManagedObjectContext;
using Tavik::ManagedObjectId;

// Takes the end of a sentence: "holds no inventory" becomes "The saved game holds no inventory."
[[noreturn]] void unreadable(const std::string& what) { throw runtime::FormatError("The saved game " + what + "."); }

// True for an empty list. The list itself must not be null, so callers test that first.
bool allTexts(const runtime::ListPtr& list) {
    for (const runtime::Value& value : *list) {
        if (!value.isText()) return false;
    }
    return true;
}

// Membership goes by address, not by name or value, so only the very objects held by the array
// count.
std::unordered_set<const ManagedObject*> addressesOf(const Tavik::ManagedArray& array) {
    std::unordered_set<const ManagedObject*> addresses;
    array.each([&](const Tavik::ManagedObjectPtr& element) { addresses.insert(element.get()); });
    return addresses;
}

// What the context resolves the identifier to, when that is one of the objects allowed.
bool resolvesAmong(const ManagedObjectContext& context, const Tavik::ManagedObjectPtr& id,
                   const std::unordered_set<const ManagedObject*>& allowed) {
    // The cast gives null for a null element and for an object that is no identifier, and both are
    // refused.
    auto identifier = std::dynamic_pointer_cast<ManagedObjectId>(id);
    return identifier && allowed.count(context.getManagedObjectById(identifier).get()) != 0;
}

// The saves this system writes hold all four parts of the game and its three plain lists (a null read
// into a list leaves none), stacks and child orders that name the tree's own scenes and children, one
// animation flag per stack entry, a selection among the held items and texts where line keys and
// language names belong; the running game relies on each of these.
void checkTree(const model::Game& game, const ManagedObjectContext& context) {
    // The four parts are tested first because the checks below dereference them.
    if (!game.dialogManager()) unreadable("holds no dialogue manager");
    if (!game.inventory()) unreadable("holds no inventory");
    if (!game.language()) unreadable("holds no language");
    if (!game.sceneNavigator()) unreadable("holds no scene navigator");

    if (!game.sharedData()) unreadable("holds no list of shared data");
    if (const auto& dialog = game.dialogManager()->activeDialog()) {
        if (!dialog->lines()) unreadable("holds no list of dialogue lines");
        if (!allTexts(dialog->lines())) unreadable("holds a dialogue line that is no text");
    }
    if (!game.language()->names()) unreadable("holds no list of language names");
    if (!allTexts(game.language()->names())) unreadable("holds a language name that is no text");

    const auto& navigator = *game.sceneNavigator();
    const auto scenes = addressesOf(*navigator.scenes());
    navigator.sceneStack()->each([&](const Tavik::ManagedObjectPtr& id) {
        if (!resolvesAmong(context, id, scenes)) unreadable("stacks a scene that it does not hold");
    });
    // The stack and the flags are parallel lists: three stacked scenes with two flags are refused.
    if (navigator.sceneAnimations()->length() != navigator.sceneStack()->length()) {
        unreadable("holds " + std::to_string(navigator.sceneAnimations()->length()) + " animation flags for " +
                   std::to_string(navigator.sceneStack()->length()) + " stacked scenes");
    }
    navigator.scenes()->each([&](const Tavik::ManagedObjectPtr& element) {
        const auto& scene = static_cast<const model::Scene&>(*element);
        // The order mixes objects and hot spots, so an identifier may name one of either list.
        auto children = addressesOf(*scene.objects());
        children.merge(addressesOf(*scene.hotSpots()));
        scene.childrenOrder()->each([&](const Tavik::ManagedObjectPtr& id) {
            if (!resolvesAmong(context, id, children)) {
                unreadable("orders a child that scene " + scene.name().value_or("") + " does not hold");
            }
        });
    });

    const auto& inventory = *game.inventory();
    const auto& selected = inventory.selectedItemId();
    // Only a concrete identifier is resolved; a missing or non-concrete one passes without a
    // lookup.
    if (selected && selected->isConcrete() && !resolvesAmong(context, selected, addressesOf(*inventory.items()))) {
        unreadable("selects an item that it does not hold");
    }
}

}  // namespace

std::string Save::getGameVersion() {
    // The call is made for its exception alone: a ReferenceError means there is no application to
    // ask for a version.
    try {
        util::Utility::createNativeApplicationClass();
    } catch (const runtime::ReferenceError&) {
        return runtime::NativeApplication::UNKNOWN_VERSION;
    }
    return runtime::NativeApplication::applicationVersion();
}

bool Save::hasGameSave(const std::string& location) {
    auto store = runtime::LocalStore::open(location);
    // Versions are compared for equality, not order: a save of 1.0.0 does not count for 1.0.1, nor
    // the other way round.
    return store->has(GAME_SAVE_PROPERTY) && store->has(VERSION_PROPERTY) &&
           store->get(VERSION_PROPERTY) == runtime::Value(getGameVersion());
}

void Save::createGameSave(model::Game& game, const std::string& location) {
    Tavik::AMFSerializator serializator;
    // The tree is encoded before the store is opened, so an error while encoding leaves the
    // earlier save as it was.
    game.serialize(serializator);
    runtime::Value bytes = serializator.serializeData();
    auto store = runtime::LocalStore::open(location);
    store->set(GAME_SAVE_PROPERTY, std::move(bytes));
    store->set(VERSION_PROPERTY, getGameVersion());
    util::Utility::safeFlush(*store);
}

void Save::loadGameSave(model::Game& game, const std::string& location) {
    auto context = game.contextReference();
    // Thrown outside the try, as there is no context to reset.
    if (!context) throw runtime::StateError("A game is loaded only into a game of a context.");
    try {
        const runtime::Value bytes = runtime::LocalStore::open(location)->get(GAME_SAVE_PROPERTY);
        if (!bytes.isBytes()) unreadable("holds no bytes");
        Tavik::AMFDeserializator deserializator;
        deserializator.deserializeData(bytes);
        context->deserialize(bytes, deserializator, std::static_pointer_cast<ManagedObject>(game.shared_from_this()));
        // Must follow deserialize, because the stacked and ordered identifiers are resolved
        // through the context that it fills.
        checkTree(game, *context);
    } catch (const runtime::FormatError&) {
        context->resetContext();
        throw;
    } catch (const runtime::Error& error) {
        // A tree of the wrong shape fails deep in the framework with its own error kinds.
        context->resetContext();
        unreadable(std::string("cannot be read: ") + error.what());
    }
}

void Save::deleteGameSave(const std::string& location) {
    auto store = runtime::LocalStore::open(location);
    store->remove(GAME_SAVE_PROPERTY);
    // With both keys gone, hasGameSave answers false whatever version is running.
    store->remove(VERSION_PROPERTY);
    util::Utility::safeFlush(*store);
}

}  // namespace zorvi::gameplay
