// The game's configuration record: what the engine loads and how it behaves. The game's settings table
// fills it, the menu adds the platform and the skin asset, and game start-up decodes the skin into it.
//
// Classes appear as factories that make one new instance per call: a scene movie is an embedded movie
// (a container whose first child is its loader, already loading), a scene script a SceneController of
// the scene's own subclass (the game start refuses, by its class name, an object that is none), a
// cut-scene a clip that announces "complete" on its last scripted frame.
// A list that nobody set is none, which its readers tell apart from an empty list.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace runtime {
class DisplayObjectContainer;
class MovieClip;
class Object;
}  // namespace runtime

namespace zorvi::model {
class Skin;
}  // namespace zorvi::model

namespace zorvi::gameplay {

class ItemCombination;

using SceneMovieClass = std::function<std::shared_ptr<runtime::DisplayObjectContainer>()>;
using SceneControllerClass = std::function<std::shared_ptr<runtime::Object>()>;
using CutSceneClass = std::function<std::shared_ptr<runtime::MovieClip>()>;
// The intro: none, the name of a video asset, or a cut-scene clip class.
using IntroName = std::variant<std::monostate, std::string, CutSceneClass>;

class GameSettings {
public:
    static inline const std::string PLATFORM_WEB = "platformWeb";
    static inline const std::string PLATFORM_TABLET = "platformTablet";
    static inline const std::string PLATFORM_MOBILE = "platformMobile";
    static inline const std::string PLATFORM_TV = "platformTv";
    static inline const std::vector<std::string> PLATFORMS{PLATFORM_WEB, PLATFORM_TABLET, PLATFORM_MOBILE,
                                                           PLATFORM_TV};

    // One of PLATFORMS.
    std::optional<std::string> platform;
    std::optional<std::vector<std::string>> languages;
    std::optional<std::string> activeLanguage;
    // One entry per scene, index for index with sceneNames.
    std::optional<std::vector<SceneControllerClass>> sceneControllerClasses;
    std::optional<std::vector<SceneMovieClass>> sceneSwfClasses;
    std::optional<std::vector<std::string>> sceneNames;
    std::optional<std::string> firstScene;
    bool centerSceneByWidth = true;
    bool centerSceneByHeight = true;
    // The name of the skin file's byte asset ("SkinTablet").
    std::optional<std::string> skinAsset;
    std::shared_ptr<model::Skin> skin;
    // Tried in order when an item is touched while another is selected; the first that matches applies.
    std::optional<std::vector<std::shared_ptr<ItemCombination>>> inventoryOnTouchItemCombinations;
    // Scene children that keep their own description while an item is selected.
    std::optional<std::vector<std::string>> itemIgnoreProxies;
    // The name of the local store that holds the save.
    std::optional<std::string> gameSaveLocation;
    // Milliseconds between autosaves.
    double savingTimeInterval = std::numeric_limits<double>::quiet_NaN();
    std::optional<std::string> inventoryPickupSound;
    IntroName introName;
    bool startMusicAfterIntro = false;
    double musicVolume = std::numeric_limits<double>::quiet_NaN();
};

using GameSettingsPtr = std::shared_ptr<GameSettings>;

}  // namespace zorvi::gameplay
