// The names of the game's sounds: each names an embedded Ogg Vorbis sound of the same name, which the
// engine registers with the sound player at start-up; everything plays sounds by these names.
#pragma once

#include "game/NameTable.h"

namespace game {

// Each row pairs a constant with the name of its sound, and the macro passed as NAME decides what
// a row turns into. The names in the second column also become file paths: EmbeddedAssets builds
// "sounds/" + name + ".ogg" from them, so PickUpItem is read from sounds/PickUpItem.ogg and a
// renamed sound needs its file renamed too. Row order carries over to the order of the manifest. A
// row added at the end needs a backslash on the row before it.
#define GAME_AUDIO_NAMES(NAME)                   \
    NAME(BACKGROUND_MUSIC, BackgroundMusic)      \
    NAME(PICK_UP_ITEM, PickUpItem)               \
    NAME(PLATE_PUT_DOWN, PlatePutDown)           \
    NAME(UNLOCK_CEIL_DOORS, UnlockCeilDoors)     \
    NAME(OPEN_CEIL_DOORS, OpenCeilDoors)         \
    NAME(CAT_MEOW, CatMeow)                      \
    NAME(WOOD_CHAIR_BREAK, WoodChairBreak)       \
    NAME(HOOK_THROW, HookThrow)                  \
    NAME(LASER_FADE, LaserFade)                  \
    NAME(FRIDGE_OPEN, FridgeOpen)                \
    NAME(PAINTING_REMOVE, PaintingRemove)        \
    NAME(YEARBOOK_OPEN, YearbookOpen)            \
    NAME(YEARBOOK_CLOSE, YearbookClose)          \
    NAME(LOCKER_OPEN, LockerOpen)                \
    NAME(MIRROR_BREAK, MirrorBreak)              \
    NAME(PEN_SHOT, PenShot)                      \
    NAME(BRIDGE_FALL, BridgeFall)                \
    NAME(SAFE_BUTTON, SafeButton)                \
    NAME(SAFE_UNLOCK, SafeUnlock)                \
    NAME(SAFE_OPEN, SafeOpen)                    \
    NAME(SAFE_CRACKER_PLACE, SafeCrackerPlace)   \
    NAME(NEXT_QUESTION_BEEP, NextQuestionBeep)   \
    NAME(CORRECT_BEEP, CorrectBeep)              \
    NAME(INCORRECT_BEEP, IncorrectBeep)          \
    NAME(LAMP_TURNED_ON, LampTurnedOn)           \
    NAME(ELECTRICITY, Electricity)               \
    NAME(ACID, Acid)                             \
    NAME(PLIERS, Pliers)                         \
    NAME(WATCH_HOOK_COMBO, WatchHookCombo)       \
    NAME(PEN_LOAD, PenLoad)                      \
    NAME(WRAP_HANDS, WrapHands)                  \
    NAME(EARTH_WALK, EarthWalk)                  \
    NAME(STONE_WALK, StoneWalk)

class Audio {
public:
    // EmbeddedAssets walks the NAMES of this class, so a new row in the list reaches the manifest
    // without an edit there.
    GAME_NAME_TABLE(GAME_AUDIO_NAMES)
};

}  // namespace game
