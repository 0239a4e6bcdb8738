/*
 * Fills one settings record from the scene tables, the item rules below and a few constants. Each
 * call builds the record and its combinations anew, while the scene tables come ready-made from
 * Scenes. The local rules are a plain notation: combinations turns each into the engine's
 * ItemCombination object before it goes into the record. The intro is handed over as a factory,
 * not as an instance.
 */
#include "game/SharedSettings.h"

#include <memory>
#include <optional>
#include <vector>

#include "game/Audio.h"
#include "game/EmbeddedAssets.h"
#include "game/Intro.h"
#include "game/Items.h"
#include "game/Scenes.h"
#include "zorvi/gameplay/ItemCombination.h"

namespace game {

namespace {

using zorvi::gameplay::ItemCombination;
using zorvi::gameplay::ItemCombinationPtr;

// Ten seconds, in milliseconds.
constexpr double SAVING_TIME_INTERVAL_MS = 10000;

// One combination in table form. Required and removed items are listed apart, since a used item
// need not be used up: wire with pliers takes the wire, adds the clean wire and leaves the pliers.
struct Rule {
    std::vector<std::string> required;
    std::vector<std::string> removed;
    std::vector<std::string> added;
    std::optional<std::string> sound;
};

// Tried in this order; the pliers and the fist stay after their rules, as later puzzles need them.
std::vector<ItemCombinationPtr> combinations() {
    const Rule rules[] = {
        {{Items::ITEM_CHAIR_LEG, Items::ITEM_MIRROR_SHARD},
         {Items::ITEM_CHAIR_LEG, Items::ITEM_MIRROR_SHARD},
         {Items::ITEM_MIRROR_AND_CHAIR_LEG},
         std::nullopt},
        {{Items::ITEM_WATCH, Items::ITEM_HOOK}, {Items::ITEM_WATCH, Items::ITEM_HOOK}, {Items::ITEM_WATCH_HOOK},
         Audio::WATCH_HOOK_COMBO},
        {{Items::ITEM_WIRE, Items::ITEM_PLIERS}, {Items::ITEM_WIRE}, {Items::ITEM_WIRE_CLEAN}, Audio::PLIERS},
        {{Items::ITEM_PEN, Items::ITEM_BULLETS}, {Items::ITEM_PEN, Items::ITEM_BULLETS}, {Items::ITEM_PEN_LOADED},
         Audio::PEN_LOAD},
        {{Items::ITEM_FORCE, Items::ITEM_CLOTH}, {Items::ITEM_CLOTH}, {Items::ITEM_FABRIC_FORCE}, Audio::WRAP_HANDS},
    };
    std::vector<ItemCombinationPtr> combinations;
    for (const Rule& rule : rules) {
        auto combination = std::make_shared<ItemCombination>();
        for (const std::string& item : rule.required) combination->pushRequiredItem(item);
        for (const std::string& item : rule.removed) combination->pushItemToRemove(item);
        for (const std::string& item : rule.added) combination->pushItemToAdd(item);
        // An empty optional, as in the first rule, gives the combination no sound of its own.
        combination->sound(rule.sound);
        combinations.push_back(std::move(combination));
    }
    return combinations;
}

// Children that keep their own description while an item is selected, since no item is used on them.
const std::vector<std::string> ITEM_IGNORE_PROXIES = {
    "left", "right", "back", "exit1", "exit2", "exit3", "exit4",  // name no touchable child here
    "personel", "storage", "command", "planning",                 // the hub's rooms
    "birthday", "candles", "plan",                                // the planning board
    "damien", "may", "catboy", "melody",                          // the yearbook
    "tag",                                                        // the cat's close-up
};

}  // namespace

zorvi::gameplay::GameSettingsPtr SharedSettings::getSettings() {
    auto settings = std::make_shared<zorvi::gameplay::GameSettings>();
    settings->languages = std::vector<std::string>{EmbeddedAssets::ENGLISH};
    settings->activeLanguage = EmbeddedAssets::ENGLISH;
    // The three scene lists are parallel, so the same index must mean the same scene in each. A
    // change to SCENE_NAMES needs the same change in the controller table; the movie table follows
    // by itself.
    settings->sceneSwfClasses = Scenes::SCENE_SWF_CLASSES;
    settings->sceneNames = Scenes::SCENE_NAMES;
    settings->sceneControllerClasses = Scenes::SCENE_CONTROLLER_CLASSES;
    settings->firstScene = Scenes::FIRST_SCENE;
    settings->inventoryPickupSound = Audio::PICK_UP_ITEM;
    settings->itemIgnoreProxies = ITEM_IGNORE_PROXIES;
    settings->inventoryOnTouchItemCombinations = combinations();
    settings->gameSaveLocation = SAVE_LOCATION;
    settings->savingTimeInterval = SAVING_TIME_INTERVAL_MS;
    // A factory, so the intro is built when the engine asks for it and not with the settings.
    settings->introName = zorvi::gameplay::CutSceneClass([] { return std::make_shared<Intro>(); });
    settings->startMusicAfterIntro = true;
    settings->musicVolume = 1;
    return settings;
}

}  // namespace game
