/*
 * Tests the catalogue of assets in two ways. The AssetManagerTest cases add entries by hand and
 * check how names are looked up, replaced and listed. The EmbeddedAssetsTest cases fill it from a
 * manifest whose files come from the source tree: sounds and data are there when the call returns,
 * while movie classes arrive only once the virtual clock is settled. The last cases cover movies
 * whose class keys coincide, where the order of loading decides.
 */
#include "zorvi/gameplay/AssetManager.h"

#include <gtest/gtest.h>

#include "runtime/assets/AssetManifest.h"
#include "runtime/display/BitmapData.h"
#include "runtime/movie/DisplayClass.h"
#include "runtime/time/VirtualTime.h"
#include "zorvi/gameplay/SourceTreeFiles.h"

namespace zorvi::gameplay {
namespace {

using runtime::AssetKind;
using runtime::AssetManifest;
using runtime::ByteArray;
using runtime::Value;
using Strings = std::vector<std::string>;

// One name is used in all four registries, so a shared table would let a later add overwrite an
// earlier one.
TEST(AssetManagerTest, EachRegistryIsANameSpaceOfItsOwnAndALaterEntryReplacesAnEarlierOne) {
    AssetManager assets;
    auto bitmap = std::make_shared<runtime::BitmapData>(2, 2);
    auto sound = ByteArray::fromText("OggS sound");
    auto bytes = ByteArray::fromText("text");
    auto replacement = ByteArray::fromText("new text");
    assets.addBitmap("Shared", bitmap);
    assets.addSound("Shared", sound);
    assets.addByteArray("Shared", bytes);
    assets.addArbitraryAsset("Shared", Value("class"));

    EXPECT_EQ(assets.getBitmap("Shared"), bitmap);
    EXPECT_EQ(assets.getSound("Shared"), sound);
    EXPECT_EQ(assets.getByteArray("Shared"), bytes);
    EXPECT_EQ(assets.getArbitraryAsset("Shared"), Value("class"));

    assets.addByteArray("Shared", replacement);
    assets.addArbitraryAsset("Shared", Value(2));
    EXPECT_EQ(assets.getByteArray("Shared"), replacement);
    EXPECT_EQ(assets.getArbitraryAsset("Shared"), Value(2));
    // Replacing the byte array and the arbitrary asset leaves the sound of the same name alone.
    EXPECT_EQ(assets.getSound("Shared"), sound);
}

TEST(AssetManagerTest, AbsentNamesGiveNull) {
    AssetManager assets;
    // The name exists, but only as a sound: the other registries must not find it, and the sound
    // itself is found only in its exact case.
    assets.addSound("CatMeow", ByteArray::fromText("OggS"));
    EXPECT_EQ(assets.getBitmap("CatMeow"), nullptr);
    EXPECT_EQ(assets.getByteArray("CatMeow"), nullptr);
    EXPECT_TRUE(assets.getArbitraryAsset("CatMeow").isNone());
    EXPECT_EQ(assets.getSound("catmeow"), nullptr);
}

TEST(AssetManagerTest, EveryReadOfAByteArrayStartsAtTheBeginning) {
    AssetManager assets;
    assets.addByteArray("English", ByteArray::fromText("dialog_Intro_1: \"Locked in again.\"\n"));
    auto first = assets.getByteArray("English");
    // Reading to the end leaves the position there.
    const std::string whole = first->readUTFBytes(first->bytesAvailable());
    EXPECT_EQ(whole, "dialog_Intro_1: \"Locked in again.\"\n");
    auto second = assets.getByteArray("English");
    // Both lookups give the same object, so the lookup itself must rewind it. A holder of the
    // earlier pointer has its position moved as well.
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->readUTFBytes(second->bytesAvailable()), whole);
}

TEST(AssetManagerTest, SoundsListsEverySoundByItsKey) {
    AssetManager assets;
    auto meow = ByteArray::fromText("meow");
    auto beep = ByteArray::fromText("beep");
    assets.addSound("CatMeow", meow);
    assets.addSound("CorrectBeep", beep);
    // A byte array in the same catalogue must not turn up among the sounds.
    assets.addByteArray("Skin", ByteArray::fromText("x"));
    EXPECT_EQ(assets.sounds(), (AssetManager::SoundRegistry{{"CatMeow", meow}, {"CorrectBeep", beep}}));
}

// The catalogue filled from a manifest, with the loaders' completions run by a virtual clock.
class EmbeddedAssetsTest : public ::testing::Test {
protected:
    // Declared before the catalogue, so the clock is there first and is destroyed last.
    runtime::VirtualTime time;
    AssetManager assets;
    int completions = 0;

    void SetUp() override {
        // Has to listen before add is called, because a manifest without movies completes inside
        // that call.
        assets.addEventListener(AssetManager::COMPLETE, [this](runtime::Event&) { ++completions; });
    }

    void add(std::vector<AssetManifest::Member> members) {
        assets.addEmbeddedAssets(AssetManifest(std::move(members), sourceTreeFiles()));
    }

    // The name under which the class registered as key was listed in its movie; "" when there is none.
    std::string listedName(const std::string& key) const {
        // An entry that is no display class gives "" as well, so a wrong kind of asset fails the
        // comparison instead of crashing.
        auto definition = assets.getArbitraryAsset(key).objectAs<runtime::DisplayClass>();
        return definition ? definition->name() : "";
    }
};

TEST_F(EmbeddedAssetsTest, AManifestWithoutMoviesIsCompleteBeforeTheCallReturns) {
    add({{"CatMeow", AssetKind::Sound, "assets/sounds/CatMeow.ogg"},
         {"English", AssetKind::ByteArray, "assets/texts/English.yaml"}});
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(assets.getSound("CatMeow"));
    // "OggS" opens every Ogg file, so this shows that the file's real contents were loaded.
    EXPECT_EQ(assets.getSound("CatMeow")->text().substr(0, 4), "OggS");
    EXPECT_EQ(assets.sounds().size(), 1u);
    // Lets anything still queued run, to show that "complete" does not come a second time.
    time.settle();
    EXPECT_EQ(completions, 1);
}

TEST_F(EmbeddedAssetsTest, TwoReadsOfTheLanguageFileBothSeeTheWholeText) {
    add({{"English", AssetKind::ByteArray, "assets/texts/English.yaml"}});
    // The expected text is read straight from the source tree, past the catalogue, so its position
    // plays no part in it.
    const std::string whole = sourceTreeFiles()("assets/texts/English.yaml")->text();
    for (int read = 0; read < 2; ++read) {
        auto bytes = assets.getByteArray("English");
        ASSERT_TRUE(bytes);
        EXPECT_EQ(bytes->readUTFBytes(bytes->bytesAvailable()), whole) << "read " << read;
    }
}

TEST_F(EmbeddedAssetsTest, MovieClassesAreKeyedByMovieNameAndListedClassNameOnceTheMoviesHaveLoaded) {
    add({sceneFixture("Room", "Room.svg"), {"CatMeow", AssetKind::Sound, "assets/sounds/CatMeow.ogg"},
         sceneFixture("Empty", "Empty.svg")});
    // Sounds and data are in at once; movies only on a later turn, and "complete" after the last of them.
    EXPECT_TRUE(assets.getSound("CatMeow"));
    // Checked before the clock is settled, to show that the class arrives with the loading and not
    // with the call.
    EXPECT_TRUE(assets.getArbitraryAsset("RoomDoor").isNone());
    EXPECT_EQ(completions, 0);
    time.settle();
    EXPECT_EQ(completions, 1);

    const std::vector<std::pair<std::string, std::string>> keys{
        {"RoomBackdrop", "Backdrop"}, {"RoomDoor", "Door"},       {"RoomLamp", "Lamp"},
        {"RoomHotspot", "Hotspot"},   {"Roomtraps.HotSpot", "traps.HotSpot"}, {"EmptyUnused", "Unused"}};
    // A key is the movie's name followed directly by the listed class name: "Room" and "Door" give
    // "RoomDoor". A packaged class keeps its dot, as in "Roomtraps.HotSpot".
    for (const auto& [key, listed] : keys) EXPECT_EQ(listedName(key), listed) << key;
    // Hot spots are no exported class, and the qualified form of a packaged class is no key.
    EXPECT_TRUE(assets.getArbitraryAsset("RoomHotSpot").isNone());
    EXPECT_TRUE(assets.getArbitraryAsset("Roomtraps::HotSpot").isNone());

    auto door = assets.getArbitraryAsset("RoomDoor").objectAs<runtime::DisplayClass>();
    ASSERT_TRUE(door);
    // The registry holds a class, not an object: each call makes a new instance.
    auto first = door->instantiate();
    auto second = door->instantiate();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->className(), "Door");
}

// The six pairs of movies whose keys coincide, each key with the class the shorter and the longer movie
// give it.
struct Clash {
    // With no separator in the key, "Scene2" + "PliersHandle" and "Scene2Pliers" + "Handle" both
    // give "Scene2PliersHandle". The listed name tells which movie's class holds the key.
    std::string key;
    std::string shorterMoviesClass;
    std::string longerMoviesClass;
};
const std::vector<Clash> CLASHES{
    {"Scene2PliersHandle", "PliersHandle", "Handle"},  {"Scene3ConsoleScreen", "ConsoleScreen", "Screen"},
    {"Scene3FridgeDoor", "FridgeDoor", "Door"},         {"Scene3SafeDoor", "SafeDoor", "Door"},
    {"Scene4BoardPin", "BoardPin", "Pin"},              {"Scene5YearbookCover", "YearbookCover", "Cover"},
};
// Each shorter name stands before the longer ones that clash with it; both tests below depend on
// this order.
const Strings CLASH_MOVIES{"Scene2", "Scene2Pliers", "Scene3", "Scene3Console", "Scene3Fridge",
                           "Scene3Safe", "Scene4", "Scene4Board", "Scene5", "Scene5Yearbook"};

std::vector<AssetManifest::Member> clashManifest(Strings movies) {
    std::vector<AssetManifest::Member> members;
    for (const std::string& movie : movies) members.push_back(sceneFixture(movie, "clashes/" + movie + ".svg"));
    return members;
}

// In this order "Scene2Pliers" comes after "Scene2", so "Scene2PliersHandle" ends up as the class
// listed as "Handle".
TEST_F(EmbeddedAssetsTest, WhereKeysOfTwoMoviesCoincideTheMovieLoadedLaterWins) {
    add(clashManifest(CLASH_MOVIES));
    time.settle();
    for (const Clash& clash : CLASHES) EXPECT_EQ(listedName(clash.key), clash.longerMoviesClass) << clash.key;
}

TEST_F(EmbeddedAssetsTest, WithTheShorterMoviesLoadedLastTheirClassesWin) {
    // The reversed list puts "Scene2" after "Scene2Pliers", and the same key now holds
    // "PliersHandle". The pair of tests shows that the order decides, not the length of the name.
    add(clashManifest(Strings(CLASH_MOVIES.rbegin(), CLASH_MOVIES.rend())));
    time.settle();
    for (const Clash& clash : CLASHES) EXPECT_EQ(listedName(clash.key), clash.shorterMoviesClass) << clash.key;
    // Ten movies still make one "complete".
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace zorvi::gameplay
