// The game itself, started headless on its own content and settings (the embedded assets, the settings
// table with its scene scripts), on the tablet or the phone flavour, with the sounds it starts recorded.
//
// Play it as a player does, through the stage's pointer input (tap, tapSlot, tapDialog, tapBack) on the
// virtual clock. Only the set-up of a test reaches past the taps: enter() makes the scene stack that a
// walk would have made, give() puts an item into the inventory without a sound.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/game/FixtureGame.h"
#include "support/game/RecordingSoundPlayer.h"
#include "zorvi/gameplay/GameSettings.h"

namespace runtime {
class MovieClip;
}
namespace zorvi::model {
class HotSpot;
class Scene;
class SceneObject;
}  // namespace zorvi::model

namespace game::testing {

class RealGame {
public:
    // Long enough for every effect sound of the game to end (the longest lasts 2.6 s).
    static constexpr double SOUNDS_MS = 3000;

    explicit RealGame(const std::string& platform = zorvi::gameplay::GameSettings::PLATFORM_TABLET);
    ~RealGame();
    RealGame(const RealGame&) = delete;
    RealGame& operator=(const RealGame&) = delete;

    zorvi::fixture::FixtureGame& fixture() { return *fixture_; }
    zorvi::model::Game& game() const { return *fixture_->game(); }

    // A new game, without its intro: the cell, with the hero's fist in hand.
    void startNewGame();
    // Saves now and waits for the disk; the next run of the program then continues from the save.
    void save() { fixture_->save(); }
    void restartAndContinue();

    // The sounds started since the last call, in order.
    std::vector<std::string> takeSounds();

    // Set-up: the scene stack made at once and without fades, the location first, then its close-ups.
    void enter(const std::vector<std::string>& scenes);
    // Set-up: the item in the inventory, without the pick-up sound.
    void give(const std::string& item);

    void tap(const std::string& child) { fixture_->tapChild(child); }
    // The item's slot touched as a player does: on the phone the panel opened first and closed after.
    void tapSlot(const std::string& item);
    void tapDialog() { fixture_->tapDialog(); }
    void tapBack() { fixture_->tapBackButton(); }
    // Taps a child at its centre by pressing and releasing the stage there, also when something else
    // would take the touch (or nothing would): for touches that must come to nothing.
    void tapAtCentreOf(const std::string& child);
    // Whether a touch at the current scene's child would reach it.
    bool reaches(const std::string& child) const;
    void advance(double ms) { fixture_->advance(ms); }
    void finishTransition() { fixture_->finishTransition(); }
    void finishSounds() { advance(SOUNDS_MS); }

    std::string currentScene() const;
    // The line on screen; empty when no dialogue is shown.
    std::string shownLine() const;
    bool holds(const std::string& item) const;
    std::string selectedItem() const;

    zorvi::model::Scene& scene(const std::string& name) const;
    zorvi::model::SceneObject& object(const std::string& scene, const std::string& name) const;
    zorvi::model::HotSpot& hotSpot(const std::string& scene, const std::string& name) const;
    // The picture of the scene's object, a clip with numbered frames.
    runtime::MovieClip& clip(const std::string& scene, const std::string& object) const;

private:
    std::unique_ptr<zorvi::fixture::FixtureGame> fixture_;
    std::unique_ptr<zorvi::fixture::RecordingSoundPlayer> sounds_;
};

}  // namespace game::testing
