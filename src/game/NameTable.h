// The game's tables of names: each name is written once, in a list, and gives the table its constant
// and its place in NAMES, the list of every name of the table in order (which stands in for listing a
// class's static members).
//
//     #define GAME_AUDIO_NAMES(NAME)
//         NAME(BACKGROUND_MUSIC, BackgroundMusic)
//         NAME(PICK_UP_ITEM, PickUpItem)
//     class Audio { public: GAME_NAME_TABLE(GAME_AUDIO_NAMES) };
//
// Each entry is NAME(CONSTANT, Name): the constant holds the text "Name" and must spell it in upper snake
// case, which is checked at compile time.
#pragma once

#include <string>
#include <vector>

#include "Tavik/StateClass.h"

#define GAME_NAME_CONSTANT(CONSTANT, name)                                                  \
    static_assert(::Tavik::isAttributeConstantName(#CONSTANT, #name), #CONSTANT " does not spell " #name); \
    static inline const std::string CONSTANT = #name;

#define GAME_NAME_TEXT(CONSTANT, name) #name,

#define GAME_NAME_TABLE(ENTRIES) \
    ENTRIES(GAME_NAME_CONSTANT)  \
    static inline const std::vector<std::string> NAMES{ENTRIES(GAME_NAME_TEXT)};
