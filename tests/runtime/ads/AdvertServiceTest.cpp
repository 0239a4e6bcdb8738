/*
 * Tests the advert service on a headless stage of 400 by 300, where a blue game fills the stage
 * and orange art stands in for the advert. Each test drives the whole cycle by the host's clock:
 * initialise, load, wait for the load time, show, then close. What the service did is judged from
 * outside, by pixels, by taps and keys that reach the game, and by the list of events heard.
 * Events come on a later tick than the call that caused them, so the tests advance the host before
 * they read the list.
 */
#include "runtime/ads/AdvertService.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/core/Trace.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Sprite.h"
#include "runtime/host/HeadlessHost.h"

namespace runtime {
namespace {

constexpr const char* UNIT = "house-interstitial";
constexpr std::uint32_t GAME_COLOR = 0xFF2080C0;
constexpr std::uint32_t ART_COLOR = 0xFFE0A020;

class AdvertServiceTest : public ::testing::Test {
protected:
    // The host must stay declared before the adverts reference, which is initialised from it.
    HeadlessHost host{400, 300};
    AdvertService& adverts = host.adverts();
    std::vector<std::string> heard;
    int tapsOnTheGame = 0;

    void SetUp() override {
        auto game = std::make_shared<Sprite>();
        // The mask drops the alpha byte, as fills take plain RGB while pixels read back with
        // alpha: 0xFF2080C0 is filled as 0x2080C0.
        game->graphics().beginFill(GAME_COLOR & 0xFFFFFF);
        game->graphics().drawRect(0, 0, 400, 300);
        game->addEventListener(MouseEvent::CLICK, [this](Event&) { ++tapsOnTheGame; });
        host.stage().addChild(game);
        adverts.setPictureFactory([] {
            auto art = std::make_shared<Sprite>();
            art->graphics().beginFill(ART_COLOR & 0xFFFFFF);
            art->graphics().drawRect(0, 0, 200, 100);
            return art;
        });
        // Both events go into one list, so a test checks their order and number as well as their
        // arrival.
        for (const char* type : {AdvertService::SCREEN_PRESENTED, AdvertService::SCREEN_DISMISSED}) {
            adverts.addEventListener(type, [this](Event& event) { heard.push_back(event.type()); });
        }
    }

    // Gives the centre in stage coordinates, which the host's taps use, wherever the button sits
    // within the screen. Call it only while an interstitial shows, since it reads the shown
    // screen.
    Point closeButtonCentre() {
        const SpritePtr& button = adverts.shownScreen()->closeButton();
        Rectangle bounds = button->getBounds(&host.stage());
        return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    }
};

TEST_F(AdvertServiceTest, AnInterstitialIsReadyAMomentAfterLoadingAndClosesByItsButton) {
    EXPECT_TRUE(adverts.isSupported());
    adverts.initialise(UNIT);
    adverts.loadInterstitial(UNIT);
    // Settling alone must not finish the load; only the passing of the load time does.
    host.settle();
    EXPECT_FALSE(adverts.isInterstitialReady());
    host.advance(AdvertService::LOAD_TIME_MS);
    ASSERT_TRUE(adverts.isInterstitialReady());

    adverts.showPendingInterstitial();
    EXPECT_TRUE(heard.empty());  // announced on a later tick
    host.advance(40);
    EXPECT_EQ(heard, std::vector<std::string>{AdvertService::SCREEN_PRESENTED});
    EXPECT_FALSE(adverts.isInterstitialReady());
    // Full screen: the art fitted inside and centred on black; the game beneath takes no touch.
    EXPECT_EQ(host.pixel(200, 150), ART_COLOR);
    // Art of 200 by 100 is at most 400 by 200 on this stage, which leaves at least 50 black rows
    // above and below. Rows 10 and 290 lie in those bands.
    EXPECT_EQ(host.pixel(200, 10), 0xFF000000u);
    EXPECT_EQ(host.pixel(10, 290), 0xFF000000u);
    // One tap lands on the art and one on the black around it: neither may reach the game or close
    // the screen.
    host.tap(200, 150);
    host.tap(10, 290);
    EXPECT_EQ(tapsOnTheGame, 0);
    EXPECT_TRUE(adverts.isShowing());

    Point close = closeButtonCentre();
    EXPECT_GT(close.x, 300);
    EXPECT_LT(close.y, 50);
    host.tap(close.x, close.y);
    // The screen is gone at once, while its dismissal is heard only after the next advance.
    EXPECT_FALSE(adverts.isShowing());
    host.advance(40);
    EXPECT_EQ(heard, (std::vector<std::string>{AdvertService::SCREEN_PRESENTED, AdvertService::SCREEN_DISMISSED}));
    EXPECT_EQ(host.pixel(200, 150), GAME_COLOR);
    host.tap(200, 150);
    EXPECT_EQ(tapsOnTheGame, 1);

    // The next one loads as the menu asks after a dismissal.
    adverts.loadInterstitial(UNIT);
    host.advance(AdvertService::LOAD_TIME_MS);
    EXPECT_TRUE(adverts.isInterstitialReady());
}

TEST_F(AdvertServiceTest, ARemotesEnterClosesAnInterstitialAndNoKeyReachesTheGameWhileItShows) {
    // The game's keys are heard by a stage listener added after the service, as a running game's are.
    std::vector<std::uint32_t> keysOfTheGame;
    // Only key presses are recorded, so the release of Enter after the screen has closed plays no
    // part in the check.
    host.stage().on<KeyboardEvent>(KeyboardEvent::KEY_DOWN,
                                   [&](KeyboardEvent& key) { keysOfTheGame.push_back(key.keyCode); });
    adverts.initialise(UNIT);
    adverts.loadInterstitial(UNIT);
    host.advance(AdvertService::LOAD_TIME_MS);
    adverts.showPendingInterstitial();
    host.advance(40);

    for (std::uint32_t key : {KeyboardEvent::LEFT, KeyboardEvent::DOWN, KeyboardEvent::SPACE}) {
        host.keyDown(key);
        host.keyUp(key);
    }
    EXPECT_TRUE(adverts.isShowing());
    host.keyDown(KeyboardEvent::ENTER);
    host.keyUp(KeyboardEvent::ENTER);
    EXPECT_FALSE(adverts.isShowing());
    EXPECT_TRUE(keysOfTheGame.empty());
    host.advance(40);
    EXPECT_EQ(heard, (std::vector<std::string>{AdvertService::SCREEN_PRESENTED, AdvertService::SCREEN_DISMISSED}));

    // A key pressed after the close arrives again, which shows that the earlier silence came from
    // the interstitial and not from a deaf listener.
    host.keyDown(KeyboardEvent::RIGHT);
    EXPECT_EQ(keysOfTheGame, std::vector<std::uint32_t>{KeyboardEvent::RIGHT});
}

TEST_F(AdvertServiceTest, CallsThatCannotBeServedAreTracedAndDoNothing) {
    Trace::Capture trace;
    EXPECT_NO_THROW(adverts.showPendingInterstitial());  // nothing loaded
    EXPECT_NO_THROW(adverts.loadInterstitial(UNIT));     // not initialised
    adverts.initialise(UNIT);
    EXPECT_NO_THROW(adverts.loadInterstitial("another-unit"));
    host.advance(AdvertService::LOAD_TIME_MS);
    EXPECT_FALSE(adverts.isInterstitialReady());

    // A picture factory that throws must not break the host's tick: the error is caught during the
    // load and the interstitial just never becomes ready.
    adverts.setPictureFactory([]() -> DisplayObjectPtr { throw std::runtime_error("no art"); });
    adverts.loadInterstitial(UNIT);
    EXPECT_NO_THROW(host.advance(AdvertService::LOAD_TIME_MS));
    EXPECT_FALSE(adverts.isInterstitialReady());
    // An empty factory is refused in the same way as one that throws.
    adverts.setPictureFactory({});
    adverts.loadInterstitial(UNIT);
    host.advance(AdvertService::LOAD_TIME_MS);
    EXPECT_FALSE(adverts.isInterstitialReady());
    adverts.showPendingInterstitial();
    host.advance(40);
    EXPECT_FALSE(adverts.isShowing());
    EXPECT_TRUE(heard.empty());
    // The capture opens before the first call, so the count covers the whole test and fails if a
    // refusal goes silent or is traced once too often.
    EXPECT_EQ(trace.lines().size(), 7u);
}

}  // namespace
}  // namespace runtime
