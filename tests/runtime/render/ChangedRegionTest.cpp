// A frame repainted only where it changed holds exactly the pixels of a whole repaint of the same state.
//
// Every case runs on two trees built alike and changed alike: one renderer repaints what changed, the
// other repaints whole; after every frame the two must match pixel for pixel.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/movie/MovieFixtures.h"
#include "runtime/render/Renderer.h"
#include "runtime/time/Tween.h"
#include "runtime/time/VirtualTime.h"

namespace runtime {
namespace {

constexpr int WIDTH = 160;
constexpr int HEIGHT = 120;
constexpr double FRAME_MS = 1000.0 / 30;

const char* const LINES[] = {"Cell", "Cell door", "A plate of mystery stew", "Ok", "The lair's door is locked from outside"};

// One tree of the pair: every object it ever held, by the order of making, so that a change names the same
// object in both.
struct Tree {
    StagePtr stage = std::make_shared<Stage>(WIDTH, HEIGHT);
    std::vector<DisplayObjectPtr> objects;
    std::vector<std::shared_ptr<DisplayObjectContainer>> containers{stage};
    std::vector<BitmapDataPtr> bitmaps;

    template <typename T>
    std::shared_ptr<T> keep(std::shared_ptr<T> object) {
        objects.push_back(object);
        if (auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(object)) containers.push_back(container);
        return object;
    }
};

// Everything a frame may show: rectangles at any alpha, an opaque cover, a circle with a hairline, opaque
// and see-through bitmaps, text, vector art with a gradient, a clip path, a mask and text, and a container.
DisplayObjectPtr make(Tree& tree, int kind, std::uint32_t seed, const Movie& art) {
    const std::uint32_t color = (seed * 2654435761u) & 0xFFFFFF;
    switch (kind % 8) {
    case 0: {
        auto sprite = tree.keep(std::make_shared<Sprite>());
        sprite->graphics().beginFill(color, (seed % 3 + 1) / 3.0);
        sprite->graphics().drawRect(0, 0, 20 + seed % 30, 15 + seed % 20);
        return sprite;
    }
    case 1: {
        auto cover = tree.keep(std::make_shared<Shape>());
        cover->graphics().beginFill(color);
        cover->graphics().drawRect(0.5, 0, 40, 30);
        return cover;
    }
    case 2: {
        auto shape = tree.keep(std::make_shared<Shape>());
        shape->graphics().lineStyle(0, 0x202020);
        shape->graphics().beginFill(color, 0.8);
        shape->graphics().drawCircle(15, 15, 6 + seed % 10);
        return shape;
    }
    case 3:
    case 4: {
        const bool seeThrough = kind % 8 == 4;
        auto pixels = std::make_shared<BitmapData>(24, 18, seeThrough, seeThrough ? 0x80336699u : 0xFF000000u | color);
        pixels->fillRect({4, 4, 8, 6}, 0xFFFFFFFFu);
        tree.bitmaps.push_back(pixels);
        return tree.keep(std::make_shared<Bitmap>(pixels, seed % 2 == 0));
    }
    case 5: {
        auto text = tree.keep(std::make_shared<TextField>());
        text->setDefaultTextFormat({.size = 11 + double(seed % 6), .color = color});
        text->setAutoSize(TextFieldAutoSize::Left);
        text->setText(LINES[seed % std::size(LINES)]);
        return text;
    }
    case 6:
        return tree.keep(art.instantiate("Badge"));
    default: {
        auto group = tree.keep(std::make_shared<Sprite>());
        group->addChild(make(tree, 0, seed + 1, art));
        auto inner = group->addChild(make(tree, 2, seed + 2, art));
        inner->setX(10);
        inner->setY(8);
        return group;
    }
    }
}

// The two trees, their renderers and the clock that moves their tweens.
class TwinFrames {
public:
    explicit TwinFrames(std::function<void(Tree&)> build) {
        build(partial_);
        build(whole_);
        frame();
    }

    // Applies the change to both trees, lets a frame pass and draws it in both ways; whether the two
    // frames match.
    ::testing::AssertionResult step(const std::function<void(Tree&)>& change) {
        change(partial_);
        change(whole_);
        return frame();
    }

    Tree& partialTree() { return partial_; }
    const Renderer& partial() const { return partialRenderer_; }
    std::uint64_t drawn() const { return partialRenderer_.frameCount(); }
    std::uint64_t drawnInPart() const { return drawnInPart_; }

private:
    ::testing::AssertionResult frame() {
        time_.advance(FRAME_MS);
        const std::uint32_t* shown = partialRenderer_.pixels();
        const std::vector<std::uint32_t> before = shown != nullptr ? std::vector<std::uint32_t>(shown, shown + WIDTH * HEIGHT)
                                                                   : std::vector<std::uint32_t>();
        if (partialRenderer_.render(*partial_.stage)) {
            wholeRenderer_.redraw(*whole_.stage);
            if (partialRenderer_.lastChange().area() < WIDTH * HEIGHT) ++drawnInPart_;
        }
        // The rest of the kept frame stays as it was.
        for (int at = 0; at < int(before.size()); ++at) {
            const PixelBox pixel{at % WIDTH, at / WIDTH, at % WIDTH + 1, at / WIDTH + 1};
            if (before[std::size_t(at)] != partialRenderer_.pixels()[at] && !partialRenderer_.lastChange().intersects(pixel)) {
                return ::testing::AssertionFailure() << "pixel " << pixel.left << ", " << pixel.top << " changed outside the repainted region";
            }
        }
        return same();
    }

    ::testing::AssertionResult same() const {
        const std::uint32_t* got = partialRenderer_.pixels();
        const std::uint32_t* want = wholeRenderer_.pixels();
        if (got == nullptr || want == nullptr) return ::testing::AssertionFailure() << "no frame";
        for (int at = 0; at < WIDTH * HEIGHT; ++at) {
            if (got[at] != want[at]) {
                return ::testing::AssertionFailure() << "pixel " << at % WIDTH << ", " << at / WIDTH << ": " << std::hex << got[at]
                                                     << " instead of " << want[at];
            }
        }
        return ::testing::AssertionSuccess();
    }

    VirtualTime time_;
    Tree partial_;
    Tree whole_;
    Renderer partialRenderer_;
    Renderer wholeRenderer_;
    std::uint64_t drawnInPart_ = 0;
};

class ChangedRegionTest : public ::testing::Test {
protected:
    Movie art = fixtures::movie("Badge.svg");
};

TEST_F(ChangedRegionTest, RandomChangesRepaintedWhereTheyHappenedLookAsRepaintedWhole) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % std::max<std::size_t>(count, 1)); };
        TwinFrames twins([&](Tree& tree) {
            // An opaque backdrop over the whole frame, until it moves or goes.
            auto backdrop = std::make_shared<BitmapData>(WIDTH, HEIGHT, false, 0xFF405060u);
            backdrop->fillRect({40, 30, 50, 40}, 0xFFA0B0C0u);
            tree.bitmaps.push_back(backdrop);
            tree.stage->addChild(tree.keep(std::make_shared<Bitmap>(backdrop)));
            for (int kind = 0; kind < 16; ++kind) {
                auto object = tree.stage->addChild(make(tree, kind, static_cast<std::uint32_t>(kind) * 7 + seed, art));
                object->setX(kind * 9.5);
                object->setY((kind * 37) % 100);
                if (kind == 6) {
                    object->setScaleX(0.4);
                    object->setScaleY(0.4);
                }
            }
        });
        std::ostringstream done;
        for (int stepNumber = 0; stepNumber < 250; ++stepNumber) {
            // A change named by numbers, made the same in both trees. Only leaves turn, and scales are the
            // same along both axes, so that vector art never turns: librsvg aborts on some masks turned by
            // more than about 30 degrees.
            const int what = static_cast<int>(random() % 14);
            const std::size_t which = pick(twins.partialTree().objects.size());
            const std::size_t where = pick(twins.partialTree().containers.size());
            const std::uint32_t value = random();
            done << what << ":" << which << " ";
            auto change = [&](Tree& tree) {
                DisplayObject& object = *tree.objects[which];
                const bool turnable = object.childList() == nullptr;
                switch (what) {
                case 0:
                    object.setX(object.x() + double(int(value % 41) - 20) * 0.75);
                    object.setY(object.y() + double(int(value % 23) - 11) * 1.25);
                    break;
                case 1:
                    object.setAlpha(double(value % 3) / 2);
                    break;
                case 2:
                    object.setVisible(!object.visible());
                    break;
                case 3:
                    object.setBlendMode(static_cast<BlendMode>(value % 3));
                    break;
                case 4:
                    // Mid-way through a turn and a scaling for several frames.
                    if (turnable) {
                        Tween::to(tree.objects[which], 0.2,
                                  {{"rotation", double(value % 90)}, {"scaleX", 0.5 + (value % 5) / 4.0}, {"scaleY", 0.5 + (value % 5) / 4.0}});
                    } else {
                        Tween::to(tree.objects[which], 0.2, {{"scaleX", 0.5 + (value % 5) / 4.0}, {"scaleY", 0.5 + (value % 5) / 4.0}});
                    }
                    break;
                case 5:
                    if (auto* text = dynamic_cast<TextField*>(&object)) text->setText(LINES[value % std::size(LINES)]);
                    break;
                case 6:
                    if (!tree.bitmaps.empty()) tree.bitmaps[value % tree.bitmaps.size()]->fillRect({double(value % 20), 2, 3, 9}, 0xFF000000u | value);
                    break;
                case 7:
                    if (auto* sprite = dynamic_cast<Sprite*>(&object)) {
                        sprite->graphics().clear();
                        sprite->graphics().beginFill(value & 0xFFFFFF, 0.6);
                        sprite->graphics().drawRoundRect(0, 0, 10 + value % 40, 12 + value % 25, 8);
                    }
                    break;
                case 8:
                case 9: {
                    auto container = tree.containers[where];
                    if (container.get() == &object || container->contains(tree.objects[which].get())) break;
                    if (auto* mine = dynamic_cast<DisplayObjectContainer*>(&object); mine != nullptr && mine->contains(container.get())) break;
                    container->addChildAt(tree.objects[which], static_cast<int>(value % (container->numChildren() + 1)));
                    break;
                }
                case 10:
                    if (object.parent() != nullptr) object.parent()->removeChild(tree.objects[which]);
                    break;
                case 11: {
                    auto added = tree.containers[where]->addChild(make(tree, static_cast<int>(value % 8), value, art));
                    added->setX(double(value % WIDTH) - 10);
                    added->setY(double(value % HEIGHT) - 10.5);
                    break;
                }
                case 12:
                    if (object.parent() != nullptr) object.parent()->setChildIndex(tree.objects[which], static_cast<int>(value % object.parent()->numChildren()));
                    break;
                default:
                    if (turnable) object.setRotation(double(value % 60) - 30);
                    object.setScaleX(0.6 + (value % 4) * 0.3);
                    object.setScaleY(0.6 + (value % 4) * 0.3);
                    break;
                }
            };
            ASSERT_TRUE(twins.step(change)) << "after " << done.str();
            // Now and then nothing changes: tweens go on, and pictures that stood in settle.
            if (value % 4 == 0) {
                ASSERT_TRUE(twins.step([](Tree&) {})) << "after " << done.str() << "and a frame";
            }
        }
        // Most frames were repainted in part, or the test tells little.
        EXPECT_GT(twins.drawnInPart() * 2, twins.drawn());
    }
}

DisplayObjectContainer& containerOf(const DisplayObjectPtr& object) { return dynamic_cast<DisplayObjectContainer&>(*object); }

// The easy mistakes, each in a scene of a backdrop, a container holding a square and a line of text, and a
// cover over the top left corner.
TEST_F(ChangedRegionTest, TheChangesEasyToGetWrongAreRepaintedWhereTheyWereAndWhereTheyAre) {
    enum { BACKDROP, CONTAINER, SQUARE, LINE, COVER };
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        // Where pixels must change.
        PixelBox changing;
    };
    const Case cases[] = {
        {"an object moved out of its old place", [](Tree& tree) { tree.objects[SQUARE]->setX(90); }, {60, 40, 70, 50}},
        {"a child removed", [](Tree& tree) { containerOf(tree.objects[CONTAINER]).removeChild(tree.objects[SQUARE]); }, {60, 40, 70, 50}},
        {"a parent's transform changed", [](Tree& tree) { tree.objects[CONTAINER]->setScaleX(0.5); }, {60, 40, 70, 50}},
        {"a parent's alpha changed", [](Tree& tree) { tree.objects[CONTAINER]->setAlpha(0.5); }, {60, 40, 70, 50}},
        {"a parent hidden", [](Tree& tree) { tree.objects[CONTAINER]->setVisible(false); }, {60, 40, 70, 50}},
        {"text that grows", [](Tree& tree) { dynamic_cast<TextField&>(*tree.objects[LINE]).setText("A plate of mystery stew, cold"); },
         {90, 45, 160, 62}},
        {"a child brought to the front", [](Tree& tree) { containerOf(tree.objects[CONTAINER]).setChildIndex(tree.objects[SQUARE], 1); },
         {31, 46, 60, 56}},
        {"the cover moved off what it hid", [](Tree& tree) { tree.objects[COVER]->setY(70); }, {5, 5, 25, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwinFrames twins([&](Tree& tree) {
            auto backdrop = tree.stage->addChild(make(tree, 0, 2, art));
            backdrop->setScaleX(8);
            backdrop->setScaleY(8);
            auto container = tree.stage->addChild(tree.keep(std::make_shared<Sprite>()));
            container->setX(30.25);
            container->setY(20.5);
            container->addChild(make(tree, 1, 5, art))->setY(5);
            container->addChild(make(tree, 5, 0, art))->setY(25);
            auto cover = tree.stage->addChild(make(tree, 1, 9, art));
            cover->setX(2);
            cover->setY(2);
        });
        std::vector<std::uint32_t> before;
        for (int y = c.changing.top; y < c.changing.bottom; ++y) {
            for (int x = c.changing.left; x < c.changing.right; ++x) before.push_back(twins.partial().pixel(x, y));
        }
        ASSERT_TRUE(twins.step(c.change));
        EXPECT_LT(twins.partial().lastChange().area(), WIDTH * HEIGHT);
        int changed = 0;
        for (int y = c.changing.top, at = 0; y < c.changing.bottom; ++y) {
            for (int x = c.changing.left; x < c.changing.right; ++x) changed += twins.partial().pixel(x, y) != before[std::size_t(at++)];
        }
        EXPECT_GT(changed, 0);
    }
}

}  // namespace
}  // namespace runtime
