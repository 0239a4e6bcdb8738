// The description bar's manager on the fixture game: which announcements each show and hide makes, how a
// line is rendered from its replacements, and how the bar follows hovers and the inventory's selection.
#include "zorvi/gameplay/DescriptionManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/display/DisplayObjectContainer.h"
#include "support/game/FixtureGame.h"
#include "zorvi/event/DescriptionEvent.h"
#include "zorvi/view/base/DescriptionView.h"
#include "zorvi/view/base/GameView.h"

namespace zorvi::gameplay {
namespace {

using event::DescriptionEvent;
using fixture::FixtureGame;
using Log = std::vector<std::string>;

// A template line with the tags item and object; the replacements give the key of another line for
// each tag, not the text itself.
const std::string USE_ITEM = "description_useItem";
const std::string PEN_ITEM = "description_item_ItemPen";

class DescriptionManagerTest : public ::testing::Test {
protected:
    // Listens only once the game has started, so the log holds nothing from before that. An entry
    // reads "type key: text", with "(none)" for a field the event left unset.
    void SetUp() override {
        fixture_.startNewGame();
        for (const std::string& type : {DescriptionEvent::LINE_SHOWED, DescriptionEvent::LINE_HIDDEN}) {
            descriptions().on<DescriptionEvent>(type, [this](DescriptionEvent& event) {
                log_.push_back(event.type() + " " + event.line.value_or("(none)") + ": " + event.text.value_or("(none)"));
            });
        }
    }

    DescriptionManager& descriptions() { return *fixture_.game()->descriptionManager(); }
    // Empties the log as it hands it over, so each check sees only what happened since the one
    // before.
    Log take() { return std::exchange(log_, {}); }
    // The text the bar shows.
    std::string barText() {
        const auto& layer = *fixture_.game()->view()->descriptionContainer();
        auto bar = std::dynamic_pointer_cast<view::base::DescriptionView>(layer.getChildAt(0));
        // "(no bar)" keeps a missing view apart from a bar that is there but shows an empty text.
        return bar ? bar->textDisplay()->text() : "(no bar)";
    }
    // The pen's line is said as it is taken.
    void takePen() {
        fixture_.tapChild("pen");
        fixture_.tapDialog();
        fixture_.advance(100);
    }

    FixtureGame fixture_;
    Log log_;
};

TEST_F(DescriptionManagerTest, AnnouncesOnlyChangesOfTheShownLine) {
    using Step = std::function<void(DescriptionManager&)>;
    // Captures copies of the line and its replacements, so a step can sit in the table and run
    // later.
    const auto show = [](std::string line, DescriptionManager::Replacements replacements = {}) {
        return Step([line, replacements](DescriptionManager& manager) { manager.show(line, replacements); });
    };
    const Step hide = [](DescriptionManager& manager) { manager.hide(); };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        Log announced;
        std::string bar;
    };
    // The line's key alone decides what counts as a change: the same key with other replacements
    // is not announced and leaves the text as it was. A new line replaces the old without a
    // "lineHidden" for it. A tag without a replacement becomes empty text, hence the two spaces in
    // "Use  on pen", and a replacement without a tag is ignored.
    const Case cases[] = {
        {"the same line twice, the second time with other replacements",
         {show("description_Hall_pen"), show("description_Hall_pen"),
          show("description_Hall_pen", {{"item", PEN_ITEM}})},
         {"lineShowed description_Hall_pen: Pen"},
         "Pen"},
        {"B over A, then hide",
         {show("description_Hall_pen"), show("description_Hall_door"), hide},
         {"lineShowed description_Hall_pen: Pen", "lineShowed description_Hall_door: Door to the study",
          "lineHidden description_Hall_door: Door to the study"},
         ""},
        {"hide with nothing shown", {hide}, {}, ""},
        {"replacements go in with their first letter in lower case",
         {show(USE_ITEM, {{"item", PEN_ITEM}, {"object", "description_Hall_cabinet"}})},
         {"lineShowed description_useItem: Use empty pen gun on cabinet"},
         "Use empty pen gun on cabinet"},
        {"a missing key as the line and as a replacement",
         {show("description_Hall_nothing"), show(USE_ITEM, {{"item", PEN_ITEM}, {"object", "description_Hall_nothing"}})},
         {"lineShowed description_Hall_nothing: %UNDEFINED%", "lineShowed description_useItem: Use empty pen gun on %UNDEFINED%"},
         "Use empty pen gun on %UNDEFINED%"},
        {"a replacement for a tag the template lacks, and a tag without a replacement",
         {show(USE_ITEM, {{"object", "description_Hall_pen"}, {"nothing", "description_Hall_door"}})},
         {"lineShowed description_useItem: Use  on pen"},
         "Use  on pen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the bar and drops the announcement this may cause, so each case starts with
        // nothing shown. Without it a line left by one case would be announced as hidden in the
        // next.
        descriptions().hide();
        take();
        for (const Step& step : c.steps) step(descriptions());
        EXPECT_EQ(take(), c.announced);
        EXPECT_EQ(barText(), c.bar);
    }
}

// One story told in order: a plain hover, a selection, a hover with an item selected, then the
// deselection. Each step relies on the state the one before it left.
TEST_F(DescriptionManagerTest, FollowsHoversAndTheSelectionUntilADeselectionHidesWhateverIsShown) {
    fixture_.hover(*fixture_.childView("door"));
    EXPECT_EQ(take(), Log{"lineShowed description_Hall_door: Door to the study"});
    takePen();
    // Drops whatever taking the pen announced, which is not under test here.
    take();

    fixture_.tapSlot("ItemPen");
    EXPECT_EQ(take(), Log{"lineShowed description_item_ItemPen: Empty pen gun"});
    // The same hover as at the start now gives the template, filled with the selected item and the
    // door, both with a small first letter.
    fixture_.hover(*fixture_.childView("door"));
    EXPECT_EQ(take(), Log{"lineShowed description_useItem: Use empty pen gun on door to the study"});
    EXPECT_EQ(barText(), "Use empty pen gun on door to the study");

    // The line shown came from the hover, not from the selection, yet the deselection hides it,
    // and the door's own line does not come back.
    fixture_.game()->inventory()->deselectCurrentItem();
    EXPECT_EQ(take(), Log{"lineHidden description_useItem: Use empty pen gun on door to the study"});
    EXPECT_EQ(barText(), "");
}

// Reads the bar rather than the log, with no hover or tap after continuing: the saved selection
// alone has to bring the line back.
TEST_F(DescriptionManagerTest, AContinuedGameShowsTheSelectedItemsLineAtOnce) {
    takePen();
    fixture_.tapSlot("ItemPen");
    fixture_.save();
    fixture_.restartAndContinue();
    EXPECT_EQ(barText(), "Empty pen gun");
}

}  // namespace
}  // namespace zorvi::gameplay
