// The storage room and the close-up behind its hole, played through taps on the real game: the start
// state, the watch, the pen and the chair leg with their lines, the lasers turned aside by the mirror on a
// stick, the wire and the lamp button behind them, and the watch-hook thrown into the hole for the pliers.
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
using ::testing::IsEmpty;
using testing::RealGame;

// Each test starts in the storage room with the hub beneath it and drives the game by taps alone,
// save for items handed over by give, which spares it the puzzles that would earn them. What a
// touch changed is read back from the model: pictures and hot spots of the room, of the hub, which
// repeats some of the room's changes, and of the close-up behind the hole. Sounds pile up until
// takeSounds empties the list, so tests drain it before the step whose sounds they compare.
class Scene2Test : public ::testing::Test {
protected:
    void SetUp() override {
        play.startNewGame();
        play.enter({Scenes::SCENE_6, Scenes::SCENE_2});
    }

    // Asks the object itself, not the screen, so a test standing in the storage room can also
    // check the hub or the close-up by naming the scene.
    bool shown(const std::string& object, const std::string& scene = Scenes::SCENE_2) const {
        return play.object(scene, object).visible();
    }
    bool enabled(const std::string& hotSpot, const std::string& scene = Scenes::SCENE_2) const {
        return play.hotSpot(scene, hotSpot).mouseEnabled();
    }
    // Reads the lines a touch shows, in order, closing the dialogue with the last.
    void read(const std::vector<std::string>& lines) {
        // One tap on the panel closes one line, and after the last the panel must be gone, so a
        // list shorter than the dialogue fails too. A failed ASSERT here leaves only this helper,
        // not the test that called it.
        for (const std::string& line : lines) {
            ASSERT_EQ(play.shownLine(), line);
            play.tapDialog();
        }
        ASSERT_EQ(play.shownLine(), "");
    }
    // The slot is tapped first because the lasers answer to the selected item. Call it with
    // nothing selected: a tap on a slot already selected would deselect it.
    void turnTheLasersAside() {
        play.give(Items::ITEM_MIRROR_AND_CHAIR_LEG);
        play.tapSlot(Items::ITEM_MIRROR_AND_CHAIR_LEG);
        play.tap("lasers");
    }

    RealGame play;
};

TEST_F(Scene2Test, TheRoomStartsWithItsTreasuresInPlaceAndTheLasersOn) {
    // Pictures of later states: hidden, and closed to touches as well.
    for (const std::string object : {"noWatch", "noPen", "noLeg", "mirrorPlaced", "buttonPressed"}) {
        EXPECT_FALSE(shown(object)) << object;
        EXPECT_FALSE(play.object(Scenes::SCENE_2, object).mouseEnabled()) << object;
    }
    EXPECT_TRUE(shown("lasersOn"));
    // The beams are only a picture; touches on them go to the separate hot spot "lasers".
    EXPECT_FALSE(play.object(Scenes::SCENE_2, "lasersOn").mouseEnabled());
    EXPECT_FALSE(enabled("wires"));
    EXPECT_FALSE(enabled("button"));
    for (const std::string child : {"chair", "lasers", "hole", "watch", "pen", "stuff"}) EXPECT_TRUE(play.reaches(child)) << child;
    EXPECT_FALSE(shown("noPliers", Scenes::SCENE_2_PLIERS));
}

TEST_F(Scene2Test, TheWatchAndThePenComeWhenTheirLastLinesCloseAndLeaveTheirPlacesEmptyEverywhere) {
    struct Find {
        std::string child;
        std::vector<std::string> lines;
        std::string item;
        std::string emptyPlace;
    };
    // The pen has two lines and the watch one. Both finds run in the same game, so the pen is
    // taken with the watch already gone.
    const Find finds[] = {{"watch", {Line::dialog_Scene2_watch}, Items::ITEM_WATCH, "noWatch"},
                          {"pen", {Line::dialog_Scene2_pen_1, Line::dialog_Scene2_pen_2}, Items::ITEM_PEN, "noPen"}};
    for (const Find& find : finds) {
        SCOPED_TRACE(find.child);
        play.tap(find.child);
        // The touch alone gives nothing; the item comes with the closing of the last line.
        EXPECT_FALSE(play.holds(find.item));
        read(find.lines);
        EXPECT_TRUE(play.holds(find.item));
        EXPECT_FALSE(play.reaches(find.child));
        EXPECT_TRUE(shown(find.emptyPlace));
        EXPECT_TRUE(shown(find.emptyPlace, Scenes::SCENE_6));
    }
}

TEST_F(Scene2Test, TheFistBreaksTheChairAtOnceAndTheLegComesWithTheSecondLine) {
    play.tap("chair");
    read({Line::dialog_Scene2_chair});
    play.takeSounds();

    // With the fist selected the same touch takes another path: the chair breaks at once, before
    // any line is read.
    play.tapSlot(Items::ITEM_FORCE);
    play.tap("chair");
    EXPECT_THAT(play.takeSounds(), ElementsAre("WoodChairBreak"));
    ASSERT_EQ(play.shownLine(), Line::dialog_Scene2_chair_ItemForce_1);
    // Closed by hand, since read would demand an empty panel after its last line and the second
    // line is still to come. Between the two, the leg is not yet held and the fist stays selected.
    play.tapDialog();
    EXPECT_FALSE(play.holds(Items::ITEM_CHAIR_LEG));
    EXPECT_EQ(play.selectedItem(), Items::ITEM_FORCE);
    read({Line::dialog_Scene2_chair_ItemForce_2});
    EXPECT_TRUE(play.holds(Items::ITEM_CHAIR_LEG));
    // The second line drops the selection but does not use up the fist.
    EXPECT_EQ(play.selectedItem(), "");
    EXPECT_TRUE(play.holds(Items::ITEM_FORCE));
    EXPECT_FALSE(play.reaches("chair"));
    EXPECT_TRUE(shown("noLeg"));
    EXPECT_TRUE(shown("noLeg", Scenes::SCENE_6));
}

TEST_F(Scene2Test, OnlyTheMirrorOnAStickTurnsTheLasersAside) {
    const std::pair<std::string, std::string> wrong[] = {{Items::ITEM_FORCE, Line::dialog_Scene2_lasers_ItemForce},
                                                         {Items::ITEM_MIRROR_SHARD, Line::dialog_Scene2_lasers_ItemMirrorShard}};
    for (const auto& [item, line] : wrong) {
        // The fist is held from the start of a game, so only the shard has to be given.
        if (!play.holds(item)) play.give(item);
        play.tapSlot(item);
        play.tap("lasers");
        read({line});
        EXPECT_TRUE(play.holds(item));
        EXPECT_TRUE(shown("lasersOn"));
        EXPECT_FALSE(enabled("wires"));
        play.tapSlot(item);  // deselects
    }
    play.takeSounds();

    // The right item works without a line and is used up. The hot spot "lasers" goes off in the
    // same step, and what lay behind it comes within reach.
    turnTheLasersAside();
    EXPECT_EQ(play.shownLine(), "");
    EXPECT_FALSE(play.holds(Items::ITEM_MIRROR_AND_CHAIR_LEG));
    EXPECT_TRUE(shown("mirrorPlaced"));
    EXPECT_FALSE(shown("lasersOn"));
    EXPECT_FALSE(enabled("lasers"));
    EXPECT_TRUE(play.reaches("wires"));
    EXPECT_TRUE(play.reaches("button"));
    EXPECT_TRUE(shown("lasersOff", Scenes::SCENE_6));
    EXPECT_THAT(play.takeSounds(), ElementsAre("LaserFade"));
}

TEST_F(Scene2Test, BehindTheLasersTheWireIsTakenOnceAndTheButtonLightsLampTwoEvenWithAnItemSelected) {
    turnTheLasersAside();
    play.tap("wires");
    read({Line::dialog_Scene2_wires});
    EXPECT_TRUE(play.holds(Items::ITEM_WIRE));
    EXPECT_FALSE(play.reaches("wires"));
    play.takeSounds();

    // The wire stays selected on purpose: the button takes the touch whatever is in hand, and
    // shows no line about it.
    play.tapSlot(Items::ITEM_WIRE);
    play.tap("button");
    EXPECT_EQ(play.shownLine(), "");
    EXPECT_TRUE(shown("buttonPressed"));
    EXPECT_FALSE(enabled("button"));
    EXPECT_TRUE(shown("lamp2", Scenes::SCENE_6));
    // Lamp 1 must stay dark, as the button lights its own lamp and no other.
    EXPECT_FALSE(shown("lamp1", Scenes::SCENE_6));
    EXPECT_THAT(play.takeSounds(), ElementsAre("LampTurnedOn"));
}

TEST_F(Scene2Test, TheWatchHookFishesOutThePliersAndCanBeThrownAgainForNothing) {
    play.tap("hole");
    read({Line::dialog_Scene2_hole});
    // The watch without its hook gets a line and nothing more: the player stays in the room.
    play.give(Items::ITEM_WATCH);
    play.tapSlot(Items::ITEM_WATCH);
    play.tap("hole");
    read({Line::dialog_Scene2_hole_ItemWatch});
    EXPECT_EQ(play.currentScene(), Scenes::SCENE_2);
    play.takeSounds();

    play.give(Items::ITEM_WATCH_HOOK);
    play.tapSlot(Items::ITEM_WATCH_HOOK);
    play.tap("hole");
    EXPECT_EQ(play.shownLine(), "");
    EXPECT_THAT(play.takeSounds(), ElementsAre("HookThrow"));
    EXPECT_FALSE(play.reaches("stuff"));  // input off while the hook flies
    // The throw runs to its end first, then the move into the close-up is finished. HookThrow was
    // taken from the list above, so only the footstep is left in it.
    play.finishSounds();
    play.finishTransition();
    EXPECT_EQ(play.currentScene(), Scenes::SCENE_2_PLIERS);
    // The selection is gone but the hook is kept, which is what allows the second throw below.
    EXPECT_EQ(play.selectedItem(), "");
    EXPECT_TRUE(play.holds(Items::ITEM_WATCH_HOOK));
    EXPECT_THAT(play.takeSounds(), ElementsAre("StoneWalk"));

    play.tap("pliers");
    EXPECT_TRUE(play.holds(Items::ITEM_PLIERS));
    EXPECT_TRUE(shown("noPliers", Scenes::SCENE_2_PLIERS));
    EXPECT_FALSE(play.reaches("pliers"));

    play.tapBack();
    play.finishTransition();
    // The hook has to be selected anew, since the first throw dropped the selection.
    play.tapSlot(Items::ITEM_WATCH_HOOK);
    play.tap("hole");
    play.finishSounds();
    play.finishTransition();
    // An ASSERT, because the two checks after it say something only inside the close-up.
    ASSERT_EQ(play.currentScene(), Scenes::SCENE_2_PLIERS);
    EXPECT_TRUE(shown("noPliers", Scenes::SCENE_2_PLIERS));
    EXPECT_FALSE(play.reaches("pliers"));
}

}  // namespace
}  // namespace game
