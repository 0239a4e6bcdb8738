// The names of the game's items. An item's name is also the key of its picture in the asset catalogue,
// and the name followed by "Zoom" that of its close-up; both enter the line keys
// ("description_item_ItemKey", "dialog_Scene1_cat_ItemFood").
#pragma once

#include "game/NameTable.h"

namespace game {

#define GAME_ITEM_NAMES(NAME)                             \
    NAME(ITEM_HELP, ItemHelp)                             \
    NAME(ITEM_FORCE, ItemForce)                           \
    NAME(ITEM_FOOD, ItemFood)                             \
    NAME(ITEM_KEY, ItemKey)                               \
    NAME(ITEM_WATCH, ItemWatch)                           \
    NAME(ITEM_HOOK, ItemHook)                             \
    NAME(ITEM_WATCH_HOOK, ItemWatchHook)                  \
    NAME(ITEM_PEN, ItemPen)                               \
    NAME(ITEM_BULLETS, ItemBullets)                       \
    NAME(ITEM_PEN_LOADED, ItemPenLoaded)                  \
    NAME(ITEM_CHAIR_LEG, ItemChairLeg)                    \
    NAME(ITEM_CLOTH, ItemCloth)                           \
    NAME(ITEM_FABRIC_FORCE, ItemFabricForce)              \
    NAME(ITEM_MIRROR_SHARD, ItemMirrorShard)              \
    NAME(ITEM_MIRROR_AND_CHAIR_LEG, ItemMirrorAndChairLeg) \
    NAME(ITEM_WIRE, ItemWire)                             \
    NAME(ITEM_PLIERS, ItemPliers)                         \
    NAME(ITEM_WIRE_CLEAN, ItemWireClean)                  \
    NAME(ITEM_ACID, ItemAcid)                             \
    NAME(ITEM_SAFE_CRACKER, ItemSafeCracker)              \
    NAME(ITEM_GLASSES, ItemGlasses)

class Items {
public:
    GAME_NAME_TABLE(GAME_ITEM_NAMES)
};

}  // namespace game
