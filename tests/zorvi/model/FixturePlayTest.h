// The base of the tests that play the fixture game: a new game started on a flavour, items held, and a
// record of what the player notices from then on.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/game/FixtureGame.h"
#include "zorvi/gameplay/GameSettings.h"
#include "zorvi/model/PlayRecord.h"

namespace zorvi::model {

// How a test's game starts.
struct FixtureStart {
    std::string platform = gameplay::GameSettings::PLATFORM_TABLET;
    // Changes the settings before the start.
    std::function<void(gameplay::GameSettings&)> configure = nullptr;
    // Added silently once the game runs; a name twice for a quantity of two.
    std::vector<std::string> held = {};
    bool withHovers = false;
};

class FixturePlayTest : public ::testing::Test {
public:
    using Lines = std::vector<std::string>;
    // Longer than any transition, fade or sound of the fixture, shorter than its autosave period.
    static constexpr double SETTLE_MS = 5000;

    using Start = FixtureStart;

    // A new game as asked, the clock run until it is still, and the record started.
    void start(const Start& how = {}) {
        fixture = std::make_unique<fixture::FixtureGame>(how.platform);
        prepare();
        if (how.configure) how.configure(fixture->settings());
        fixture->startNewGame();
        for (const std::string& name : how.held) fixture->game()->inventory()->addItem(name, true);
        fixture->advance(SETTLE_MS);
        beforeRecording();
        record = std::make_unique<PlayRecord>(*fixture, how.withHovers);
    }

    // The record, then the game and its host go.
    void stop() {
        record.reset();
        beforeStopping();
        fixture.reset();
    }

    std::unique_ptr<fixture::FixtureGame> fixture;
    std::unique_ptr<PlayRecord> record;

protected:
    // The fixture is made and its catalogue loaded; the game is not yet started.
    virtual void prepare() {}
    // The game runs and holds its items; nothing is recorded yet.
    virtual void beforeRecording() {}
    virtual void beforeStopping() {}
};

}  // namespace zorvi::model
