// Modal questions on the fixture game: boxes in the modal layer with their buttons in order, closed by the
// player's tap on a button through the stage, each box keeping its own text while others stack over it.
#include "zorvi/gameplay/ModalManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "support/game/FixtureGame.h"
#include "zorvi/event/ModalEvent.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/ModalView.h"

namespace zorvi::gameplay {
namespace {

using event::ModalEvent;
using fixture::FixtureGame;
using Log = std::vector<std::string>;

// Text keys, not the shown words: the box reads "Open the safe?" and the buttons "No" and "Yes".
// Events and button names carry the keys.
const std::string QUESTION = "modal_question";
const std::string NO = "buttonNo";
const std::string YES = "buttonYes";

// Puts a comma before each key but the first, so the two button keys become "buttonNo,buttonYes"
// and an empty list gives an empty string.
std::string joined(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) text += (text.empty() ? "" : ",") + key;
    return text;
}

// Records each opening and closing as one line holding the event type, line key, text, button keys
// and pressed button. Tests compare whole lines, so a wrong field, a missing event or an
// additional one all show up.
class ModalManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture_.startNewGame();
        for (const std::string& type : {ModalEvent::MODAL_OPENED, ModalEvent::MODAL_CLOSED}) {
            modals().on<ModalEvent>(type, [this](ModalEvent& event) {
                // The line is built before the listener alters the list. Optional fields that are
                // empty print as "(none)", which is how an opened event shows that no button has
                // been pressed yet.
                log_.push_back(event.type() + " " + event.line.value_or("(none)") + ": " + event.text.value_or("(none)") +
                               " [" + joined(event.buttons) + "] pressed " + event.pressedButton.value_or("(none)"));
                // Each event has a list of its own.
                event.buttons.push_back("changedByAListener");
            });
        }
    }

    ModalManager& modals() { return *fixture_.game()->modalManager(); }
    runtime::DisplayObjectContainer& modalLayer() { return *fixture_.game()->view()->modalContainer(); }
    // Index 0 is the lowest box in the stack. A child of another type throws, since a reference
    // can't express "not found" and a null must not be dereferenced.
    view::base::ModalView& box(int index) {
        auto shown = std::dynamic_pointer_cast<view::base::ModalView>(modalLayer().getChildAt(index));
        if (!shown) throw std::runtime_error("no modal box at that place");
        return *shown;
    }
    // Hands over the lines and leaves the log empty, so each call returns just what happened since
    // the one before.
    Log take() { return std::exchange(log_, {}); }

    FixtureGame fixture_;
    Log log_;
};

TEST_F(ModalManagerTest, ShowsTheButtonsInOrderAndAnnouncesTheTappedOnesKey) {
    struct Case {
        const char* what;
        std::vector<std::string> buttons;
        // Index into buttons, so it must be smaller than their number.
        std::size_t tapped;
    };
    const Case cases[] = {
        {"the second of two", {NO, YES}, 1},
        {"the first of two", {NO, YES}, 0},
        {"the only one", {YES}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modals().addModal(QUESTION, c.buttons);
        // Opening and closing must report the same list. The name pushed by the listener on
        // opening would appear in the closing line if both events shared one vector.
        const std::string list = " [" + joined(c.buttons) + "] pressed ";
        EXPECT_EQ(take(), Log{"modalOpened modal_question: Open the safe?" + list + "(none)"});
        ASSERT_EQ(modalLayer().numChildren(), 1);
        // The reference is used up to the tap that closes the box and not after it, as the layer
        // then no longer holds the box.
        view::base::ModalView& shown = box(0);
        EXPECT_EQ(shown.textDisplay()->text(), "Open the safe?");
        ASSERT_EQ(shown.buttons().size(), c.buttons.size());
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            const view::base::ModalButtonView& button = *shown.buttons()[i];
            EXPECT_EQ(button.name(), c.buttons[i]);
            EXPECT_EQ(button.textDisplay()->text(), c.buttons[i] == YES ? "Yes" : "No");
            // Order in the vector must also be order on the stage, left to right. The first button
            // has no left neighbour to compare with.
            if (i > 0) {
                EXPECT_GT(fixture_.centreOf(button).x, fixture_.centreOf(*shown.buttons()[i - 1]).x);
            }
        }

        // The scene beneath takes no touch while the box is open.
        EXPECT_FALSE(fixture_.reaches(*fixture_.childView("pen")));
        fixture_.tap(*shown.buttons()[c.tapped]);
        EXPECT_EQ(take(), Log{"modalClosed modal_question: Open the safe?" + list + c.buttons[c.tapped]});
        EXPECT_EQ(modalLayer().numChildren(), 0);
        // The same child is reachable again, which shows that it was the open box that blocked it.
        // The next case needs this empty layer too, as it expects a single box.
        EXPECT_TRUE(fixture_.reaches(*fixture_.childView("pen")));
    }
}

// The second box uses a key without a text and so shows "%UNDEFINED%". That differs from the first
// box's question, so a text leaking from one box to the other would be noticed.
TEST_F(ModalManagerTest, StackedModalsKeepTheirOwnTextsAndCloseOneByOne) {
    modals().addModal(QUESTION, {NO, YES});
    modals().addModal("modal_missing", {YES});
    // Drops the two opening lines, leaving only the closing for the next comparison.
    take();
    ASSERT_EQ(modalLayer().numChildren(), 2);
    view::base::ModalView& lower = box(0);
    view::base::ModalView& upper = box(1);
    EXPECT_EQ(lower.textDisplay()->text(), "Open the safe?");
    EXPECT_EQ(upper.textDisplay()->text(), "%UNDEFINED%");

    // Only the upper box takes touches; closing it leaves the lower one as it was.
    EXPECT_FALSE(fixture_.reaches(*lower.buttons()[0]));
    fixture_.tap(*upper.buttons()[0]);
    EXPECT_EQ(take(), Log{"modalClosed modal_missing: %UNDEFINED% [buttonYes] pressed buttonYes"});
    ASSERT_EQ(modalLayer().numChildren(), 1);
    // Comparing addresses proves that the lower box is the same object as before, not a rebuilt
    // one with equal text.
    EXPECT_EQ(&box(0), &lower);
    EXPECT_EQ(lower.textDisplay()->text(), "Open the safe?");

    // A modal opened now does not change the lower box's text either.
    modals().addModal("modal_missing", {YES});
    EXPECT_EQ(lower.textDisplay()->text(), "Open the safe?");
    // The upper box has to go first, because the lower one's buttons can't be reached while it is
    // covered.
    fixture_.tap(*box(1).buttons()[0]);
    fixture_.tap(*lower.buttons()[0]);
    // Nothing was taken since the third box opened, so the log holds its opening and both closings
    // in the order they happened.
    EXPECT_EQ(take(), (Log{"modalOpened modal_missing: %UNDEFINED% [buttonYes] pressed (none)",
                           "modalClosed modal_missing: %UNDEFINED% [buttonYes] pressed buttonYes",
                           "modalClosed modal_question: Open the safe? [buttonNo,buttonYes] pressed buttonNo"}));
    EXPECT_EQ(modalLayer().numChildren(), 0);
}

}  // namespace
}  // namespace zorvi::gameplay
