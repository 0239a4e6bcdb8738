// The dialogue queue on the fixture game: lines queued as a script queues them, the panel moved on by the
// player's taps through the stage, and every announcement in its order with its line and text.
#include "zorvi/model/DialogManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "support/game/FixtureGame.h"
#include "zorvi/event/DialogEvent.h"
#include "zorvi/view/base/DialogView.h"
#include "zorvi/view/base/GameView.h"

namespace zorvi::model {
namespace {

using event::DialogEvent;
using fixture::FixtureGame;
using Log = std::vector<std::string>;

// Drives the fixture game's dialogue queue with addLine and showLines, then with taps, and
// compares the announcements with exact lists. A DialogLog listens on the manager and gathers one
// string per event; take() hands over the batch and empties it, so a comparison covers only what
// happened since the previous one. The log has to be listening before the calls whose events are
// expected. What is on screen is checked separately, through the dialogue layer's children and the
// panel's text.
const std::string PEN = "dialog_Hall_pen";
const std::string NOTE_1 = "dialog_Drawer_note_1";
const std::string NOTE_2 = "dialog_Drawer_note_2";

// Every announcement of the queue as "type line: text".
class DialogLog {
public:
    // The handlers capture this, so a log must stay at one address and outlive the last
    // announcement it may receive.
    explicit DialogLog(DialogManager& dialogs) {
        for (const std::string& type : {DialogEvent::DIALOG_OPENED, DialogEvent::LINE_SHOWED, DialogEvent::LINE_HIDDEN,
                                        DialogEvent::DIALOG_CLOSED}) {
            dialogs.on<DialogEvent>(type, [this](DialogEvent& event) {
                // A missing line or text becomes "(none)", which keeps it apart from an empty key:
                // that one leaves nothing between the space and the colon, as in "lineShowed :
                // %UNDEFINED%".
                entries_.push_back(event.type() + " " + event.line.value_or("(none)") + ": " + event.text.value_or("(none)"));
            });
        }
    }
    // The entries since the last call.
    Log take() { return std::exchange(entries_, {}); }

private:
    Log entries_;
};

// The text the dialogue's panel shows.
std::string panelText(const Dialog& dialog) {
    const auto panel = dialog.view();
    return panel ? panel->textDisplay()->text() : "(no panel)";
}

class DialogManagerTest : public ::testing::Test {
protected:
    // dialogs() and dialogLayer() dereference the game unchecked, so it has to be running before a
    // test body uses them.
    void SetUp() override { fixture_.startNewGame(); }

    DialogManager& dialogs() { return *fixture_.game()->dialogManager(); }
    runtime::DisplayObjectContainer& dialogLayer() { return *fixture_.game()->view()->dialogContainer(); }

    FixtureGame fixture_;
};

// The cases share one game and run in turn, so each also shows that the dialogue before it left
// nothing behind.
TEST_F(DialogManagerTest, AnnouncesEachLineInOrderAsThePlayerTapsThePanel) {
    struct Case {
        const char* what;
        std::vector<std::string> queued;
        // What showLines announces, then what each tap announces.
        std::vector<Log> announced;
    };
    // Entry 0 of a case belongs to showLines and entry n to tap n. "two lines" has three entries,
    // hence two taps: the first swaps note_1 for note_2, the second hides note_2 and closes.
    // dialogOpened carries the first line, dialogClosed the last.
    const Case cases[] = {
        {"one line",
         {PEN},
         {{"dialogOpened dialog_Hall_pen: A pen that is more than a pen.",
           "lineShowed dialog_Hall_pen: A pen that is more than a pen."},
          {"lineHidden dialog_Hall_pen: A pen that is more than a pen.",
           "dialogClosed dialog_Hall_pen: A pen that is more than a pen."}}},
        {"two lines",
         {NOTE_1, NOTE_2},
         {{"dialogOpened dialog_Drawer_note_1: Dear agent,", "lineShowed dialog_Drawer_note_1: Dear agent,"},
          {"lineHidden dialog_Drawer_note_1: Dear agent,", "lineShowed dialog_Drawer_note_2: the pen takes bullets."},
          {"lineHidden dialog_Drawer_note_2: the pen takes bullets.",
           "dialogClosed dialog_Drawer_note_2: the pen takes bullets."}}},
        {"a line whose key is empty is shown but never hidden",
         {"", PEN},
         {{"dialogOpened : %UNDEFINED%", "lineShowed : %UNDEFINED%"},
          {"lineShowed dialog_Hall_pen: A pen that is more than a pen."},
          {"lineHidden dialog_Hall_pen: A pen that is more than a pen.",
           "dialogClosed dialog_Hall_pen: A pen that is more than a pen."}}},
        {"a key the language lacks",
         {"dialog_Hall_nothing"},
         {{"dialogOpened dialog_Hall_nothing: %UNDEFINED%", "lineShowed dialog_Hall_nothing: %UNDEFINED%"},
          {"lineHidden dialog_Hall_nothing: %UNDEFINED%", "dialogClosed dialog_Hall_nothing: %UNDEFINED%"}}},
    };
    DialogLog log(dialogs());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& line : c.queued) dialogs().addLine(line);
        // Queued keys alone do not count as an opened dialogue; that takes showLines.
        EXPECT_FALSE(dialogs().hasDialogOpened());
        dialogs().showLines();
        // The clock is not advanced after showLines, so the opening announcements must come within
        // the call itself.
        EXPECT_EQ(log.take(), c.announced.front());
        for (std::size_t tap = 1; tap < c.announced.size(); ++tap) {
            // Stops the test before it taps a dialogue that has closed too early.
            ASSERT_TRUE(dialogs().hasDialogOpened());
            fixture_.tapDialog();
            EXPECT_EQ(log.take(), c.announced[tap]);
        }
        EXPECT_FALSE(dialogs().hasDialogOpened());
        EXPECT_EQ(dialogs().activeDialog(), nullptr);
        EXPECT_EQ(dialogLayer().numChildren(), 0);
    }
}

TEST_F(DialogManagerTest, ThePanelShowsTheLineAndTakesATapAnywhereOnTheScreen) {
    dialogs().addLine(NOTE_1);
    dialogs().showLines();
    const DialogPtr dialog = dialogs().activeDialog();
    ASSERT_EQ(dialogLayer().numChildren(), 1);
    EXPECT_EQ(dialogLayer().getChildAt(0), dialog->view());
    EXPECT_EQ(panelText(*dialog), "Dear agent,");

    // The pen lies under the dimming: the touch reaches the panel, not the scene.
    EXPECT_FALSE(fixture_.reaches(*fixture_.childView("pen")));
    // The tap goes to the pen's own screen position through the host, not through tapDialog, so
    // the stage's hit testing decides who receives it.
    const runtime::Point pen = fixture_.centreOf(*fixture_.childView("pen"));
    fixture_.host().tap(pen.x, pen.y);
    EXPECT_EQ(dialogs().activeDialog(), nullptr);
    // The tap that closed the dialogue must not also have picked up the pen.
    EXPECT_FALSE(fixture_.game()->inventory()->hasItem("ItemPen"));
}

TEST_F(DialogManagerTest, KeysQueuedWhileShownFollowTheWaitingOnesAndShowLinesThenDoesNothing) {
    DialogLog log(dialogs());
    dialogs().addLine(NOTE_1);
    dialogs().showLines();
    const DialogPtr dialog = dialogs().activeDialog();
    const auto panel = dialog->view();
    // Discards the opening announcements, so that the next take() is empty unless the second
    // showLines announces something.
    log.take();

    dialogs().addLine(NOTE_2);
    dialogs().addLine(PEN);
    dialogs().showLines();
    EXPECT_EQ(log.take(), Log{});
    // The same view object stays in use; the added keys build no second panel.
    EXPECT_EQ(dialog->view(), panel);
    fixture_.tapDialog();
    fixture_.tapDialog();
    fixture_.tapDialog();
    // Three taps give six entries: two pairs of hidden and shown, then hidden and closed. There is
    // no second dialogOpened.
    EXPECT_EQ(log.take(), (Log{"lineHidden dialog_Drawer_note_1: Dear agent,",
                               "lineShowed dialog_Drawer_note_2: the pen takes bullets.",
                               "lineHidden dialog_Drawer_note_2: the pen takes bullets.",
                               "lineShowed dialog_Hall_pen: A pen that is more than a pen.",
                               "lineHidden dialog_Hall_pen: A pen that is more than a pen.",
                               "dialogClosed dialog_Hall_pen: A pen that is more than a pen."}));
}

TEST_F(DialogManagerTest, AKeyQueuedDuringDialogClosedJoinsTheClosingDialogueAndGoesWithIt) {
    DialogLog log(dialogs());
    bool openWhileClosing = false;
    // Runs inside the dispatch of dialogClosed, while the manager still counts the dialogue as
    // opened. NOTE_2 therefore lands in the closing dialogue, and showLines has nothing to open.
    dialogs().on<DialogEvent>(DialogEvent::DIALOG_CLOSED, [this, &openWhileClosing](DialogEvent&) {
        openWhileClosing = dialogs().hasDialogOpened();
        dialogs().addLine(NOTE_2);
        dialogs().showLines();
    });
    dialogs().addLine(NOTE_1);
    dialogs().showLines();
    // The dialogue and its identifier are fetched before the tap, because afterwards
    // activeDialog() is null.
    const DialogPtr closing = dialogs().activeDialog();
    const auto closingId = closing->contextId();
    fixture_.tapDialog();

    EXPECT_TRUE(openWhileClosing);
    // NOTE_2 appears in no entry: it was dropped together with the dialogue.
    EXPECT_EQ(log.take(), (Log{"dialogOpened dialog_Drawer_note_1: Dear agent,", "lineShowed dialog_Drawer_note_1: Dear agent,",
                               "lineHidden dialog_Drawer_note_1: Dear agent,", "dialogClosed dialog_Drawer_note_1: Dear agent,"}));
    EXPECT_EQ(dialogs().activeDialog(), nullptr);
    EXPECT_EQ(dialogLayer().numChildren(), 0);
    EXPECT_EQ(fixture_.context()->getManagedObjectById(closingId), nullptr);

    // The next line opens a new dialogue with an identifier of its own.
    dialogs().addLine(PEN);
    // No showLines here: addLine by itself already creates the active dialogue and registers it
    // with the context.
    ASSERT_NE(dialogs().activeDialog(), nullptr);
    EXPECT_NE(dialogs().activeDialog(), closing);
    // Compares the identifiers' values, since two separate identifier objects could still name the
    // same record.
    EXPECT_NE(dialogs().activeDialog()->contextId()->objectId(), closingId->objectId());
    EXPECT_EQ(fixture_.context()->getManagedObjectById(dialogs().activeDialog()->contextId()), dialogs().activeDialog());
}

TEST_F(DialogManagerTest, AGameContinuedWithADialogueShownShowsItsLineAtOnceWithLineShowedOnly) {
    dialogs().addLine(NOTE_1);
    dialogs().addLine(NOTE_2);
    dialogs().addLine(PEN);
    dialogs().showLines();
    // Moves on to NOTE_2, so the save holds one line on screen and one waiting, with NOTE_1
    // already gone.
    fixture_.tapDialog();
    fixture_.save();

    // Listening from before init, which puts the restored dialogue on screen.
    std::unique_ptr<DialogLog> log;
    // The log can only be built once the new game's manager exists, hence the pointer filled in by
    // the callback.
    fixture_.restartAndContinue([&log](Game& game) { log = std::make_unique<DialogLog>(*game.dialogManager()); });
    ASSERT_NE(log, nullptr);
    // No dialogOpened, because the dialogue was opened before the save.
    EXPECT_EQ(log->take(), Log{"lineShowed dialog_Drawer_note_2: the pen takes bullets."});
    // Fetched after the restart, which replaces the game and its manager.
    DialogManager& restored = *fixture_.game()->dialogManager();
    ASSERT_TRUE(restored.hasDialogOpened());
    EXPECT_EQ(panelText(*restored.activeDialog()), "the pen takes bullets.");
    fixture_.tapDialog();
    fixture_.tapDialog();
    EXPECT_EQ(log->take(), (Log{"lineHidden dialog_Drawer_note_2: the pen takes bullets.",
                                "lineShowed dialog_Hall_pen: A pen that is more than a pen.",
                                "lineHidden dialog_Hall_pen: A pen that is more than a pen.",
                                "dialogClosed dialog_Hall_pen: A pen that is more than a pen."}));
    EXPECT_FALSE(restored.hasDialogOpened());
}

}  // namespace
}  // namespace zorvi::model
