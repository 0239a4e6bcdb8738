// The base of the focus-navigation tests: the fixture game on the television flavour, played with the
// remote control's keys through the stage, and a record of the pointer events that reach the scene's and
// the inventory's views ("over pen", "out pen", "up drawer"), as the marks relay them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Point.h"
#include "support/game/FixtureGame.h"
#include "zorvi/gameplay/KeyboardHighlights.h"

namespace zorvi::gameplay {

class RemoteControlPlay : public ::testing::Test {
public:
    using Names = std::vector<std::string>;
    static constexpr std::uint32_t LEFT = KeyboardHighlights::KEY_LEFT;
    static constexpr std::uint32_t UP = KeyboardHighlights::KEY_UP;
    static constexpr std::uint32_t RIGHT = KeyboardHighlights::KEY_RIGHT;
    static constexpr std::uint32_t DOWN = KeyboardHighlights::KEY_DOWN;
    static constexpr std::uint32_t ENTER = KeyboardHighlights::KEY_ENTER;
    static constexpr std::uint32_t SPACE = KeyboardHighlights::KEY_SAVE;
    static constexpr std::uint32_t C = KeyboardHighlights::KEY_DELETE_SAVE;
    // Longer than any move of the cursor, fade, transition or sound of the fixture.
    static constexpr double SETTLE_MS = 2000;

    // A new television game on the fixture content, the settings changed first, the items held, and
    // the clock run until it is still.
    void start(const std::function<void(GameSettings&)>& configure = {}, const Names& held = {});

    // A key pressed and released on the stage, the clock not moved.
    void press(std::uint32_t keyCode);
    // The key pressed, and the clock run until the cursor rests.
    void pressAndSettle(std::uint32_t keyCode);
    void settle() { fixture->advance(SETTLE_MS); }

    KeyboardHighlights& hub() const;
    model::Game& game() const { return *fixture->game(); }
    // The names of the current scene marks, in their order.
    Names sceneMarks() const;
    Names inventoryMarks() const;
    // The cursor's centre in the highlights layer.
    runtime::Point cursorCentre() const;
    // The centre of a scene mark, or of an inventory mark as it shows, scroll included.
    runtime::Point sceneMarkCentre(const std::string& name) const;
    runtime::Point inventoryMarkCentre(int index) const;
    // The shown thing's centre on the stage.
    runtime::Point centreOnStage(const runtime::DisplayObject& shown) const { return fixture->centreOf(shown); }

    // Arrows, each with the clock run until the cursor rests, as a player steers towards what the marks
    // show: the scene's mark of that name (the back button's by its name too), or the held item's slot
    // in the column. A failure of the test when the cursor gets stuck on the way.
    void focusOn(const std::string& mark);
    void focusOnSlot(const std::string& item);

    // The pointer events recorded since the last call, and the record emptied.
    Names takePointerEvents();

    std::unique_ptr<fixture::FixtureGame> fixture;

private:
    std::vector<std::pair<std::shared_ptr<runtime::DisplayObject>, runtime::ListenerHandle>> listening_;
    Names pointerEvents_;

protected:
    void TearDown() override;
};

}  // namespace zorvi::gameplay
