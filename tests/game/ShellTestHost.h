// A headless screen for the shell's tests: a 1280 x 800 phone-shaped stage with the screen metrics set as
// the program sets them, and, on request, the asset catalogue loaded from the program's own table.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "game/EmbeddedAssets.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Rectangle.h"
#include "runtime/host/HeadlessHost.h"
#include "zorvi/gameplay/AssetManager.h"
#include "zorvi/util/Screen.h"

namespace game::testing {

class ShellTestHost {
public:
    static constexpr int WIDTH = 1280;
    static constexpr int HEIGHT = 800;

    explicit ShellTestHost(int width = WIDTH, int height = HEIGHT) : host_(width, height) {
        zorvi::util::Screen::init(host_.stage(), 640, 480, false);
    }

    runtime::HeadlessHost& host() { return host_; }
    runtime::Stage& stage() { return host_.stage(); }

    // The catalogue of the program's embedded assets, loaded on the first call.
    const zorvi::gameplay::AssetManager& assets() {
        if (!assets_) {
            assets_ = std::make_shared<zorvi::gameplay::AssetManager>();
            bool complete = false;
            assets_->addEventListener(zorvi::gameplay::AssetManager::COMPLETE, [&complete](runtime::Event&) { complete = true; });
            assets_->addEmbeddedAssets(EmbeddedAssets::manifest());
            host_.settle();
            EXPECT_TRUE(complete) << "the catalogue did not load";
        }
        return *assets_;
    }

    // The object's bounds on the stage.
    runtime::Rectangle onStage(const runtime::DisplayObject& object) { return object.getBounds(&stage()); }

    // Taps the middle of the object's bounds on the stage.
    void tapOn(const runtime::DisplayObject& object) {
        const runtime::Rectangle bounds = onStage(object);
        host_.tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    }

    // Runs frame ticks on the virtual clock, with real time passing for what comes over the network, until
    // the condition holds; false when five real seconds pass first.
    bool runUntil(const std::function<bool()>& condition) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > end) return false;
            host_.advance(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The same for a while of real time, whatever comes.
    void runFor(std::chrono::milliseconds duration) {
        const auto end = std::chrono::steady_clock::now() + duration;
        runUntil([end] { return std::chrono::steady_clock::now() > end; });
    }

private:
    runtime::HeadlessHost host_;
    std::shared_ptr<zorvi::gameplay::AssetManager> assets_;
};

}  // namespace game::testing
