// The game's name tables against the content compiled into the program: every name the code can use
// reaches an asset or a line, and every asset or line is reachable by a name.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ShellTestHost.h"
#include "game/Audio.h"
#include "game/EmbeddedAssets.h"
#include "game/Items.h"
#include "game/Line.h"
#include "game/Scenes.h"
#include "runtime/assets/EmbeddedFiles.h"
#include "runtime/data/YamlReader.h"
#include "runtime/movie/Loader.h"

namespace game {
namespace {

using Names = std::set<std::string>;

// The names that are in the first set and not in the second: {a, b} without {b, c} gives {a}. The
// algorithm needs both inputs sorted, which std::set guarantees.
Names difference(const Names& from, const Names& without) {
    Names rest;
    std::ranges::set_difference(from, without, std::inserter(rest, rest.end()));
    return rest;
}

// Yields the keys alone; the texts behind them are not looked at. As a set it can be compared with
// the constants whatever the order in the file.
Names languageKeys() {
    const std::string text = runtime::EmbeddedFiles::bytes("texts/English.yaml")->text();
    const std::vector<std::string> keys = runtime::YamlReader::readMapping(text, "English")->keys();
    return Names(keys.begin(), keys.end());
}

// The files under an embedded folder with a given ending, by the name before the ending.
Names embeddedFiles(const std::string& folder, const std::string& ending) {
    Names names;
    for (const auto& file : runtime::EmbeddedFiles::all()) {
        const std::string path = file.path;
        if (path.starts_with(folder) && path.ends_with(ending)) {
            // For "movies/Scene1.svg" the length is 17 - 7 - 4 = 6, which leaves "Scene1". Folder
            // and ending must not overlap in a path, or the unsigned subtraction would wrap. The
            // callers' folders end in a slash and their endings begin with a dot, so they cannot.
            names.insert(path.substr(folder.size(), path.size() - folder.size() - ending.size()));
        }
    }
    return names;
}

// The two sets are subtracted in both directions instead of compared once, so a failure prints
// just the names that are missing and on which side. Adding a line means changing the language
// file, the constants and the count together.
TEST(ContentTablesTest, LineHoldsExactlyTheKeysOfTheLanguageFile) {
    const Names constants(Line::NAMES.begin(), Line::NAMES.end());
    // A set drops repeats, so a smaller size than the list's means that a key occurs twice.
    EXPECT_EQ(constants.size(), Line::NAMES.size()) << "a key is listed twice";
    EXPECT_EQ(Line::NAMES.size(), 173u);
    const Names keys = languageKeys();
    EXPECT_EQ(difference(constants, keys), Names{}) << "constants whose key the language file lacks";
    EXPECT_EQ(difference(keys, constants), Names{}) << "keys without a constant";
    // Braces and bars cannot stand in a C++ identifier, so the constant has underscores there
    // while its value keeps the exact key.
    EXPECT_EQ(Line::description_Scene5_locker_1_2_3_4, "description_Scene5_locker{1|2|3|4}");
    EXPECT_EQ(Line::dialog_Scene3_painting_new, "dialog_Scene3_painting_new");
}

TEST(ContentTablesTest, EverySoundNameHasItsSoundAndEverySoundItsName) {
    const Names names(Audio::NAMES.begin(), Audio::NAMES.end());
    EXPECT_EQ(names.size(), 33u);
    // Equality works both ways: a name without a file fails, and so does a file without a name.
    EXPECT_EQ(names, embeddedFiles("sounds/", ".ogg"));
    EXPECT_EQ(Audio::BACKGROUND_MUSIC, "BackgroundMusic");

    // As the engine meets them: registered by the catalogue under their names, with their bytes.
    testing::ShellTestHost shell;
    // A reference into the shell's catalogue, so the shell has to outlive it.
    const auto& sounds = shell.assets().sounds();
    for (const std::string& name : Audio::NAMES) {
        const auto found = sounds.find(name);
        // Fatal, because the next line dereferences the iterator.
        ASSERT_NE(found, sounds.end()) << name;
        EXPECT_GT(found->second->length(), 0u) << name;
    }
}

TEST(ContentTablesTest, EveryItemHasItsPictureAndItsDescription) {
    EXPECT_EQ(Names(Items::NAMES.begin(), Items::NAMES.end()).size(), 21u);
    const Names keys = languageKeys();
    testing::ShellTestHost shell;
    for (const std::string& item : Items::NAMES) {
        EXPECT_FALSE(shell.assets().getArbitraryAsset(item).isNone()) << item << " has no picture";
        // An item's description is found by a composed key, so renaming an item also means
        // renaming its line in the language file.
        EXPECT_TRUE(keys.contains("description_item_" + item)) << item << " has no description";
    }
}

TEST(ContentTablesTest, EverySceneHasItsMovieAndItsFactoryMakesThatMovie) {
    ASSERT_EQ(Scenes::SCENE_NAMES.size(), 13u);
    // Fatal, because the loop below uses one index for both tables and would run past the end of a
    // shorter factory table.
    ASSERT_EQ(Scenes::SCENE_SWF_CLASSES.size(), Scenes::SCENE_NAMES.size());
    EXPECT_EQ(Scenes::FIRST_SCENE, "Scene1");
    Names sceneMovies;
    for (const std::string& movie : embeddedFiles("movies/", ".svg")) {
        // The folder also holds movies that are not scenes; only those whose name begins with
        // "Scene" must match the table.
        if (movie.starts_with("Scene")) sceneMovies.insert(movie);
    }
    EXPECT_EQ(Names(Scenes::SCENE_NAMES.begin(), Scenes::SCENE_NAMES.end()), sceneMovies);

    testing::ShellTestHost shell;
    for (std::size_t index = 0; index < Scenes::SCENE_NAMES.size(); ++index) {
        const std::string& scene = Scenes::SCENE_NAMES[index];
        const auto* member = EmbeddedAssets::manifest().find(scene);
        ASSERT_NE(member, nullptr) << scene;
        EXPECT_EQ(member->kind, runtime::AssetKind::Movie) << scene;
        // Index for index: the factory of a scene loads that scene's own movie.
        const auto movie = Scenes::SCENE_SWF_CLASSES[index]();
        const auto loader = std::dynamic_pointer_cast<runtime::Loader>(movie->getChildAt(0));
        ASSERT_TRUE(loader) << scene;
        // The loaded bytes are compared with the scene's file, so two factories in swapped
        // positions are caught even though both would produce a valid movie.
        EXPECT_EQ(loader->bytes()->bytes(), runtime::EmbeddedFiles::bytes("movies/" + scene + ".svg")->bytes()) << scene;
    }
}

TEST(ContentTablesTest, TheEmbeddedTableListsEveryAssetOnceByKind) {
    const auto& members = EmbeddedAssets::manifest().members();
    // The total is the sum of the three kinds counted below: 16 movies, 33 sounds and 5 byte
    // arrays. A new asset changes this number and that of its kind.
    EXPECT_EQ(members.size(), 54u);
    Names names;
    int movies = 0, sounds = 0, texts = 0;
    for (const auto& member : members) {
        // insert reports false when the name is already there, so one pass both finds repeats and
        // collects the names for the skin check at the end.
        EXPECT_TRUE(names.insert(member.name).second) << member.name << " is listed twice";
        EXPECT_NE(runtime::EmbeddedFiles::find(member.file), nullptr) << member.name << ": no file " << member.file;
        // A comparison counts as 1 or 0, so each member raises the counter of its own kind only.
        movies += member.kind == runtime::AssetKind::Movie;
        sounds += member.kind == runtime::AssetKind::Sound;
        texts += member.kind == runtime::AssetKind::ByteArray;
    }
    EXPECT_EQ(movies, 16);
    EXPECT_EQ(sounds, 33);
    EXPECT_EQ(texts, 5);
    EXPECT_EQ(embeddedFiles("skins/", ".yaml"), (Names{"SkinMobile", "SkinTablet", "SkinTv", "SkinWeb"}));
    for (const std::string& skin : embeddedFiles("skins/", ".yaml")) EXPECT_TRUE(names.contains(skin)) << skin;
}

TEST(ContentTablesTest, TheCatalogueOfTheTableHoldsWhatTheShellAndTheEngineLookUp) {
    testing::ShellTestHost shell;
    const auto& assets = shell.assets();
    for (const std::string key : {"InterfaceExitButton", "MenuButtonPlay", "MenuEndScreen", "Scene1Background"}) {
        EXPECT_FALSE(assets.getArbitraryAsset(key).isNone()) << key;
    }
    for (const std::string text : {"English", "SkinTablet", "SkinMobile"}) {
        const auto bytes = assets.getByteArray(text);
        // Stops before the length is read through a null pointer if the catalogue has no such byte
        // array.
        ASSERT_TRUE(bytes) << text;
        EXPECT_GT(bytes->length(), 0u) << text;
    }
}

}  // namespace
}  // namespace game
