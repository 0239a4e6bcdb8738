/*
 * Sends a running game random touches drawn from one seeded generator. In each round aim() rolls a
 * kind by weight and turns it into a screen point, then touch() counts the kind, hands the point
 * to the player and lets a random time pass. When the thing aimed at does not exist or lies off
 * the stage, the point comes from anywhere() instead, so the round still makes its touch. The
 * choices all draw from random_, so an added, dropped or reordered draw changes the touches after
 * it for the same seed.
 */
#include "play/Monkey.h"

#include "play/Player.h"
#include "play/Program.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Stage.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/view/base/InGameMenuView.h"
#include "zorvi/view/base/ItemView.h"
#include "zorvi/view/mobile/InventoryMobileView.h"

namespace play {

namespace {

using DisplayObjectPtr = std::shared_ptr<runtime::DisplayObject>;

// The aims and how often each is taken, out of their sum.
struct Kind {
    // aim() compares this text to choose its branch, and touchesByKind() reports by it; a kind
    // that no branch matches ends up at the icons.
    const char* name;
    int weight;
};
// The weights add up to 16, so a roll of 0 to 2 is a scene point, 3 to 7 a named child, 8 to 10 a
// slot, 11 to 13 the dialogue, 14 the back button and 15 an icon.
constexpr Kind KINDS[] = {{"scene point", 3}, {"named child", 5}, {"slot", 3}, {"dialogue", 3}, {"back button", 1}, {"icon", 1}};

// The pause after a touch, beyond the player's own: up to this long.
constexpr int LONGEST_PAUSE_MS = 600;

}  // namespace

Monkey::Monkey(Player& player, unsigned seed) : player_(player), random_(seed) {}

// An empty range draws nothing and leaves index alone, since a distribution from 0 to -1 is
// undefined.
bool Monkey::pick(int count, int& index) {
    if (count <= 0) return false;
    index = std::uniform_int_distribution<int>(0, count - 1)(random_);
    return true;
}

runtime::Point Monkey::anywhere() {
    const runtime::Stage& stage = player_.stage();
    return {std::uniform_real_distribution<double>(0, stage.stageWidth())(random_),
            std::uniform_real_distribution<double>(0, stage.stageHeight())(random_)};
}

runtime::Point Monkey::inside(const runtime::DisplayObject& target) {
    const runtime::Stage& stage = player_.stage();
    const runtime::Rectangle screen{0, 0, static_cast<double>(stage.stageWidth()), static_cast<double>(stage.stageHeight())};
    // Clipping keeps the draw on the stage: bounds from x -20 to 60 give an x from 0 to 60.
    const runtime::Rectangle bounds = target.getBounds(&player_.stage()).intersected(screen);
    if (bounds.isEmpty()) return anywhere();
    return {std::uniform_real_distribution<double>(bounds.x, bounds.right())(random_),
            std::uniform_real_distribution<double>(bounds.y, bounds.bottom())(random_)};
}

runtime::Point Monkey::aim(std::string& kind) {
    int total = 0;
    for (const Kind& each : KINDS) total += each.weight;
    int roll = std::uniform_int_distribution<int>(0, total - 1)(random_);
    kind = KINDS[0].name;
    for (const Kind& each : KINDS) {
        if (roll < each.weight) {
            kind = each.name;
            break;
        }
        roll -= each.weight;
    }
    const auto game = player_.game();
    std::string why;
    int index = 0;
    if (!game || !game->sceneNavigator() || kind == std::string("scene point")) return anywhere();
    if (kind == std::string("named child")) {
        const auto scene = game->sceneNavigator()->currentScene();
        if (!scene) return anywhere();
        // One draw covers both lists: with 4 objects and 3 hot spots, index 5 is hot spot 1.
        const int objects = scene->objects()->length();
        if (!pick(objects + scene->hotSpots()->length(), index)) return anywhere();
        const DisplayObjectPtr view =
            index < objects ? DisplayObjectPtr(std::static_pointer_cast<zorvi::model::SceneObject>(scene->objects()->objectAt(index))->view())
                            : DisplayObjectPtr(std::static_pointer_cast<zorvi::model::HotSpot>(scene->hotSpots()->objectAt(index - objects))->view());
        return view ? inside(*view) : anywhere();
    }
    if (kind == std::string("slot")) {
        auto phone = std::dynamic_pointer_cast<zorvi::view::mobile::InventoryMobileView>(game->inventory()->view());
        // For another kind of inventory view the cast gives null, and the held items are aimed at
        // directly.
        if (phone && !phone->isOpen()) return inside(*phone->iconContainer());
        const auto& items = *game->inventory()->items();
        if (!pick(items.length(), index)) return anywhere();
        const auto view = std::static_pointer_cast<zorvi::model::Item>(items.objectAt(index))->view();
        return view ? inside(*view) : anywhere();
    }
    if (kind == std::string("dialogue")) {
        // The first finder that gives something wins, so an open dialogue goes before a question's
        // buttons.
        for (const auto& finder : {player_.dialogue(), player_.questionButton("buttonOK"), player_.questionButton("buttonYes"),
                                   player_.questionButton("buttonNo"), player_.shownOfClass("ExitButton")}) {
            if (const DisplayObjectPtr target = finder(why)) return inside(*target);
        }
        return anywhere();
    }
    if (kind == std::string("back button")) {
        const DisplayObjectPtr back = player_.backButton()(why);
        return back ? inside(*back) : anywhere();
    }
    const char* icons[] = {zorvi::view::base::InGameMenuView::HINTS_ICON.c_str(), zorvi::view::base::InGameMenuView::MORE_GAMES_ICON.c_str()};
    const DisplayObjectPtr icon = player_.icon(icons[std::uniform_int_distribution<int>(0, 1)(random_)])(why);
    return icon ? inside(*icon) : anywhere();
}

void Monkey::touch(int count) {
    player_.meter().setLine(0);
    for (int touch = 1; touch <= count; ++touch) {
        std::string kind;
        const runtime::Point at = aim(kind);
        // Counted before the touch, so one that throws is in the tally too.
        ++byKind_[kind];
        try {
            player_.touchAt(at);
            // touchAt() has already let the player's own pause pass, so with its default of 100 ms
            // the gap is 100 to 700 ms.
            player_.advance(std::uniform_int_distribution<int>(0, LONGEST_PAUSE_MS)(random_));
        } catch (const PlayError& error) {
            throw PlayError("monkey touch " + std::to_string(touch) + " (" + kind + " at " + std::to_string(static_cast<int>(at.x)) +
                            ", " + std::to_string(static_cast<int>(at.y)) + "): " + error.what() + " (" + player_.describeState() + ")");
        }
        // The end of the game ends the touches: nothing is left to touch but the ending screen.
        if (player_.program().endingScreen()) return;
    }
}

}  // namespace play
