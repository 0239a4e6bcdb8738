// The personnel room and the yearbook, played through taps on the real game: the bridge that bars the
// room until the loaded pen's line closes, the four lockers with the cloth and the yearbook, the mirror
// that the wrapped fist breaks for its shard, the lamp button, and the yearbook's own sounds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/Items.h"
#include "game/Line.h"
#include "game/Scenes.h"
#include "game/support/RealGame.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/SceneObject.h"

namespace game {
namespace {

using ::testing::ElementsAre;
using testing::RealGame;

// Plays the personnel room on a whole RealGame, where the bridge comes first: until it is shot
// down, nothing else in the room accepts a tap. After that the lockers, the mirror and the button
// can be used in any order, and each is tested from a fixture that starts a new game and, where
// needed, brings the bridge down with a helper. Some effects wait for a dialog line to close and
// others for a sound to end, so the tests check the state on both sides of each wait. Traces left
// in the hub, such as the fallen bridge and the first lamp, are checked along with the room.
const std::vector<std::string> LOCKERS{"locker1", "locker2", "locker3", "locker4"};

class Scene5Test : public ::testing::Test {
protected:
    void SetUp() override {
        play.startNewGame();
        play.enter({Scenes::SCENE_6, Scenes::SCENE_5});
    }

    // The scene defaults to this room; tests name the hub when they check the trace a step leaves
    // there.
    bool shown(const std::string& object, const std::string& scene = Scenes::SCENE_5) const {
        return play.object(scene, object).visible();
    }
    bool enabled(const std::string& hotSpot) const { return play.hotSpot(Scenes::SCENE_5, hotSpot).mouseEnabled(); }
    // Shoots the bridge down and waits for it to fall.
    void bringTheBridgeDown() {
        // Follows the full chain: the tap opens the pen's line, closing that line fires the shot,
        // and the end of the shot drops the bridge. Taking the sounds at the end leaves an empty
        // record, so callers can match exactly their own sounds.
        play.give(Items::ITEM_PEN_LOADED);
        play.tapSlot(Items::ITEM_PEN_LOADED);
        play.tap("bridge");
        play.tapDialog();
        play.finishSounds();
        play.takeSounds();
    }

    RealGame play;
};

TEST_F(Scene5Test, OnlyTheBridgeIsTouchableAtFirst) {
    for (const std::string object : {"bridgeDown", "buttonPressed", "L2NoCloth", "brokenMirror", "L1Open", "L2Open", "L3Open", "L4Open"}) {
        EXPECT_FALSE(shown(object)) << object;
        EXPECT_FALSE(play.object(Scenes::SCENE_5, object).mouseEnabled()) << object;
    }
    // "cloth" and "yearbook" are off for a second reason: even with the bridge down, their lockers
    // must be opened first.
    for (const std::string hotSpot : {"button", "mirror", "cloth", "yearbook", "locker1", "locker2", "locker3", "locker4"}) {
        EXPECT_FALSE(enabled(hotSpot)) << hotSpot;
    }
    EXPECT_TRUE(play.reaches("bridge"));
    EXPECT_FALSE(shown("bridgeDown", Scenes::SCENE_6));
}

TEST_F(Scene5Test, TheBridgeFallsOnlyWhenTheLoadedPensLineCloses) {
    const std::pair<std::string, std::string> misses[] = {{"", Line::dialog_Scene5_bridge},
                                                          {Items::ITEM_PEN, Line::dialog_Scene5_bridge_ItemPen}};
    // A line alone is not enough. With no item and with the empty pen, the line closes and the
    // bridge still bars the room.
    for (const auto& [item, line] : misses) {
        if (!item.empty()) {
            play.give(item);
            play.tapSlot(item);
        }
        play.tap("bridge");
        ASSERT_EQ(play.shownLine(), line);
        play.tapDialog();
        EXPECT_TRUE(enabled("bridge"));
        EXPECT_FALSE(enabled("button"));
    }
    play.give(Items::ITEM_PEN_LOADED);
    play.tapSlot(Items::ITEM_PEN_LOADED);
    play.tap("bridge");
    ASSERT_EQ(play.shownLine(), Line::dialog_Scene5_bridge_ItemPenLoaded);
    // The pen is spent when the line closes, not when it is used, so it must still be held while
    // the line is open.
    EXPECT_TRUE(play.holds(Items::ITEM_PEN_LOADED));
    play.takeSounds();

    play.tapDialog();
    EXPECT_FALSE(play.holds(Items::ITEM_PEN_LOADED));
    EXPECT_FALSE(enabled("bridge"));
    for (const std::string hotSpot : {"button", "mirror", "locker1", "locker2", "locker3", "locker4"}) {
        // The hot spots are switched on at once, ahead of the fall. Only the input lock keeps them
        // from being tapped, which is why enabled() is true here while reaches() is still false
        // below.
        EXPECT_TRUE(enabled(hotSpot)) << hotSpot;
    }
    EXPECT_THAT(play.takeSounds(), ElementsAre("PenShot"));
    EXPECT_FALSE(play.reaches("button"));  // input off while the shot flies
    EXPECT_FALSE(shown("bridgeDown"));

    play.finishSounds();
    EXPECT_TRUE(play.reaches("button"));
    EXPECT_TRUE(shown("bridgeDown"));
    EXPECT_TRUE(shown("bridgeDown", Scenes::SCENE_6));
    // The fall is a second sound that starts after the shot has ended; the shot itself was taken
    // from the record above.
    EXPECT_THAT(play.takeSounds(), ElementsAre("BridgeFall"));
}

TEST_F(Scene5Test, EachLockerOpensOnceAndOnlyTheSecondAndFourthOpenWhatTheyHold) {
    bringTheBridgeDown();
    struct Locker {
        std::string name;
        std::string opens;  // the hot spot it makes touchable, if any
    };
    // The empty lockers come first, while "cloth" and "yearbook" are both still off, so that a
    // wrong one switching them on would be noticed.
    const Locker lockers[] = {{"locker1", ""}, {"locker3", ""}, {"locker2", "cloth"}, {"locker4", "yearbook"}};
    for (const Locker& locker : lockers) {
        SCOPED_TRACE(locker.name);
        const bool clothBefore = enabled("cloth");
        const bool yearbookBefore = enabled("yearbook");
        play.tap(locker.name);
        // The last character of the name is the locker's number: "locker2" gives "L2Open".
        EXPECT_TRUE(shown(std::string("L") + locker.name.back() + "Open"));
        EXPECT_FALSE(enabled(locker.name));
        // Expects the old value or the locker's own effect. For "locker2" the cloth goes from
        // false to true and the yearbook stays false; for "locker4" the cloth stays true because
        // it was true before.
        EXPECT_EQ(enabled("cloth"), clothBefore || locker.opens == "cloth");
        EXPECT_EQ(enabled("yearbook"), yearbookBefore || locker.opens == "yearbook");
        EXPECT_THAT(play.takeSounds(), ElementsAre("LockerOpen"));
    }
    play.tap("cloth");
    EXPECT_TRUE(play.holds(Items::ITEM_CLOTH));
    EXPECT_TRUE(shown("L2NoCloth"));
    EXPECT_FALSE(enabled("cloth"));
}

TEST_F(Scene5Test, TheWrappedFistBreaksTheMirrorAndTheShardComesWhenTheGlassHasFallen) {
    bringTheBridgeDown();
    // Selected without being given first: this item is in the inventory from the start of the
    // game.
    play.tapSlot(Items::ITEM_FORCE);
    play.tap("mirror");
    ASSERT_EQ(play.shownLine(), Line::dialog_Scene5_mirror_ItemForce);
    play.tapDialog();
    // The bare fist only gets a line, and the mirror must stay active for the second try.
    EXPECT_TRUE(enabled("mirror"));
    play.tapSlot(Items::ITEM_FORCE);

    play.give(Items::ITEM_FABRIC_FORCE);
    play.tapSlot(Items::ITEM_FABRIC_FORCE);
    play.tap("mirror");
    // The wrapped fist is spent and the picture changes at the tap, but the shard comes only after
    // the sound. Until then the player holds neither of them.
    EXPECT_FALSE(play.holds(Items::ITEM_FABRIC_FORCE));
    EXPECT_FALSE(enabled("mirror"));
    EXPECT_TRUE(shown("brokenMirror"));
    EXPECT_THAT(play.takeSounds(), ElementsAre("MirrorBreak"));
    EXPECT_FALSE(play.reaches("button"));
    EXPECT_FALSE(play.holds(Items::ITEM_MIRROR_SHARD));

    play.finishSounds();
    EXPECT_TRUE(play.reaches("button"));
    EXPECT_TRUE(play.holds(Items::ITEM_MIRROR_SHARD));
    EXPECT_THAT(play.takeSounds(), ElementsAre("PickUpItem"));
}

// The selected item must not turn the tap into a use of that item: no line appears and the button
// works as if nothing were selected.
TEST_F(Scene5Test, TheButtonLightsLampOneEvenWithAnItemSelected) {
    bringTheBridgeDown();
    play.tapSlot(Items::ITEM_FORCE);
    play.tap("button");
    EXPECT_EQ(play.shownLine(), "");
    EXPECT_TRUE(shown("buttonPressed"));
    EXPECT_FALSE(enabled("button"));
    EXPECT_TRUE(shown("lamp1", Scenes::SCENE_6));
    EXPECT_THAT(play.takeSounds(), ElementsAre("LampTurnedOn"));
}

TEST_F(Scene5Test, TheYearbooksEntriesSpeakThroughTheirLines) {
    // Switches the hot spot on directly, which skips the bridge and the locker, as only the book
    // itself is tested here.
    play.hotSpot(Scenes::SCENE_5, "yearbook").mouseEnabled(true);
    play.tap("yearbook");
    play.finishTransition();
    ASSERT_EQ(play.currentScene(), Scenes::SCENE_5_YEARBOOK);
    const std::pair<std::string, std::vector<std::string>> entries[] = {
        {"catboy", {Line::dialog_Scene5Yearbook_catboy_1, Line::dialog_Scene5Yearbook_catboy_2}},
        {"damien", {Line::dialog_Scene5Yearbook_damien}},
        {"may", {Line::dialog_Scene5Yearbook_may}},
        {"melody", {Line::dialog_Scene5Yearbook_melody}}};
    // Taps through each entry to its end. The catboy has two lines, so two taps are needed before
    // the shown line is empty; the others need one.
    for (const auto& [entry, lines] : entries) {
        play.tap(entry);
        for (const std::string& line : lines) {
            EXPECT_EQ(play.shownLine(), line);
            play.tapDialog();
        }
        EXPECT_EQ(play.shownLine(), "");
    }
    // Leaving the room from the personnel room is no closing of the book.
    play.tapBack();
    play.finishTransition();
    // Drops the sounds made by the entries and by closing the book, so that the match below hears
    // only the way out of the room.
    play.takeSounds();
    play.tapBack();
    play.finishTransition();
    EXPECT_THAT(play.takeSounds(), ElementsAre("StoneWalk"));
}

}  // namespace
}  // namespace game
