// Where each flavour puts its chrome, with the game's own skin files, at design size and on a real screen:
// every view built by the factory, every number from the skin's design pixels times the screen ratio, the
// nine-slice boxes rounded to whole pixels (the web's dialogue box is 187.5 pixels high by the skin).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "zorvi/gameplay/Modal.h"
#include "zorvi/view/FlavourScreen.h"
#include "zorvi/view/base/DescriptionView.h"
#include "zorvi/view/base/DialogView.h"
#include "zorvi/view/base/InGameMenuView.h"
#include "zorvi/view/base/InventoryView.h"
#include "zorvi/view/base/ModalView.h"
#include "zorvi/view/base/SceneNavigatorView.h"
#include "zorvi/view/web/InGameMenuWebView.h"

namespace zorvi::view {
namespace {

// Doubles rather than whole pixels, because a ratio such as 1.25 or 1.6 leaves fractions: a
// 48-pixel button becomes 76.8 wide at 1.6.
struct Box {
    double x, y, width, height;
};

// The expected centre of the item at this index, measured from the item container's corner and not
// from the screen's.
struct Slot {
    int index;
    double x, y;
};

// One row of the table. The rows are filled by position, so a field added or moved here must be
// added or moved in every row as well.
struct Layout {
    const char* what;
    const Flavour* flavour;
    // Screen pixels per design pixel across the width. The test asserts it first, since the boxes
    // below only make sense at this ratio.
    double ratio;
    Box backButton;
    // Icons absent on the television.
    std::optional<Box> hintsIcon, moreGamesIcon, audioIcons;
    Box descriptionBar;
    Box dialogBox;
    Box modalBox;
    // The row of two buttons and the second button's left inside it.
    Box buttonRow;
    // One button's width plus the gap, scaled: 105 design pixels become 168 at ratio 1.6.
    double secondButtonX;
    Box inventoryBar;
    // The item container's place, and slot centres inside it.
    double itemsX, itemsY;
    // A few telling indices, not the whole grid. The phone wraps after six, so index 5 ends the
    // first row at x 395 and index 6 starts the second at x 45, y 115.
    std::vector<Slot> slots;
};

// Sizes are multiplied by the ratio, but places keep their distance to an edge or the middle. The
// phone's back button starts 58 above the bottom at design size (480 - 422), so at ratio 2 it
// starts 116 above it, at 604. Centred boxes are rounded first and placed after: on the 800 x 600
// web screen the modal box is 250 * 1.25 = 312.5, rounded to 313, so its top is (600 - 313) / 2 =
// 143.5. The button row is then measured from that rounded box.
const std::vector<Layout> LAYOUTS = {
    {"phone at design size", &PHONE_AT_DESIGN_SIZE, 1,
     {10, 422, 48, 48}, Box{10, 10, 60, 60}, Box{570, 10, 60, 60}, std::nullopt,
     {0, 0, 640, 40}, {120, 140, 400, 200}, {120, 115, 400, 250}, {270, 290, 205, 35}, 105,
     {95, 110, 450, 300}, 95, 110, {{0, 45, 45}, {5, 395, 45}, {6, 45, 115}, {13, 115, 185}}},
    {"phone 1280 x 720", &PHONE, 2,
     {20, 604, 96, 96}, Box{20, 20, 120, 120}, Box{1140, 20, 120, 120}, std::nullopt,
     {0, 0, 1280, 80}, {240, 160, 800, 400}, {240, 110, 800, 500}, {540, 460, 410, 70}, 210,
     {190, 100, 900, 600}, 190, 100, {{0, 90, 90}, {6, 90, 230}}},
    {"tablet at design size", &TABLET_AT_DESIGN_SIZE, 1,
     {5, 367, 48, 48}, Box{5, 5, 40, 40}, Box{595, 5, 40, 40}, std::nullopt,
     {0, 0, 640, 60}, {120, 165, 400, 150}, {120, 115, 400, 250}, {270, 290, 205, 35}, 105,
     {0, 420, 640, 60}, 0, 420, {{0, 25, 35}, {1, 60, 35}, {6, 235, 35}}},
    {"tablet 1024 x 768", &TABLET, 1.6,
     {8, 587.2, 76.8, 76.8}, Box{8, 8, 64, 64}, Box{952, 8, 64, 64}, std::nullopt,
     {0, 0, 1024, 96}, {192, 264, 640, 240}, {192, 184, 640, 400}, {432, 464, 328, 56}, 168,
     {0, 672, 1024, 96}, 0, 672, {{0, 40, 56}, {1, 96, 56}}},
    {"television at design size", &TV_AT_DESIGN_SIZE, 1,
     {32, 408, 48, 48}, std::nullopt, std::nullopt, std::nullopt,
     {0, 24, 640, 60}, {120, 165, 400, 150}, {120, 115, 400, 250}, {270, 290, 205, 35}, 105,
     {565, 0, 75, 720}, 565, 0, {{0, 27.5, 40}, {1, 27.5, 85}, {9, 27.5, 445}}},
    {"television 1920 x 1080", &TV, 3,
     {96, 864, 144, 144}, std::nullopt, std::nullopt, std::nullopt,
     {0, 54, 1920, 180}, {360, 315, 1200, 450}, {360, 165, 1200, 750}, {810, 690, 615, 105}, 315,
     {1695, 0, 225, 2160}, 1695, 0, {{0, 82.5, 120}, {6, 82.5, 930}}},
    {"web at design size", &WEB_AT_DESIGN_SIZE, 1,
     {5, 367, 48, 48}, Box{5, 5, 40, 40}, Box{480, 5, 100, 100}, Box{595, 5, 40, 40},
     {0, 0, 640, 60}, {120, 165, 400, 150}, {120, 115, 400, 250}, {285, 300, 205, 35}, 105,
     {0, 420, 640, 60}, 0, 420, {{0, 25, 35}, {2, 95, 35}}},
    {"web 800 x 600", &WEB, 1.25,
     {6.25, 458.75, 60, 60}, Box{6.25, 6.25, 50, 50}, Box{600, 6.25, 125, 125}, Box{743.75, 6.25, 50, 50},
     {0, 0, 800, 75}, {150, 206, 500, 188}, {150, 143.5, 500, 313}, {356.25, 375.25, 256.25, 43.75}, 131.25,
     {0, 525, 800, 75}, 0, 525, {{0, 31.25, 43.75}, {1, 75, 43.75}}},
};

// The small tolerance absorbs floating-point error from ratios such as 1.6. The trace adds the
// piece's name to the row's name in a failure.
void expectBox(const runtime::DisplayObject& object, const Box& box, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(object.x(), box.x, 1e-9);
    EXPECT_NEAR(object.y(), box.y, 1e-9);
    EXPECT_NEAR(object.width(), box.width, 1e-9);
    EXPECT_NEAR(object.height(), box.height, 1e-9);
}

TEST(LayoutTablesTest, EachFlavourPlacesItsChromeFromItsSkinTimesTheScreenRatio) {
    for (const Layout& layout : LAYOUTS) {
        SCOPED_TRACE(layout.what);
        // Each row gets its own screen, and the ratio is then read through static calls on
        // util::Screen, so the screen has to be built before anything is measured.
        FlavourScreen screen(*layout.flavour);
        // A wrong ratio would make every number below fail, so this stops the whole test, later
        // rows included.
        ASSERT_DOUBLE_EQ(util::Screen::scaleRatioHorizontal(), layout.ratio);
        gameplay::ViewFactory& factory = screen.factory;

        expectBox(*factory.createSceneNavigatorView()->backButton(), layout.backButton, "back button");

        auto bar = factory.createMenuView();
        // The hints icon decides for both: a row that gives it must give the more-games icon too,
        // as both are dereferenced here.
        if (layout.hintsIcon) {
            expectBox(*bar->hintsIcon(), *layout.hintsIcon, "hints icon");
            expectBox(*bar->moreGamesIcon(), *layout.moreGamesIcon, "more-games icon");
        } else {
            EXPECT_FALSE(bar->hintsIcon() || bar->moreGamesIcon());
            EXPECT_EQ(bar->numChildren(), 0);
        }
        if (layout.audioIcons) {
            // The audio icons are reached through the web class, so a row with audio icons needs a
            // factory that builds that type.
            auto webBar = std::dynamic_pointer_cast<web::InGameMenuWebView>(bar);
            ASSERT_TRUE(webBar);
            // Both icons are expected in the same box, which works because just one of them shows
            // at a time; a new bar starts with the audio-on icon.
            expectBox(*webBar->audioOnIcon(), *layout.audioIcons, "audio-on icon");
            expectBox(*webBar->audioOffIcon(), *layout.audioIcons, "audio-off icon");
            EXPECT_TRUE(webBar->audioOnIcon()->visible());
            EXPECT_FALSE(webBar->audioOffIcon()->visible());
        }

        expectBox(*factory.createDescriptionView()->background(), layout.descriptionBar, "description bar");
        expectBox(*factory.createDialogView()->background(), layout.dialogBox, "dialogue box");
        gameplay::Modal modal;
        // Two buttons are needed, as the expected row width is that of two: 100 + 5 + 100 = 205
        // design pixels.
        modal.buttons({"buttonNo", "buttonYes"});
        auto modalView = factory.createModalView(modal);
        expectBox(*modalView->background(), layout.modalBox, "modal box");
        expectBox(*modalView->buttonContainer(), layout.buttonRow, "button row");
        // Button places are relative to the row, so the first is at 0 whatever the row's own
        // place.
        EXPECT_EQ(modalView->buttons()[0]->x(), 0);
        EXPECT_NEAR(modalView->buttons()[1]->x(), layout.secondButtonX, 1e-9);

        auto inventory = factory.createInventoryView();
        expectBox(*inventory->background(), layout.inventoryBar, "inventory");
        // The container's place and the slot centres are checked apart, because a slot's place on
        // screen is the sum of the two.
        EXPECT_NEAR(inventory->itemContainer()->x(), layout.itemsX, 1e-9);
        EXPECT_NEAR(inventory->itemContainer()->y(), layout.itemsY, 1e-9);
        for (const Slot& slot : layout.slots) {
            SCOPED_TRACE("slot " + std::to_string(slot.index));
            EXPECT_NEAR(inventory->getItemViewPosition(slot.index).x, slot.x, 1e-9);
            EXPECT_NEAR(inventory->getItemViewPosition(slot.index).y, slot.y, 1e-9);
        }
    }
}

TEST(LayoutTablesTest, TextsTakeTheSkinsFontColourAndWeightTheirSizesScaleAndTheBoxMarginsDoNot) {
    // The text ratio is separate from the layout ratio: the 1024 x 768 tablet lays out at 1.6 but
    // scales its text by 1.5, so the 14-point description becomes 21 and not 22.4.
    struct Case {
        const Flavour* flavour;
        double textRatio;
    };
    for (const Case& c : {Case{&PHONE_AT_DESIGN_SIZE, 1}, Case{&PHONE, 2}, Case{&TABLET, 1.5}, Case{&WEB, 1.25}}) {
        SCOPED_TRACE(c.flavour->platform + " " + std::to_string(c.flavour->screen.width));
        FlavourScreen screen(*c.flavour);
        ASSERT_DOUBLE_EQ(util::Screen::textRatio(), c.textRatio);
        gameplay::Modal modal;
        modal.buttons({"buttonYes"});
        auto modalView = screen.factory.createModalView(modal);
        struct Text {
            const char* what;
            // Held by value, so the format outlives the temporary view it was read from.
            runtime::TextFormat format;
            double size;
            std::uint32_t colour;
            bool bold, italic;
            double margin;
        };
        // Sizes are given at design scale and multiplied below, while margins are compared as they
        // stand: on the phone at ratio 2 the dialogue text grows from 18 to 36 and its margin
        // stays 50.
        for (const Text& text : {
                 Text{"description", screen.factory.createDescriptionView()->textDisplay()->getTextFormat(), 14, 0xCCCCCC,
                      false, false, 0},
                 Text{"dialogue", screen.factory.createDialogView()->textDisplay()->getTextFormat(), 18, 0x000000, false,
                      false, 50},
                 Text{"modal", modalView->textDisplay()->getTextFormat(), 20, 0x000000, true, false, 50},
                 Text{"modal button", modalView->buttons()[0]->textDisplay()->getTextFormat(), 14, 0x64491B, true, true,
                      0},
             }) {
            SCOPED_TRACE(text.what);
            EXPECT_EQ(text.format.font, "Arial");
            EXPECT_DOUBLE_EQ(*text.format.size, text.size * c.textRatio);
            EXPECT_EQ(text.format.color, text.colour);
            EXPECT_EQ(text.format.bold, text.bold);
            EXPECT_EQ(text.format.italic, text.italic);
            EXPECT_EQ(text.format.align, runtime::TextFormatAlign::Center);
            // An unset margin counts as 0, so the description and the button label pass whether
            // their margin is missing or zero.
            EXPECT_EQ(text.format.leftMargin.value_or(0), text.margin);
            EXPECT_EQ(text.format.rightMargin.value_or(0), text.margin);
        }
    }
}

}  // namespace
}  // namespace zorvi::view
