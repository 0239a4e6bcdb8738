// The description bar, the dialogue box and the modal box with its buttons: where their texts go, when
// they show, and where a tap lands.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"
#include "zorvi/gameplay/Modal.h"
#include "zorvi/view/DescriptionViews.h"
#include "zorvi/view/DialogViews.h"
#include "zorvi/view/FlavourScreen.h"
#include "zorvi/view/ModalButtonViews.h"
#include "zorvi/view/ModalViews.h"
#include "zorvi/view/base/SceneNavigatorView.h"

namespace zorvi::view {
namespace {

// Fills in the event that the views' handlers take. The tests call the handlers directly, so the
// same event also serves for hiding a line, whatever its type says.
event::DescriptionEvent descriptionLine(const std::string& text) {
    event::DescriptionEvent line(event::DescriptionEvent::LINE_SHOWED);
    line.line = "description_Scene1_door";
    line.text = text;
    return line;
}

// A sprite covering the screen that counts the taps reaching it.
struct Beneath {
    // Add it before the view under test, so that it lies underneath. The listener keeps a pointer
    // to this object, which must therefore stay in place while taps arrive.
    explicit Beneath(runtime::Stage& stage) {
        // The filled rectangle gives the sprite an area to be hit; without a drawing there would
        // be nothing for a tap to land on.
        cover->graphics().beginFill(0x336633);
        cover->graphics().drawRect(0, 0, stage.stageWidth(), stage.stageHeight());
        cover->addEventListener(runtime::MouseEvent::CLICK, [this](runtime::Event&) { ++taps; });
        stage.addChild(cover);
    }
    // Member initialisers run before the constructor's body, so the sprite already exists when the
    // constructor draws on it.
    runtime::SpritePtr cover = std::make_shared<runtime::Sprite>();
    int taps = 0;
};

// Measured in the parent's coordinates, so two results can be compared only for objects whose
// parents share an origin.
double middleY(const runtime::DisplayObject& object) { return object.y() + object.height() / 2; }
double middleX(const runtime::DisplayObject& object) { return object.x() + object.width() / 2; }

// Views can be given their parts before they have a skin. The child counts show that the parts are
// held back until then, and that setSkin is what puts a button's background on display.
TEST(TextViewsTest, BeforeTheSkinTheBarAndTheButtonAreEmptyAndTheBoxesHoldOnlyTheirDimming) {
    FlavourScreen screen(TABLET);
    // Makes a new picture on each call, so that no two views share one display object.
    auto picture = [&] { return gameplay::ViewFactory::createScale9Image(*screen.factory.createSceneNavigatorView()->backButton(), 1); };
    auto bar = std::make_shared<tablet::DescriptionTabletView>();
    bar->setBackground(picture());
    bar->setTextDisplay(std::make_shared<runtime::TextField>());
    EXPECT_EQ(bar->numChildren(), 0);
    auto box = std::make_shared<tablet::DialogTabletView>();
    box->setBackground(picture());
    box->setTextDisplay(std::make_shared<runtime::TextField>());
    // The one child is the dimming; the background and the text just set are not on display yet.
    EXPECT_EQ(box->numChildren(), 1);
    auto question = std::make_shared<tablet::ModalTabletView>();
    question->setBackground(picture());
    question->setButtonContainer(std::make_shared<runtime::Sprite>());
    EXPECT_EQ(question->numChildren(), 1);
    auto button = std::make_shared<tablet::ModalButtonTabletView>();
    button->setBackground(screen.factory.createSceneNavigatorView()->backButton());
    EXPECT_EQ(button->numChildren(), 0);
    button->setSkin(screen.settings->skin);
    EXPECT_EQ(button->numChildren(), 1);
}

// Runs through the bar's whole cycle, from new to showing a line, a longer line and hidden again,
// for flavours that keep the bar and flavours that hide it.
TEST(TextViewsTest, ALineIsCentredInTheBarAndHidingItKeepsOnlyTheWebAndTabletBarsOnScreen) {
    struct Case {
        const Flavour* flavour;
        bool alwaysShown;
    };
    for (const Case& c : {Case{&WEB, true}, Case{&TABLET, true}, Case{&PHONE, false}, Case{&TV, false}}) {
        SCOPED_TRACE(c.flavour->platform);
        FlavourScreen screen(*c.flavour);
        auto bar = screen.factory.createDescriptionView();
        EXPECT_EQ(bar->visible(), c.alwaysShown);
        bar->onLineShow(descriptionLine("Cell door"));
        EXPECT_TRUE(bar->visible());
        const auto& text = bar->textDisplay();
        EXPECT_EQ(text->text(), "Cell door");
        // Vertically the text follows the bar, but horizontally the middle of the screen is the
        // measure.
        EXPECT_NEAR(middleY(*text), middleY(*bar->background()), 1e-9);
        EXPECT_NEAR(middleX(*text), c.flavour->screen.width / 2.0, 1e-9);
        EXPECT_EQ(text->wordWrap(), false);

        // Replaces the line without hiding the first, so the text has to be centred anew for its
        // new width.
        bar->onLineShow(descriptionLine("Use prison key on cell door"));
        EXPECT_NEAR(middleX(*text), c.flavour->screen.width / 2.0, 1e-9) << "a longer line stays centred";

        bar->onLineHide(descriptionLine("Use prison key on cell door"));
        EXPECT_EQ(text->text(), "");
        EXPECT_EQ(bar->visible(), c.alwaysShown);
        // Hiding works through the visible flag: the background stays a child of the bar even
        // where the bar disappears.
        EXPECT_TRUE(bar->contains(bar->background()));
    }
}

// Unlike a bar of fixed width, this box is sized from its text, so all four margins are measured
// anew after each line.
TEST(TextViewsTest, TheTelevisionBoxFitsItsLineWithEqualMarginsNearTheTop) {
    FlavourScreen screen(TV);
    auto bar = screen.factory.createDescriptionView();
    const auto& box = bar->background();
    const auto& text = bar->textDisplay();
    EXPECT_DOUBLE_EQ(box->alpha(), 0.8);
    // Five hundredths of the screen's height from the top, which is 54 pixels of 1080. It is
    // checked again after each line, as resizing must not move the top edge.
    EXPECT_DOUBLE_EQ(box->y(), 0.05 * 1080);
    double widths[2];
    int index = 0;
    // A short line and then a long one on the same view, so a size left over from the first would
    // show up in the second.
    for (const char* line : {"Bed", "A bed that has seen better centuries, and worse prisoners"}) {
        SCOPED_TRACE(line);
        bar->onLineShow(descriptionLine(line));
        const double left = text->x() - box->x();
        const double right = box->x() + box->width() - text->x() - text->width();
        const double above = text->y() - box->y();
        const double below = box->y() + box->height() - text->y() - text->height();
        EXPECT_GT(above, 0);
        EXPECT_NEAR(left, above, 1e-9);
        EXPECT_NEAR(below, above, 1e-9);
        // The box is a whole number of pixels wide.
        EXPECT_NEAR(right, above, 0.5);
        EXPECT_EQ(box->width(), std::round(box->width()));
        EXPECT_DOUBLE_EQ(box->y(), 0.05 * 1080);
        // The array holds two widths, so a third line in the list above needs a larger array.
        widths[index++] = box->width();
    }
    EXPECT_LT(widths[0], widths[1] / 3);
}

TEST(TextViewsTest, TapsPassThroughTheDescriptionBarButEveryTapOnTheScreenLandsOnTheDialogueBox) {
    FlavourScreen screen(TABLET);
    Beneath beneath(screen.host.stage());
    auto bar = screen.factory.createDescriptionView();
    screen.host.stage().addChild(bar);
    bar->onLineShow(descriptionLine("Cell door"));
    // Inside the tablet's bar, which covers 1024 x 96 pixels from the top left corner.
    screen.host.tap(512, 40);
    EXPECT_EQ(beneath.taps, 1);

    auto box = screen.factory.createDialogView();
    screen.host.stage().addChild(box);
    int boxTaps = 0;
    box->addEventListener(runtime::MouseEvent::CLICK, [&](runtime::Event&) { ++boxTaps; });
    // Only (512, 384) is on the box's picture, which spans 192 to 832 across and 264 to 504 down.
    // The other three hit the dimming around it, and one of them is where the bar let a tap
    // through before.
    for (auto [x, y] : {std::pair{5.0, 5.0}, {512.0, 384.0}, {1020.0, 760.0}, {512.0, 40.0}}) screen.host.tap(x, y);
    EXPECT_EQ(boxTaps, 4);
    EXPECT_EQ(beneath.taps, 1);
    // Far outside the picture, so the hand cursor must come from the dimming as well.
    screen.host.pointerMove(5, 5);
    EXPECT_TRUE(screen.host.stage().input().showsHandCursor());
}

TEST(TextViewsTest, ADialogueLineWrapsInsideTheBoxCentredOnTheScreen) {
    FlavourScreen screen(PHONE);
    auto box = screen.factory.createDialogView();
    event::DialogEvent line(event::DialogEvent::LINE_SHOWED);
    line.text = "Short.";
    box->onLineShow(line);
    const auto& text = box->textDisplay();
    // The height of a single line is the yardstick for the wrapped text below.
    const double oneLine = text->height();
    EXPECT_NEAR(middleY(*text), 360, 1e-9);
    line.text = "The Boss's cat, with my cell key on her collar. She won't come when called. Cats never do.";
    box->onLineShow(line);
    // More than one and a half times the height means at least a second line. The middle must stay
    // at 360, half of 720, so the text grows both up and down.
    EXPECT_GT(text->height(), 1.5 * oneLine);
    EXPECT_NEAR(middleY(*text), 360, 1e-9);
    EXPECT_EQ(text->x(), box->background()->x());
    EXPECT_EQ(text->width(), box->background()->width());
    // The field is as wide as the box and the margins lie inside it: 800 - 2 * 50 leaves 700
    // pixels for the words.
    EXPECT_LE(text->textWidth(), box->background()->width() - 2 * 50);
    box->onLineHide(line);
    EXPECT_EQ(text->text(), "");
}

TEST(TextViewsTest, ABoxOfAFractionalSizeByTheSkinShowsNoSeamBetweenItsSlices) {
    // On the web screen the dialogue box is 187.5 pixels high by its skin.
    FlavourScreen screen(WEB);
    auto box = screen.factory.createDialogView();
    // The view must be on the stage before its pixels can be read.
    screen.host.stage().addChild(box);
    const auto& frame = box->background();
    // Down the paper, left of the text's margin: one colour from the top slices through the bottom ones.
    const int x = int(frame->x()) + 45;
    const std::uint32_t paper = screen.host.pixel(x, int(frame->y()) + 20);
    // Runs from y 226 to 378 in a box that spans 206 to 394, so the edges of the frame are left
    // out. The assertion stops at the first row of another colour.
    for (int y = int(frame->y()) + 20; y < int(frame->y() + frame->height()) - 15; ++y) {
        ASSERT_EQ(screen.host.pixel(x, y), paper) << "at y " << y;
    }
}

TEST(TextViewsTest, ModalButtonsFormOneRowInTheirOrderAndTheQuestionStandsAboveIt) {
    FlavourScreen screen(TABLET);
    gameplay::Modal modal;
    modal.buttons({"buttonNo", "buttonMaybe", "buttonYes"});
    auto box = screen.factory.createModalView(modal);
    const auto& buttons = box->buttons();
    ASSERT_EQ(buttons.size(), 3u);
    const double width = buttons[0]->width();
    const double gap = box->modalButtonGap();
    // Five design pixels at ratio 1.6. With buttons 160 wide the three stand at 0, 168 and 336.
    EXPECT_EQ(gap, 8);
    EXPECT_EQ(buttons[0]->x(), 0);
    EXPECT_NEAR(buttons[1]->x(), width + gap, 1e-9);
    EXPECT_NEAR(buttons[2]->x(), 2 * width + 2 * gap, 1e-9);
    const auto& row = box->buttonContainer();
    const auto& frame = box->background();
    // The row is held by its right and bottom edges, so a third button makes it reach further left
    // and leaves the margins alone.
    EXPECT_NEAR(row->x() + row->width(), frame->x() + frame->width() - box->modalButtonsHorizontalMargins(), 1e-9);
    EXPECT_NEAR(row->y() + row->height(), frame->y() + frame->height() - box->modalButtonVerticalMargins(), 1e-9);

    event::ModalEvent opened(event::ModalEvent::MODAL_OPENED);
    opened.text = "Start a new game? The saved one will be lost.";
    box->onModalOpen(opened);
    EXPECT_EQ(box->textDisplay()->text(), *opened.text);
    // The question is centred one row height above the middle of the 768-pixel screen, which
    // leaves space for the buttons.
    EXPECT_NEAR(middleY(*box->textDisplay()), 384 - row->height(), 1e-9);

    // The manager names and labels the buttons; a tap on one reaches that one.
    screen.host.stage().addChild(box);
    std::string tapped;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setName(modal.buttons()[i]);
        // The middle button is labelled "No" as well, so the test tells buttons apart by name and
        // not by label.
        buttons[i]->setText(modal.buttons()[i] == "buttonYes" ? "Yes" : "No");
        // The name is copied into each listener, so each reports its own button, while the result
        // is shared by reference.
        buttons[i]->addEventListener(runtime::MouseEvent::CLICK,
                                     [&, name = modal.buttons()[i]](runtime::Event&) { tapped = name; });
    }
    // The button lies inside the row, which lies inside the box, so its middle is converted to
    // stage coordinates for the tap.
    const runtime::Point yes = buttons[2]->localToGlobal({width / 2, buttons[2]->height() / 2});
    screen.host.tap(yes.x, yes.y);
    EXPECT_EQ(tapped, "buttonYes");
    screen.host.tap(5, 5);
    EXPECT_EQ(tapped, "buttonYes") << "the dimming takes the tap";

    // A modal without buttons still gets its container, so callers need no null check on it for
    // that case.
    auto empty = screen.factory.createModalView(gameplay::Modal{});
    EXPECT_TRUE(empty->buttons().empty());
    EXPECT_EQ(empty->buttonContainer()->numChildren(), 0);
}

TEST(TextViewsTest, AButtonsLabelIsCentredOnItsPicture) {
    FlavourScreen screen(WEB);
    auto button = screen.factory.createModalButtonView();
    for (const char* label : {"No", "Not now, thank you"}) {
        SCOPED_TRACE(label);
        button->setText(label);
        EXPECT_EQ(button->textDisplay()->text(), label);
        // The label lives in the button's own coordinates, so its middle is compared with half the
        // picture's size.
        EXPECT_NEAR(middleX(*button->textDisplay()), button->background()->width() / 2, 1e-9);
        EXPECT_NEAR(middleY(*button->textDisplay()), button->background()->height() / 2, 1e-9);
    }
    // With the label deaf to the mouse, the pointer meets the button itself, which shows the hand
    // cursor.
    EXPECT_FALSE(button->textDisplay()->mouseEnabled());
    EXPECT_TRUE(button->showsHandCursor());
}

}  // namespace
}  // namespace zorvi::view
