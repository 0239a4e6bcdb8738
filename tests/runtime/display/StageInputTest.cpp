/*
 * Drives the input object of a 400 by 300 stage with hand-made pointer, key and gesture calls and
 * checks which display object answers and which events are heard, in what order. The fixture gives
 * each test a new stage and an empty log. A test builds a small tree, attaches listeners, calls
 * the input object and compares the log with exact lines; the log is shared by the recorded
 * objects, so the comparison also fixes the order between them. Input keeps the pressed and
 * hovered objects from call to call, so the steps within a test depend on the ones before.
 */
#include "runtime/display/StageInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/display/TransformGestureEvent.h"

namespace runtime {
namespace {

// A sprite filling x, y, width, height of its own space, named so that failures read well.
SpritePtr filled(const std::string& name, double x, double y, double width, double height, double fillAlpha = 1) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setName(name);
    // An alpha of 0 still makes a filled shape: the transform test expects a hit on one, so hits
    // follow the geometry and not the visible colour.
    sprite->graphics().beginFill(0x00FF00, fillAlpha);
    sprite->graphics().drawRect(x, y, width, height);
    sprite->graphics().endFill();
    return sprite;
}

class StageInputTest : public ::testing::Test {
protected:
    StagePtr stage = std::make_shared<Stage>(400, 300);
    std::vector<std::string> log;

    // Reads the name straight off the result, so the point must have a target. Empty spots inside
    // the stage give the stage itself, which answers to "stage" though no test names it.
    std::string targetAt(double x, double y) { return stage->input().targetAt({x, y})->name(); }

    // Records every pointer event of the given types that reaches object, with the target's name. The
    // listener holds the object plainly: a shared pointer to itself would keep it alive forever.
    void record(const DisplayObjectPtr& object, std::initializer_list<std::string> types) {
        for (const std::string& type : types) {
            // The type is copied into the listener, which is called long after the list passed to
            // record may be gone.
            object->addEventListener(type, [this, listener = object.get(), type](Event& event) {
                auto* target = dynamic_cast<DisplayObject*>(event.target());
                std::string line = listener->name() + " " + type;
                // A target other than the listener means the event bubbled up to it: "panel click
                // from button" was heard on the way, "button mouseUp" at the target itself. The
                // target has to be a display object, as its name is read here.
                if (target != listener) line += " from " + target->name();
                log.push_back(line);
            });
        }
    }
};

TEST_F(StageInputTest, TheTargetIsFoundOnWhatIsDrawnHonouringTheTransforms) {
    auto scaled = stage->addChild(filled("scaled", 0, 0, 10, 10));
    // Width 10 at scale 3 from x 100 covers 100 to 130. Point 125 is 8.3 in the sprite's own space
    // and hits; 135 is 11.7 and misses.
    scaled->setX(100);
    scaled->setScaleX(3);
    auto turned = stage->addChild(filled("turned", 0, 0, 40, 10));
    turned->setX(300);
    turned->setY(100);
    turned->setRotation(90);  // now covers x 290..300, y 100..140
    auto invisibleFill = stage->addChild(filled("clear", 0, 200, 50, 50, 0));
    auto circle = stage->addChild(std::make_shared<Sprite>());
    circle->setName("circle");
    circle->graphics().beginFill(0);
    circle->graphics().drawCircle(200, 250, 20);
    circle->setAlpha(0);  // transparent, and still touchable

    struct Case {
        double x, y;
        const char* target;
    };
    // The misses lie close to the shapes on purpose. Point 305, 105 would be inside the turned
    // sprite if it were not rotated. Point 183, 233 is inside the circle's bounding box but 24
    // from its centre, with a radius of 20, so a test of bounds alone would wrongly answer
    // "circle".
    for (const Case& c : {Case{125, 5, "scaled"}, Case{135, 5, "stage"}, Case{295, 130, "turned"}, Case{305, 105, "stage"},
                          Case{20, 220, "clear"}, Case{200, 265, "circle"}, Case{183, 233, "stage"}}) {
        EXPECT_EQ(targetAt(c.x, c.y), c.target) << c.x << ", " << c.y;
    }
}

TEST_F(StageInputTest, PointerSwitchesDecideWhoAnswersForAPoint) {
    // Two layers over one another, each with a child at the same place.
    auto lower = stage->addChild(filled("lower", 0, 0, 100, 100));
    // The upper layer draws nothing itself, so it can cover the point only through its children.
    auto upper = stage->addChild(std::make_shared<Sprite>());
    upper->setName("upper");
    auto button = upper->addChild(filled("button", 0, 0, 50, 50));
    // The label has no text; its default box is what covers the point at 10, 10.
    auto label = button->addChild(std::make_shared<TextField>());
    label->setName("label");

    struct Case {
        const char* change;
        std::function<void()> apply;
        const char* target;
    };
    // The steps build on one another: each changes the tree as the previous one left it and first
    // undoes the switch it no longer wants, so they can't be reordered or run alone. In the fifth,
    // for example, the upper layer still has its children closed from the fourth, and losing
    // mouseEnabled as well leaves nothing in it to answer.
    const std::vector<Case> cases = {
        {"as built, the front-most interactive object", [] {}, "label"},
        {"a disabled label hands the point to the button", [&] { label->setMouseEnabled(false); }, "button"},
        {"a closed button answers for its children", [&] { label->setMouseEnabled(true); button->setMouseChildren(false); }, "button"},
        {"a closed layer answers for everything in it", [&] { button->setMouseChildren(true); upper->setMouseChildren(false); }, "upper"},
        {"closed and disabled, the layer lets the point through", [&] { upper->setMouseEnabled(false); }, "lower"},
        {"a disabled button over another object lets it through",
         [&] { upper->setMouseEnabled(true); upper->setMouseChildren(true); button->setMouseEnabled(false);
               button->setMouseChildren(false); },
         "lower"},
        {"hidden objects take nothing", [&] { button->setMouseEnabled(true); button->setVisible(false); }, "lower"},
        {"the stage closed to its children takes every point", [&] { button->setVisible(true); stage->setMouseChildren(false); },
         "stage"},
    };
    for (const Case& c : cases) {
        c.apply();
        EXPECT_EQ(targetAt(10, 10), c.target) << c.change;
    }
}

// Shapes and bitmaps can't be targets themselves, so a hit on one counts for the sprite holding
// it, even though that sprite has no drawing of its own.
TEST_F(StageInputTest, PlainShapesAndBitmapsAreTakenByTheirContainer) {
    auto holder = stage->addChild(std::make_shared<Sprite>());
    holder->setName("holder");
    auto shape = holder->addChild(std::make_shared<Shape>());
    shape->graphics().beginFill(0);
    shape->graphics().drawRect(0, 0, 20, 20);
    auto picture = holder->addChild(std::make_shared<Bitmap>(std::make_shared<BitmapData>(10, 10, true, 0)));
    picture->setX(50);
    EXPECT_EQ(targetAt(5, 5), "holder");
    // Even fully transparent pixels of a bitmap count.
    EXPECT_EQ(targetAt(55, 5), "holder");
    // The shape ends at x 20 and the bitmap begins at 50. The gap between them belongs to neither,
    // so the holder isn't hit as one big box.
    EXPECT_EQ(targetAt(35, 5), "stage");
}

TEST_F(StageInputTest, AHitAreaStandsInForTheShapeAndIsNeverATargetItself) {
    auto view = stage->addChild(filled("view", 0, 0, 10, 10));
    auto area = view->addChild(filled("area", 100, 100, 50, 50));
    // Hiding the area keeps it from being seen or found by itself, but it still serves as the hit
    // area.
    area->setVisible(false);
    view->setHitArea(area);
    EXPECT_EQ(targetAt(120, 120), "view");
    // Outside the hit area, the view's own drawing no longer counts.
    EXPECT_EQ(targetAt(5, 5), "stage");
    // hitTestPoint goes on testing the view's own drawing; the hit area changes only how pointer
    // targets are found.
    EXPECT_TRUE(view->hitTestPoint(5, 5, true));
    // With the hit area cleared the view's drawing counts again, and the area, a hidden child, no
    // longer catches 120, 120.
    view->setHitArea(nullptr);
    EXPECT_EQ(targetAt(5, 5), "view");
    EXPECT_EQ(targetAt(120, 120), "stage");
}

TEST_F(StageInputTest, AClickNeedsThePressAndReleaseOnTheSameTarget) {
    auto left = stage->addChild(filled("left", 0, 0, 50, 50));
    auto right = stage->addChild(filled("right", 100, 0, 50, 50));
    record(left, {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    record(right, {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    StageInput& input = stage->input();
    // Each side gets its half of the gesture, the press on the left and the release on the right,
    // and neither gets a click.
    input.pointerDown({10, 10});
    input.pointerUp({110, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"left mouseDown", "right mouseUp"}));
    log.clear();
    input.pointerDown({110, 10});
    // Straying onto the other sprite while pressed doesn't cancel the click. Only the targets of
    // press and release are compared, so the release may also be at a different point of the same
    // sprite.
    input.pointerMove({10, 10});
    input.pointerUp({120, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"right mouseDown", "right mouseUp", "right click"}));
}

TEST_F(StageInputTest, PointerEventsBubbleFromTheTargetAndCarryPositions) {
    auto panel = stage->addChild(std::make_shared<Sprite>());
    panel->setName("panel");
    panel->setX(100);
    auto button = panel->addChild(filled("button", 0, 0, 50, 50));
    record(panel, {MouseEvent::CLICK});
    // Starting at -1 makes the test fail if the listener is never called.
    double localX = -1, stageX = -1;
    stage->addEventListener(MouseEvent::CLICK, [&](Event& event) {
        auto& mouse = static_cast<MouseEvent&>(event);
        localX = mouse.localX;
        stageX = mouse.stageX;
    });
    stage->input().pointerDown({110, 5});
    stage->input().pointerUp({110, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"panel click from button"}));
    // The stage's listener still sees the position in the target's space: stage x 110 less the
    // panel's 100 is 10.
    EXPECT_EQ(localX, 10);
    EXPECT_EQ(stageX, 110);
}

TEST_F(StageInputTest, WithMouseChildrenOffTheContainerIsTargetAndHearsTheEvent) {
    auto clip = stage->addChild(std::make_shared<Sprite>());
    clip->setName("clip");
    auto part = clip->addChild(filled("part", 0, 0, 50, 50));
    clip->setMouseChildren(false);
    record(clip, {MouseEvent::CLICK});
    // The part has a listener only to show that it hears nothing; a stray event would add a line
    // to the log.
    record(part, {MouseEvent::CLICK});
    record(stage, {MouseEvent::CLICK});
    stage->input().pointerDown({5, 5});
    stage->input().pointerUp({5, 5});
    EXPECT_EQ(log, (std::vector<std::string>{"clip click", "stage click from clip"}));
}

TEST_F(StageInputTest, MovingBetweenNestedObjectsSendsOverOutAndRollsToEachObjectEnteredOrLeft) {
    auto outer = stage->addChild(filled("outer", 0, 0, 200, 200));
    auto inner = outer->addChild(filled("inner", 50, 50, 50, 50));
    auto other = stage->addChild(filled("other", 300, 0, 50, 50));
    const std::initializer_list<std::string> types = {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT, MouseEvent::ROLL_OVER,
                                                      MouseEvent::ROLL_OUT};
    record(outer, types);
    record(inner, types);
    record(other, types);
    StageInput& input = stage->input();

    input.pointerMove({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"outer mouseOver", "outer rollOver"}));
    log.clear();
    // Entering a child counts as leaving the parent for mouseOut, but not for rollOut, since the
    // pointer is still within the parent's tree. The mouseOver also bubbles to outer, while
    // rollOver goes to inner alone.
    input.pointerMove({60, 60});
    EXPECT_EQ(log, (std::vector<std::string>{"outer mouseOut", "inner mouseOver", "outer mouseOver from inner", "inner rollOver"}));
    log.clear();
    input.pointerMove({65, 65});
    EXPECT_TRUE(log.empty());
    // Leaving both nested objects at once rolls out of the inner one first, then the outer, and
    // everything left is told before anything entered.
    input.pointerMove({310, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"inner mouseOut", "outer mouseOut from inner", "inner rollOut", "outer rollOut",
                                             "other mouseOver", "other rollOver"}));
    log.clear();
    // Leaving the stage ends the hover like a move off the object, so a later move starts from no
    // hovered object.
    input.pointerLeave();
    EXPECT_EQ(log, (std::vector<std::string>{"other mouseOut", "other rollOut"}));
    EXPECT_EQ(input.hovered(), nullptr);
}

TEST_F(StageInputTest, TheHandCursorShowsInsideAnObjectInButtonMode) {
    auto button = stage->addChild(std::make_shared<Sprite>());
    // The pointer is over the part, not the button, which draws nothing. The cursor therefore has
    // to be decided by looking up through the parents.
    button->addChild(filled("part", 0, 0, 50, 50));
    button->setButtonMode(true);
    stage->input().pointerMove({10, 10});
    EXPECT_TRUE(stage->input().showsHandCursor());
    // The change shows without another pointer move, so the answer is not fixed at the moment of
    // the last one.
    button->setUseHandCursor(false);
    EXPECT_FALSE(stage->input().showsHandCursor());
    button->setUseHandCursor(true);
    stage->input().pointerMove({100, 100});
    EXPECT_FALSE(stage->input().showsHandCursor());
}

TEST_F(StageInputTest, SyntheticPointerEventsTravelLikeRealOnes) {
    auto panel = stage->addChild(std::make_shared<Sprite>());
    panel->setName("panel");
    auto button = panel->addChild(filled("button", 0, 0, 50, 50));
    record(panel, {MouseEvent::MOUSE_UP});
    record(button, {MouseEvent::MOUSE_UP});
    MouseEvent event(MouseEvent::MOUSE_UP);
    // Dispatched straight on the button, with no pointer call and no position, the event still
    // bubbles to the panel.
    button->dispatchEvent(event);
    EXPECT_EQ(log, (std::vector<std::string>{"button mouseUp", "panel mouseUp from button"}));
    EXPECT_TRUE(button->hasEventListener(MouseEvent::MOUSE_UP));
    // Only the types actually listened for are reported, not pointer events in general.
    EXPECT_FALSE(button->hasEventListener(MouseEvent::MOUSE_OVER));
}

TEST_F(StageInputTest, KeysGoToTheStageAndLeavingTheStageIsAnnounced) {
    std::vector<std::uint32_t> codes;
    stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& event) { codes.push_back(static_cast<KeyboardEvent&>(event).keyCode); });
    bool left = false;
    stage->addEventListener(Stage::MOUSE_LEAVE, [&](Event&) { left = true; });
    stage->input().keyDown(KeyboardEvent::ENTER);
    stage->input().keyUp(KeyboardEvent::ENTER);
    // Letter keys go by the code of the capital letter, here 67. The key releases leave no trace
    // in codes because only key presses are listened for.
    stage->input().keyDown('C');
    // The leave is announced even though no pointer was ever moved over the stage.
    stage->input().pointerLeave();
    EXPECT_EQ(codes, (std::vector<std::uint32_t>{13, 67}));
    EXPECT_TRUE(left);
}

TEST_F(StageInputTest, GesturesReachTheObjectUnderTheirCentreAndBubble) {
    auto scene = stage->addChild(std::make_shared<Sprite>());
    scene->setName("scene");
    scene->addChild(filled("picture", 0, 0, 100, 100));
    std::vector<std::string> seen;
    scene->addEventListener(TransformGestureEvent::GESTURE_ZOOM, [&](Event& event) {
        auto& gesture = static_cast<TransformGestureEvent&>(event);
        seen.push_back(gesture.phase + " " + std::to_string(gesture.scaleX));
    });
    scene->addEventListener(TransformGestureEvent::GESTURE_PAN, [&](Event& event) {
        auto& gesture = static_cast<TransformGestureEvent&>(event);
        seen.push_back(gesture.phase + " pan " + std::to_string(int(gesture.offsetX)));
    });
    stage->input().gestureZoom({50, 50}, TransformGestureEvent::PHASE_BEGIN, 1.5, 1.5);
    stage->input().gesturePan({50, 50}, TransformGestureEvent::PHASE_UPDATE, 7, 0);
    // The picture ends at x 100, so a centre at 250 finds the stage. Events don't travel down to
    // the scene, and seen stays at two entries.
    stage->input().gestureZoom({250, 50}, TransformGestureEvent::PHASE_END, 1, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"begin 1.500000", "update pan 7"}));
}

}  // namespace
}  // namespace runtime
