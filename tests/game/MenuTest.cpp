// The program from its start as a player meets it: the entry object, the splash over the loading menu, the
// buttons with and without a save, the new-game question, new and continued games with the intro, its
// lines and the music, taps that come twice or at the wrong moment, and a save that cannot be read.
#include "game/Menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MenuFlow.h"
#include "Tavik/ManagedObjectContext.h"
#include "Tavik/ManagedObjectId.h"
#include "game/Audio.h"
#include "game/EmbeddedAssets.h"
#include "game/MarlowickSplash.h"
#include "game/MenuBackground.h"
#include "game/NewGameDialog.h"
#include "game/SharedSettings.h"
#include "game/Sponsor.h"
#include "game/UnreadableSave.h"
#include "game/UnreadableSaveDialog.h"
#include "runtime/data/LocalStore.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "zorvi/gameplay/AnimationManager.h"
#include "zorvi/gameplay/AssetManager.h"
#include "zorvi/gameplay/KeyboardHighlights.h"
#include "zorvi/gameplay/Save.h"
#include "zorvi/model/Dialog.h"
#include "zorvi/model/DialogManager.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/util/Screen.h"
#include "zorvi/view/base/DialogView.h"
#include "zorvi/view/base/GameView.h"

namespace game {
namespace {

using testing::MenuFlow;
using zorvi::gameplay::Save;
using Names = std::vector<std::string>;

// The one store name behind both views of a save here: Save asks through it whether a game is
// kept, and LocalStore::open reaches the raw "save" and "version" entries, which lets a test age
// or break a save by hand.
const std::string& SAVE = SharedSettings::SAVE_LOCATION;

// The menu's children of that class, bottom first.
template <class Shown>
std::vector<std::shared_ptr<Shown>> childrenOf(const runtime::DisplayObjectContainer& container) {
    // Direct children alone are looked at, not those nested deeper, and a class derived from Shown
    // matches as well. The pointers found share ownership, so a dialog can still be read after the
    // menu has dropped it.
    std::vector<std::shared_ptr<Shown>> found;
    for (int index = 0; index < container.numChildren(); ++index) {
        if (auto child = std::dynamic_pointer_cast<Shown>(container.getChildAt(index))) found.push_back(child);
    }
    return found;
}

// A dialog's text: veil, box, text, buttons.
std::string textOf(const runtime::DisplayObjectContainer& dialog) {
    // The cast is unchecked and leans on the order of the children: with the veil at 0 and the box
    // at 1, the text is at 2. If a dialog's layout changes, this index must change too, as must
    // the 3 by which the tests reach the row of buttons.
    return static_cast<const runtime::TextField&>(*dialog.getChildAt(2)).text();
}

// The column's pictures from the top of the screen down.
Names topToBottom(MenuFlow& flow) {
    Names pictures;
    // An absent picture gives a null button and is left out here, since the sort below
    // dereferences each one it compares.
    for (const char* picture : {"ButtonContinue", "ButtonPlay", "ButtonMoreGames", "ButtonMarlowick"}) {
        if (flow.button(picture)) pictures.push_back(picture);
    }
    // Sorted by the top edge in the stage's coordinates, so the result tells where the pictures
    // really stand, not the order in which they were listed above or added to the menu.
    std::ranges::sort(pictures, [&](const std::string& a, const std::string& b) {
        return flow.button(a)->getBounds(&flow.stage()).y < flow.button(b)->getBounds(&flow.stage()).y;
    });
    return pictures;
}

runtime::ByteArrayPtr bytesOf(const std::string& text) {
    // One byte for each char and no terminating zero.
    return std::make_shared<runtime::ByteArray>(std::vector<std::uint8_t>(text.begin(), text.end()));
}

// A run that leaves a save of this version behind, and the next run.
void leaveASave(MenuFlow& flow) {
    // The order matters: the game must run before it can be saved, and the restart makes the menu
    // look at the store afresh. The caller gets a menu that offers Continue and has no game yet.
    flow.start();
    flow.startNewGame();
    flow.save();
    flow.restart();
}

TEST(MenuTest, TheEntryObjectShowsTheSurfaceUnscaledFromTheTopLeftAndBuildsTheMenuOnItsBackground) {
    MenuFlow flow;
    // The entry object is put on the stage by hand, not through start(), so that the menu can be
    // examined in the state its constructor leaves, before the first tick brings the buttons.
    auto main = flow.stage().addChild(std::make_shared<Main>());
    EXPECT_EQ(flow.stage().scaleMode(), runtime::StageScaleMode::NoScale);
    EXPECT_EQ(flow.stage().align(), runtime::StageAlign::TopLeft);
    EXPECT_EQ(zorvi::util::Screen::scaleRatioHorizontal(), 2);
    ASSERT_NE(main->menu(), nullptr);
    Menu& menu = *main->menu();
    EXPECT_EQ(menu.parent(), main.get());
    EXPECT_EQ(menu.getChildAt(0), menu.background());
    EXPECT_NE(menu.background()->backgroundBitmap(), nullptr);
    EXPECT_NE(menu.background()->promoGameBitmap(), nullptr);
    EXPECT_EQ(menu.background()->promoLink(), Sponsor::GOOGLE_PLAY_PROMO_GAME_LINK());
    // The device stays awake; a 16:10 screen is a phone's.
    EXPECT_EQ(flow.host().application().systemIdleMode(), runtime::SystemIdleMode::KeepAwake);
    EXPECT_EQ(menu.settings()->platform, zorvi::gameplay::GameSettings::PLATFORM_MOBILE);
    EXPECT_EQ(menu.settings()->skinAsset, EmbeddedAssets::SKIN_MOBILE);
    // The buttons come with the catalogue's "complete", after the constructor.
    EXPECT_EQ(menu.buttons(), nullptr);
    flow.advance(100);
    ASSERT_NE(menu.buttons(), nullptr);
    // Index 1 puts the buttons directly over the background at 0. A game's view goes in above
    // them, at 2, which other tests here check.
    EXPECT_EQ(menu.getChildIndex(menu.buttons()), 1);
}

TEST(MenuTest, ATabletScreenGetsTheTabletSkin) {
    // A 4:3 screen, against the 16:10 one of the test before. With a debugger there is no splash
    // over the buttons.
    MenuFlow flow({.screen = {1024, 768, 132}, .debugger = true});
    flow.start();
    EXPECT_EQ(flow.menu().settings()->platform, zorvi::gameplay::GameSettings::PLATFORM_TABLET);
    EXPECT_EQ(flow.menu().settings()->skinAsset, EmbeddedAssets::SKIN_TABLET);
    flow.startNewGame();
    EXPECT_EQ(flow.game()->sceneNavigator()->currentScene()->name(), "Scene1");
}

TEST(MenuTest, AFlavourTheUserAskedForChoosesThePlatformAndSkinWhateverTheScreen) {
    using zorvi::gameplay::GameSettings;
    struct Case {
        std::string flavour;
        std::string platform;
        std::string skin;
    };
    // The screen alone would give the tablet's platform and skin, so the tablet row would pass
    // even if the flavour were ignored; the TV, web and mobile rows are the ones that prove it is
    // obeyed.
    for (const Case& row : {Case{runtime::DeviceFacts::FLAVOUR_TV, GameSettings::PLATFORM_TV, EmbeddedAssets::SKIN_TV},
                            Case{runtime::DeviceFacts::FLAVOUR_WEB, GameSettings::PLATFORM_WEB, EmbeddedAssets::SKIN_WEB},
                            Case{runtime::DeviceFacts::FLAVOUR_TABLET, GameSettings::PLATFORM_TABLET,
                                 EmbeddedAssets::SKIN_TABLET},
                            Case{runtime::DeviceFacts::FLAVOUR_MOBILE, GameSettings::PLATFORM_MOBILE,
                                 EmbeddedAssets::SKIN_MOBILE}}) {
        SCOPED_TRACE(row.flavour);
        // A tablet's screen, so that only the asked-for flavour can make a phone of it.
        MenuFlow flow({.screen = {1024, 768, 132}, .flavour = row.flavour});
        flow.start();
        EXPECT_EQ(flow.menu().settings()->platform, row.platform);
        EXPECT_EQ(flow.menu().settings()->skinAsset, row.skin);
        flow.startNewGame();
        EXPECT_EQ(flow.game()->sceneNavigator()->currentScene()->name(), "Scene1");
        // Two truth values are compared, so the check works both ways: the highlights must exist
        // in the TV row and must be null in the other three.
        EXPECT_EQ(flow.game()->keyboardHighlights() != nullptr, row.platform == GameSettings::PLATFORM_TV);
    }
}

TEST(MenuTest, TheSplashCoversTheLoadingMenuAndWaitsOnFrame235UntilTouched) {
    MenuFlow flow({.debugger = false});
    flow.start();
    const auto splash = flow.menu().splash();
    ASSERT_NE(splash, nullptr);
    // The splash hangs on the stage itself, beside the entry object and not inside the menu, so
    // being the stage's last child puts it above everything the menu adds while it loads.
    EXPECT_EQ(splash->parent(), &flow.stage());
    EXPECT_EQ(flow.stage().getChildAt(flow.stage().numChildren() - 1), splash);
    // Covering the screen: the buttons beneath take no touch.
    EXPECT_FALSE(flow.reaches(*flow.button("ButtonPlay")));
    // Far longer than the way to the waiting frame: at 30 frames a second, frame 235 comes after
    // about 7.8 seconds. A splash that ran on by itself would have passed that frame by now.
    flow.advance(20000);
    EXPECT_EQ(splash->currentFrame(), MarlowickSplash::WAITS_FOR_TOUCH);
    EXPECT_EQ(splash->parent(), &flow.stage());
    flow.host().tap(5, 5);
    // The touch does not remove the splash at once; it plays on from the waiting frame and leaves
    // the stage at its last one. The entry object is then the stage's single child.
    ASSERT_TRUE(flow.advanceUntil([&] { return splash->parent() == nullptr; }));
    EXPECT_EQ(splash->currentFrame(), MarlowickSplash::LAST_FRAME);
    EXPECT_EQ(flow.stage().numChildren(), 1);
    EXPECT_TRUE(flow.reaches(*flow.button("ButtonPlay")));
}

TEST(MenuTest, ATouchOnTheSplashsLogoSkipsToTheMenu) {
    MenuFlow flow({.debugger = false});
    flow.start();
    const auto splash = flow.menu().splash();
    ASSERT_NE(splash, nullptr);
    // At 30 frames a second this is about frame 60. The assertion after it makes sure that the
    // touch comes before the waiting frame, where a touch has another effect.
    flow.advance(2000);
    ASSERT_LT(splash->currentFrame(), MarlowickSplash::WAITS_FOR_TOUCH);
    flow.tap(*splash->marlowick());
    // Some three frames, too few to play from about frame 60 past frame 235, so the splash can be
    // gone by now only if the touch on the logo skipped the rest.
    flow.advance(100);
    EXPECT_EQ(splash->parent(), nullptr);
    EXPECT_TRUE(flow.reaches(*flow.button("ButtonPlay")));
}

TEST(MenuTest, ADebuggingRuntimeShowsTheMenuWithoutTheSplash) {
    MenuFlow flow({.debugger = true});
    flow.start();
    EXPECT_EQ(flow.menu().splash(), nullptr);
    EXPECT_EQ(flow.stage().numChildren(), 1);
    EXPECT_TRUE(flow.reaches(*flow.button("ButtonPlay")));
}

TEST(MenuTest, ContinueStandsAbovePlayOnlyOverASaveOfThisVersion) {
    MenuFlow flow;
    flow.start();
    EXPECT_EQ(topToBottom(flow), (Names{"ButtonPlay", "ButtonMoreGames", "ButtonMarlowick"}));
    flow.startNewGame();
    flow.save();
    flow.restart();
    EXPECT_EQ(topToBottom(flow), (Names{"ButtonContinue", "ButtonPlay", "ButtonMoreGames", "ButtonMarlowick"}));
    // The column is aligned on its right edge, so Continue's edge serves as the measure for the
    // other pictures whatever their widths.
    const double right = flow.button("ButtonContinue")->getBounds(&flow.stage()).right();
    for (const std::string& picture : topToBottom(flow)) {
        EXPECT_NEAR(flow.button(picture)->getBounds(&flow.stage()).right(), right, 1e-6) << picture;
    }

    // A save of another version counts as none.
    runtime::LocalStore::open(SAVE)->set("version", "0.9.0");
    // The change has to be flushed before the restart for the next run to find it. The saved bytes
    // stay as they were; the version alone makes Continue disappear.
    runtime::LocalStore::open(SAVE)->flush();
    flow.restart();
    EXPECT_EQ(flow.button("ButtonContinue"), nullptr);
}

TEST(MenuTest, WithoutASavePlayStartsANewGameAtOnceWithTheIntroAndTheMusicAfterIt) {
    MenuFlow flow;
    flow.start();
    flow.tapButton("ButtonPlay");
    EXPECT_TRUE(childrenOf<NewGameDialog>(flow.menu()).empty());
    // The game exists as soon as Play is tapped, but its view joins the menu some ticks later.
    // Tests that tap during loading depend on this gap.
    ASSERT_NE(flow.game(), nullptr);
    ASSERT_TRUE(flow.advanceUntil([&] { return flow.gameShown(); }));
    const auto& game = *flow.game();
    // Above the buttons, which stay beneath it.
    EXPECT_EQ(flow.menu().getChildIndex(game.view()), 2);
    EXPECT_EQ(game.sceneNavigator()->currentScene()->name(), "Scene1");
    EXPECT_TRUE(game.animationManager()->isPlaying());
    EXPECT_EQ(std::ranges::count(flow.soundsStarted(), Audio::BACKGROUND_MUSIC), 0);
    // The music hangs on the end of the intro, not on the game being shown: the count is still 0
    // while the intro plays and must be 1 by the time it has stopped.
    ASSERT_TRUE(flow.advanceUntil([&] { return !game.animationManager()->isPlaying(); }));
    EXPECT_EQ(std::ranges::count(flow.soundsStarted(), Audio::BACKGROUND_MUSIC), 1);
    // The music starts once, not again with a later cut-scene.
    game.animationManager()->play(MenuFlow::placeholderIntro());
    flow.advanceUntil([&] { return !game.animationManager()->isPlaying(); });
    EXPECT_EQ(std::ranges::count(flow.soundsStarted(), Audio::BACKGROUND_MUSIC), 1);
}

TEST(MenuTest, OverASaveNoLeavesTheSaveAndYesDeletesItAndStarts) {
    MenuFlow flow;
    leaveASave(flow);
    flow.tapButton("ButtonPlay");
    auto dialogs = childrenOf<NewGameDialog>(flow.menu());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(flow.game(), nullptr);
    // No, the left button.
    const auto& row = static_cast<const runtime::DisplayObjectContainer&>(*dialogs[0]->getChildAt(3));
    // The row of buttons is the dialog's child 3, with No at 0 and Yes at 1. After No the save and
    // Continue must both remain, so the question can be asked again below.
    flow.tap(*row.getChildAt(0));
    EXPECT_TRUE(childrenOf<NewGameDialog>(flow.menu()).empty());
    EXPECT_EQ(flow.game(), nullptr);
    EXPECT_TRUE(Save::hasGameSave(SAVE));
    EXPECT_NE(flow.button("ButtonContinue"), nullptr);

    flow.tapButton("ButtonPlay");
    dialogs = childrenOf<NewGameDialog>(flow.menu());
    ASSERT_EQ(dialogs.size(), 1u);
    flow.tap(*static_cast<const runtime::DisplayObjectContainer&>(*dialogs[0]->getChildAt(3)).getChildAt(1));
    EXPECT_TRUE(childrenOf<NewGameDialog>(flow.menu()).empty());
    // Yes deletes the save at once, before the new game is shown. From here until the new game is
    // saved there is nothing to continue.
    EXPECT_FALSE(Save::hasGameSave(SAVE));
    ASSERT_NE(flow.game(), nullptr);
    EXPECT_TRUE(flow.advanceUntil([&] { return flow.gameShown(); }));
}

TEST(MenuTest, ContinueShowsTheSavedGameWithTheMusicAtOnceAndNoIntro) {
    MenuFlow flow;
    flow.start();
    flow.startNewGame();
    // A new game opens in Scene1, so moving on to Scene6 before saving lets the checks below tell
    // a continued game from one started afresh.
    flow.game()->sceneNavigator()->moveToScene("Scene6", false);
    flow.save();
    flow.restart();
    // The wait that follows is given a limit instead of the default: the allowed number of frames
    // times 1000 / 30, or about 33 ms each. A menu that held the game back longer would fail here.
    flow.tapButton("ButtonContinue");
    // The menu stays up only while the saved scene is rasterised, a few frames at most.
    ASSERT_TRUE(flow.advanceUntil([&] { return flow.gameShown(); }, Menu::MAX_CONTINUE_HOLD_FRAMES * 1000.0 / 30));
    const auto& game = *flow.game();
    EXPECT_EQ(game.sceneNavigator()->currentScene()->name(), "Scene6");
    EXPECT_FALSE(game.animationManager()->isPlaying());
    // The whole list is compared, not a count of the music, so a second loop fails the test and so
    // does any other sound started on the way.
    EXPECT_EQ(flow.soundsStarted(), Names{Audio::BACKGROUND_MUSIC});
    EXPECT_EQ(flow.menu().getChildIndex(game.view()), 2);
}

TEST(MenuTest, OnceAGameIsBeingStartedPlayAndContinueAreIgnored) {
    // A double tap on Play: one game, one music loop.
    {
        MenuFlow flow;
        flow.start();
        flow.tapButton("ButtonPlay");
        const auto first = flow.game();
        // The second tap must fall while the game is still loading. Once the view is shown it lies
        // above the buttons, and the tap would say nothing about the menu ignoring it.
        ASSERT_FALSE(flow.gameShown());
        flow.tapButton("ButtonPlay");
        EXPECT_EQ(flow.game(), first);
        ASSERT_TRUE(flow.advanceUntil([&] { return flow.gameShown(); }));
        flow.advanceUntil([&] { return !first->animationManager()->isPlaying(); });
        EXPECT_EQ(childrenOf<zorvi::view::base::GameView>(flow.menu()).size(), 1u);
        EXPECT_EQ(std::ranges::count(flow.soundsStarted(), Audio::BACKGROUND_MUSIC), 1);
    }
    // Play, Yes, then Continue while the new game loads: the new game goes on, over no save.
    {
        MenuFlow flow;
        leaveASave(flow);
        flow.tapButton("ButtonPlay");
        const auto dialog = childrenOf<NewGameDialog>(flow.menu()).at(0);
        flow.tap(*static_cast<const runtime::DisplayObjectContainer&>(*dialog->getChildAt(3)).getChildAt(1));
        const auto started = flow.game();
        ASSERT_FALSE(flow.gameShown());
        // Continue can still be tapped although Yes has deleted the save it stood for. Acting on
        // it would mean loading a game that is no longer there, so the menu must keep to the game
        // already started.
        flow.tapButton("ButtonContinue");
        flow.tapButton("ButtonPlay");
        EXPECT_EQ(flow.game(), started);
        EXPECT_TRUE(childrenOf<NewGameDialog>(flow.menu()).empty());
        ASSERT_TRUE(flow.advanceUntil([&] { return flow.gameShown(); }));
        EXPECT_EQ(flow.game()->sceneNavigator()->currentScene()->name(), "Scene1");
        EXPECT_EQ(childrenOf<zorvi::view::base::GameView>(flow.menu()).size(), 1u);
    }
}

TEST(MenuTest, TheIntrosLinesHoldItStillUntilTheLastOneIsClosed) {
    MenuFlow flow;
    flow.start();
    // The language file with three intro lines, and a fifth that the series never reaches.
    auto& assets = *flow.menu().assetManager();
    // The language text is replaced after the menu has loaded and before Play, in time for the
    // game to find the new lines. The leading line break starts the first added entry on its own
    // line however the file ends.
    const std::string lines = assets.getByteArray(EmbeddedAssets::ENGLISH)->text() +
                              "\ndialog_Intro_1: \"One.\"\ndialog_Intro_2: \"Two.\"\ndialog_Intro_3: \"Three.\"\n"
                              "dialog_Intro_5: \"Five.\"\n";
    assets.addByteArray(EmbeddedAssets::ENGLISH, bytesOf(lines));
    flow.tapButton("ButtonPlay");
    ASSERT_TRUE(flow.advanceUntil([&] { return flow.gameShown(); }));
    const auto& game = *flow.game();
    const auto dialog = game.dialogManager()->activeDialog();
    ASSERT_NE(dialog, nullptr);
    // The active line is named by its key in the language file, not by the text the player reads.
    EXPECT_EQ(dialog->activeLine(), "dialog_Intro_1");
    std::vector<std::string> closed;
    // Each line is left open for five seconds, fifteen in all, and the intro must still be
    // unfinished and the music silent each time. The tap closes the line, and the next turn finds
    // the following one open.
    for (int line = 1; line <= 3; ++line) {
        flow.advance(5000);
        EXPECT_TRUE(game.animationManager()->isPlaying()) << line;
        EXPECT_EQ(std::ranges::count(flow.soundsStarted(), Audio::BACKGROUND_MUSIC), 0) << line;
        flow.tap(*game.dialogManager()->activeDialog()->view());
    }
    // The third tap leaves nothing open although dialog_Intro_5 exists: the series counts up from
    // 1 and ends at the first missing number, here 4.
    EXPECT_FALSE(game.dialogManager()->hasDialogOpened());
    ASSERT_TRUE(flow.advanceUntil([&] { return !game.animationManager()->isPlaying(); }));
    EXPECT_EQ(std::ranges::count(flow.soundsStarted(), Audio::BACKGROUND_MUSIC), 1);
}

TEST(MenuTest, IntroLinesNeedTheFirstOfTheirSeries) {
    MenuFlow flow;
    flow.start();
    auto& assets = *flow.menu().assetManager();
    const std::string lines = assets.getByteArray(EmbeddedAssets::ENGLISH)->text() +
                              "\ndialog_Intro_2: \"Two.\"\ndialog_Intro_3: \"Three.\"\n";
    assets.addByteArray(EmbeddedAssets::ENGLISH, bytesOf(lines));
    flow.startNewGame();
    EXPECT_EQ(flow.game()->dialogManager()->activeDialog(), nullptr);
}

TEST(MenuTest, AnUnreadableSaveIsKeptAsideAndTheMenuGoesOnWithoutContinue) {
    MenuFlow flow;
    flow.start();
    const runtime::Value broken = runtime::Value(bytesOf("not a saved game"));
    auto store = runtime::LocalStore::open(SAVE);
    store->set("save", broken);
    // The current version gets the broken bytes past the version check. Continue is therefore
    // offered, and the failure comes when the save is read, after the tap.
    store->set("version", Save::getGameVersion());
    store->flush();
    flow.restart();
    ASSERT_NE(flow.button("ButtonContinue"), nullptr);

    flow.tapButton("ButtonContinue");
    EXPECT_EQ(flow.game(), nullptr);
    const auto dialogs = childrenOf<UnreadableSaveDialog>(flow.menu());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(textOf(*dialogs[0]), "The saved game could not be read. It has been kept aside; Play starts a new game.");
    // Continue goes in the same run, without waiting for a restart, and the column beneath the
    // dialog must stay under it so that the message is not covered.
    EXPECT_EQ(topToBottom(flow), (Names{"ButtonPlay", "ButtonMoreGames", "ButtonMarlowick"}));
    EXPECT_LT(flow.menu().getChildIndex(flow.menu().buttons()), flow.menu().getChildIndex(dialogs[0]));
    EXPECT_FALSE(Save::hasGameSave(SAVE));
    // The save is moved aside by a write that may still be under way, so it is waited for before
    // the test goes on.
    runtime::LocalStore::waitForPendingWrites();

    // OK, then Play asks nothing and starts.
    flow.tap(*static_cast<const runtime::DisplayObjectContainer&>(*dialogs[0]->getChildAt(3)).getChildAt(0));
    EXPECT_TRUE(childrenOf<UnreadableSaveDialog>(flow.menu()).empty());
    flow.startNewGame();
    EXPECT_TRUE(childrenOf<NewGameDialog>(flow.menu()).empty());

    // The bytes are still on disk in the next run, beside the new game's save.
    flow.save();
    flow.restart();
    store = runtime::LocalStore::open(SAVE);
    // Each entry keeps its name behind the prefix, so the new game's "save" and "version" do not
    // overwrite the old ones. The bytes must be equal to those put in, not merely present.
    EXPECT_EQ(store->get(UnreadableSave::KEY_PREFIX + "save"), broken);
    EXPECT_EQ(store->get(UnreadableSave::KEY_PREFIX + "version"), runtime::Value(Save::getGameVersion()));
    EXPECT_TRUE(Save::hasGameSave(SAVE));
}

TEST(MenuTest, ASaveThatReadsButDoesNotFitTheGameIsKeptAsideLikeAnUnreadableOne) {
    MenuFlow flow;
    flow.start();
    flow.startNewGame();
    // An item whose picture the game does not have: the save reads, the continued game cannot be built.
    auto& game = *flow.game();
    // The item is made in the running game's own context and put into its inventory, so it is
    // saved along with the rest. Reading it back works; building the continued game is what fails,
    // later than in the test above.
    auto stranger = flow.menu().context()->createManagedObject<zorvi::model::Item>();
    stranger->name("ItemNowhere");
    game.inventory()->items()->pushUnsafe(stranger);
    flow.save();
    flow.restart();

    flow.tapButton("ButtonContinue");
    EXPECT_EQ(flow.game(), nullptr);
    const auto dialogs = childrenOf<UnreadableSaveDialog>(flow.menu());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(topToBottom(flow), (Names{"ButtonPlay", "ButtonMoreGames", "ButtonMarlowick"}));
    EXPECT_FALSE(Save::hasGameSave(SAVE));
    runtime::LocalStore::waitForPendingWrites();
    // A key that was never set reads as none, so any value here shows that the save was kept aside
    // before it was removed from its usual place.
    EXPECT_FALSE(runtime::LocalStore::open(SAVE)->get(UnreadableSave::KEY_PREFIX + "save").isNone());

    // Nothing of the half-made game is left, and after OK, Play starts a new one.
    EXPECT_EQ(flow.menu().context()->getManagedObjectById(std::make_shared<Tavik::ManagedObjectId>("id1")), nullptr);
    flow.tap(*static_cast<const runtime::DisplayObjectContainer&>(*dialogs[0]->getChildAt(3)).getChildAt(0));
    // The new game is built in the same run as the failed attempt, so remains of that attempt
    // could get in its way. Reaching Scene1 shows that they do not.
    flow.startNewGame();
    EXPECT_EQ(flow.game()->sceneNavigator()->currentScene()->name(), "Scene1");
}

}  // namespace
}  // namespace game
