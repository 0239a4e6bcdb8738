#include "zorvi/gameplay/AssetManager.h"

#include <gtest/gtest.h>

#include "runtime/display/BitmapData.h"

namespace zorvi::gameplay {
namespace {

using runtime::ByteArray;
using runtime::Value;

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
    EXPECT_EQ(assets.getSound("Shared"), sound);
}

TEST(AssetManagerTest, AbsentNamesGiveNull) {
    AssetManager assets;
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
    const std::string whole = first->readUTFBytes(first->bytesAvailable());
    EXPECT_EQ(whole, "dialog_Intro_1: \"Locked in again.\"\n");
    auto second = assets.getByteArray("English");
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->readUTFBytes(second->bytesAvailable()), whole);
}

TEST(AssetManagerTest, SoundsListsEverySoundByItsKey) {
    AssetManager assets;
    auto meow = ByteArray::fromText("meow");
    auto beep = ByteArray::fromText("beep");
    assets.addSound("CatMeow", meow);
    assets.addSound("CorrectBeep", beep);
    assets.addByteArray("Skin", ByteArray::fromText("x"));
    EXPECT_EQ(assets.sounds(), (AssetManager::SoundRegistry{{"CatMeow", meow}, {"CorrectBeep", beep}}));
}

}  // namespace
}  // namespace zorvi::gameplay
