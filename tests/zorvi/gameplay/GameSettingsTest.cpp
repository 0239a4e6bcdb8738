/*
 * Pins the constants of GameSettings and the state of a default-constructed record: the platform
 * names, their order in the list, and what each checked field holds before anything is assigned.
 * Both tests only read, so neither depends on the other.
 */
#include "zorvi/gameplay/GameSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

namespace zorvi::gameplay {
namespace {

TEST(GameSettingsTest, NamesTheFourPlatformsWebFirst) {
    EXPECT_EQ(GameSettings::PLATFORM_WEB, "platformWeb");
    EXPECT_EQ(GameSettings::PLATFORM_TABLET, "platformTablet");
    EXPECT_EQ(GameSettings::PLATFORM_MOBILE, "platformMobile");
    EXPECT_EQ(GameSettings::PLATFORM_TV, "platformTv");
    // Vector equality compares positions too, so a reordered list fails even when the four names
    // are right.
    EXPECT_EQ(GameSettings::PLATFORMS,
              (std::vector<std::string>{"platformWeb", "platformTablet", "platformMobile", "platformTv"}));
}

TEST(GameSettingsTest, ANewRecordCentresScenesAndLeavesEverythingElseUnset) {
    const GameSettings settings;
    EXPECT_TRUE(settings.centerSceneByWidth);
    EXPECT_TRUE(settings.centerSceneByHeight);
    // NaN marks the two numbers as not set. It compares unequal even to itself, so isnan is needed
    // where EXPECT_EQ would fail.
    EXPECT_TRUE(std::isnan(settings.savingTimeInterval));
    EXPECT_TRUE(std::isnan(settings.musicVolume));
    EXPECT_FALSE(settings.startMusicAfterIntro);

    EXPECT_FALSE(settings.platform);
    EXPECT_FALSE(settings.languages);
    EXPECT_FALSE(settings.activeLanguage);
    EXPECT_FALSE(settings.sceneControllerClasses);
    EXPECT_FALSE(settings.sceneSwfClasses);
    EXPECT_FALSE(settings.sceneNames);
    EXPECT_FALSE(settings.firstScene);
    EXPECT_FALSE(settings.skinAsset);
    EXPECT_FALSE(settings.skin);
    EXPECT_FALSE(settings.inventoryOnTouchItemCombinations);
    EXPECT_FALSE(settings.itemIgnoreProxies);
    EXPECT_FALSE(settings.gameSaveLocation);
    EXPECT_FALSE(settings.inventoryPickupSound);
    // introName is a variant, so unset means its monostate alternative is active.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(settings.introName));
}

}  // namespace
}  // namespace zorvi::gameplay
