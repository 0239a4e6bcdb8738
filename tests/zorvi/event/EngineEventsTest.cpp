/*
 * Pins the text of the event type constants and the state a new event starts in. Listeners
 * subscribe by these strings, so a listener that spells one out would stop hearing the event if
 * its constant changed, with no compile error to show for it. The second test builds one event
 * each of three classes from its type alone and checks what a listener would find in the fields
 * nobody filled in.
 */
#include <gtest/gtest.h>

#include "zorvi/event/DescriptionEvent.h"
#include "zorvi/event/DialogEvent.h"
#include "zorvi/event/HighlightsEvent.h"
#include "zorvi/event/InventoryEvent.h"
#include "zorvi/event/ItemEvent.h"
#include "zorvi/event/ModalEvent.h"
#include "zorvi/event/SceneEvent.h"

namespace zorvi::event {
namespace {

TEST(EngineEventsTest, TypeStringsAreTheOnesListenersSubscribeTo) {
    EXPECT_EQ(DialogEvent::DIALOG_OPENED, "dialogOpened");
    // "lineShowed" is the spelling the constant has to keep, odd as it reads.
    EXPECT_EQ(DialogEvent::LINE_SHOWED, "lineShowed");
    EXPECT_EQ(DialogEvent::LINE_HIDDEN, "lineHidden");
    EXPECT_EQ(DialogEvent::DIALOG_CLOSED, "dialogClosed");
    EXPECT_EQ(ModalEvent::MODAL_OPENED, "modalOpened");
    EXPECT_EQ(ModalEvent::MODAL_CLOSED, "modalClosed");
    EXPECT_EQ(SceneEvent::WILL_MOVE_TO_SCENE, "willMoveToScene");
    EXPECT_EQ(SceneEvent::MOVED_TO_SCENE, "movedToScene");
    // Description and dialog events share these two strings, so the type alone does not tell a
    // listener which of the two it received.
    EXPECT_EQ(DescriptionEvent::LINE_SHOWED, DialogEvent::LINE_SHOWED);
    EXPECT_EQ(DescriptionEvent::LINE_HIDDEN, DialogEvent::LINE_HIDDEN);
    EXPECT_EQ(HighlightsEvent::FOCUS_CHANGED, "focusChanged");
    EXPECT_EQ(HighlightsEvent::SCENE_HIGHLIGHTS, "sceneHighlights");
    EXPECT_EQ(HighlightsEvent::INVENTORY_HIGHLIGHTS, "inventoryHighlights");
    EXPECT_EQ(HighlightsEvent::DIALOG_HIGHLIGHTS, "dialogHighlights");
    EXPECT_EQ(HighlightsEvent::MODAL_HIGHLIGHTS, "modalHighlights");
    EXPECT_EQ(InventoryEvent::ITEM_ADDED, "itemAdded");
    EXPECT_EQ(InventoryEvent::ITEM_REMOVED, "itemRemoved");
    EXPECT_EQ(InventoryEvent::ITEM_SELECTION_SWITCHED, "itemSelectionSwitched");
    EXPECT_EQ(InventoryEvent::ITEMS_ADDED, "itemsAdded");
    EXPECT_EQ(InventoryEvent::ITEMS_REMOVED, "itemsRemoved");
    EXPECT_EQ(InventoryEvent::ITEMS_COMBINED, "itemsCombined");
    EXPECT_EQ(ItemEvent::ITEM_SELECTED, "itemSelected");
    EXPECT_EQ(ItemEvent::ITEM_DESELECTED, "itemDeselected");
    EXPECT_EQ(ItemEvent::ITEM_HOVER_OVER, "itemHoverOver");
    EXPECT_EQ(ItemEvent::ITEM_HOVER_OUT, "itemHoverOut");
}

TEST(EngineEventsTest, EventsNeitherBubbleNorCancelAndStartWithEveryFieldUnset) {
    ModalEvent opened(ModalEvent::MODAL_OPENED);
    EXPECT_FALSE(opened.bubbles());
    EXPECT_FALSE(opened.cancelable());
    // An unset optional is distinct from a value that happens to be empty, so a listener can tell
    // "no button" from a button.
    EXPECT_FALSE(opened.pressedButton.has_value());
    EXPECT_FALSE(opened.line.has_value());

    InventoryEvent added(InventoryEvent::ITEM_ADDED);
    // The single item is a pointer and unset means null, while the lists are optionals and unset
    // means absent, not empty.
    EXPECT_EQ(added.addedItem, nullptr);
    EXPECT_FALSE(added.addedItems.has_value());
    EXPECT_FALSE(added.requiredItems.has_value());

    SceneEvent moved(SceneEvent::MOVED_TO_SCENE);
    EXPECT_EQ(moved.oldScene, nullptr);
}

}  // namespace
}  // namespace zorvi::event
