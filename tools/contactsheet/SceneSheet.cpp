/*
 * Builds an annotated picture of a movie's scene: its root, with outlines over it and name labels
 * on top. Each direct child of the root is visited once. Hot spots get an outline that copies
 * their transform, other named objects get their bounding box, and decorations are skipped. One
 * LabelPlacer serves the whole sheet, so each label can avoid those placed earlier.
 */
#include "SceneSheet.h"

#include <vector>

#include "Label.h"
#include "runtime/display/Shape.h"
#include "runtime/movie/HotSpotClip.h"

namespace contactsheet {

namespace {

constexpr std::uint32_t HOT_SPOT_COLOR = 0xE0202A;
constexpr std::uint32_t OBJECT_COLOR = 0xF2C230;
constexpr std::uint32_t OBJECT_PLATE = 0x1F3B73;

// True when "instance" is directly followed by a digit anywhere in the name: "instance12" counts
// and "instanceDoor" does not. The search goes on after a miss, so "instance_instance3" counts
// too.
bool isDecoration(const std::string& name) {
    for (std::size_t at = name.find("instance"); at != std::string::npos; at = name.find("instance", at + 1)) {
        if (at + 8 < name.size() && std::isdigit(static_cast<unsigned char>(name[at + 8]))) return true;
    }
    return false;
}

// Labels that would cover earlier ones move down until they are free.
class LabelPlacer {
public:
    void place(runtime::Sprite& overlay, const std::shared_ptr<runtime::Sprite>& label, double x, double y) {
        runtime::Rectangle wanted{x, y, label->width(), label->height()};
        // Each step moves the label down by its own height: one 16 high and blocked at y 100 tries
        // 116 next. After 12 steps it is placed even if it still overlaps, so the loop always
        // ends.
        for (int tries = 0; tries < 12 && overlapsPlaced(wanted); ++tries) wanted.y += wanted.height;
        label->setX(wanted.x);
        label->setY(wanted.y);
        // Stores the final place, not the one asked for, as later labels must avoid where this one
        // really is.
        placed_.push_back(wanted);
        overlay.addChild(label);
    }

private:
    bool overlapsPlaced(const runtime::Rectangle& wanted) const {
        for (const auto& earlier : placed_) {
            if (!earlier.intersected(wanted).isEmpty()) return true;
        }
        return false;
    }
    std::vector<runtime::Rectangle> placed_;
};

}  // namespace

std::shared_ptr<runtime::Sprite> makeSceneSheet(const runtime::Movie& movie) {
    auto sheet = std::make_shared<runtime::Sprite>();
    // The order of these three layers keeps every label above every outline.
    auto root = sheet->addChild(movie.createRoot());
    auto outlines = sheet->addChild(std::make_shared<runtime::Sprite>());
    auto labels = sheet->addChild(std::make_shared<runtime::Sprite>());
    LabelPlacer placer;
    for (int index = 0; index < root->numChildren(); ++index) {
        auto child = root->getChildAt(index);
        const std::string hidden = child->visible() ? "" : " (hidden)";
        if (child->className() == runtime::HotSpotClip::CLASS_NAME) {
            // Drawn in the hot spot's own space, so that it turns as the hot spot does.
            auto outline = outlines->addChild(std::make_shared<runtime::Shape>());
            const runtime::Rectangle area = child->contentBounds();
            outline->graphics().lineStyle(2, HOT_SPOT_COLOR);
            outline->graphics().drawRect(area.x, area.y, area.width, area.height);
            outline->setX(child->x());
            outline->setY(child->y());
            outline->setRotation(child->rotation());
            outline->setScaleX(child->scaleX());
            outline->setScaleY(child->scaleY());
            placer.place(*labels, makeLabel(child->name() + hidden, HOT_SPOT_COLOR), child->x() + 3, child->y() + 3);
        } else if (!isDecoration(child->name())) {
            // Already in the root's coordinates with rotation and scale included, so this outline
            // needs no transform of its own.
            const runtime::Rectangle bounds = child->getBounds(root.get());
            auto outline = outlines->addChild(std::make_shared<runtime::Shape>());
            outline->graphics().lineStyle(1, OBJECT_COLOR);
            outline->graphics().drawRect(bounds.x, bounds.y, bounds.width, bounds.height);
            auto label = makeLabel(child->name() + " : " + child->className() + hidden, OBJECT_PLATE);
            // At the bottom left, whereas hot spot labels start at the top left, so the two kinds
            // collide less often.
            placer.place(*labels, label, bounds.x + 3, bounds.bottom() - label->height() - 3);
        }
    }
    return sheet;
}

}  // namespace contactsheet
