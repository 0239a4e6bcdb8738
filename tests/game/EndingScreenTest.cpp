// The ending screen with a feed served from 127.0.0.1: icons appear centred in the order their pictures
// arrive, and whatever fails (the feed, an icon) leaves the screen as it is, without an error.
#include "game/EndingScreen.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScopedSponsorBase.h"
#include "ShellTestHost.h"
#include "game/Sponsor.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Stage.h"
#include "runtime/net/DownloadService.h"
#include "support/LocalHttpServer.h"
#include "runtime/render/Renderer.h"

namespace game {
namespace {

using Answer = runtime::testing::LocalHttpServer::Answer;

// A PNG of one colour, as the runtime writes it.
std::string pngOf(int width, int height, std::uint32_t rgb) {
    // Nothing is added to the stage, so the picture is the background colour alone and has exactly
    // the given size. The tests rely on that size to tell icons apart.
    runtime::Stage stage(width, height);
    runtime::Renderer renderer;
    renderer.setBackgroundColor(rgb);
    renderer.redraw(stage);
    // The process number in the name keeps test programs running side by side from overwriting
    // each other's file. Calls within one process reuse the name, which works because each removes
    // its file before returning.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tarnhollow-icon-" + std::to_string(::getpid()) + ".png");
    renderer.writePng(file.string());
    std::ostringstream bytes;
    // The stream is a temporary that closes at the end of this statement, before the file is
    // removed. Binary mode keeps the bytes unchanged.
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}

// Runs the screen against a local server. The members depend on each other in declaration order:
// downloads needs the shell's scheduler and sponsor needs the server's address. They are destroyed
// in reverse, so the server goes last.
class EndingScreenTest : public ::testing::Test {
protected:
    // The picture is fetched from the test server, while the page address only carries the same
    // path, so a test can tell from an opened page which game was touched.
    std::string feedOf(const std::vector<std::string>& iconPaths) {
        std::string feed = "<games>";
        for (const std::string& path : iconPaths) {
            feed += "<Game><Image>" + server.address(path) + "</Image><URL>https://store.example" + path + "</URL></Game>";
        }
        return feed + "</games>";
    }

    // The feed's address is read from Sponsor at this moment, so a test that moves the sponsor
    // base has to do it before calling this.
    std::shared_ptr<EndingScreen> showEndingScreen() {
        return shell.stage().addChild(std::make_shared<EndingScreen>(shell.assets(), Sponsor::GOOGLE_PLAY_ICONS_LINK()));
    }

    // The row may still be null while no icon has arrived; that counts as zero.
    static int iconCount(const EndingScreen& screen) { return screen.iconRow() ? screen.iconRow()->numChildren() : 0; }

    // The width of the picture serves as the icon's identity. The casts are unchecked: the index
    // must be below iconCount, and the icon's first child must be its Bitmap.
    static int iconWidth(const EndingScreen& screen, int index) {
        const auto icon = std::static_pointer_cast<runtime::DisplayObjectContainer>(screen.iconRow()->getChildAt(index));
        return std::static_pointer_cast<runtime::Bitmap>(icon->getChildAt(0))->bitmapData()->width();
    }

    // What shows apart from the icons: the background, then the title's holder.
    static void expectBackgroundAndTitle(const EndingScreen& screen) {
        // A fatal check leaves only this helper, not the test that called it. It guards the two
        // getChildAt calls below.
        ASSERT_GE(screen.numChildren(), 2);
        EXPECT_EQ(screen.getChildAt(0)->className(), "EndScreen");
        const auto holder = std::static_pointer_cast<runtime::DisplayObjectContainer>(screen.getChildAt(1));
        ASSERT_EQ(holder->numChildren(), 1);
        EXPECT_EQ(holder->getChildAt(0)->className(), "EndScreenTitle");
    }

    runtime::testing::LocalHttpServer server;
    testing::ShellTestHost shell;
    runtime::DownloadService downloads{shell.host().time().scheduler()};
    testing::ScopedSponsorBase sponsor{server.address("")};
};

TEST_F(EndingScreenTest, TheTitleZoomsInOverOneSecondAboveTheCoveringBackground) {
    const auto screen = std::make_shared<EndingScreen>(shell.assets());
    shell.stage().addChild(screen);
    expectBackgroundAndTitle(*screen);
    const runtime::Rectangle background = shell.onStage(*screen->getChildAt(0));
    EXPECT_LE(background.x, 0);
    EXPECT_LE(background.y, 0);
    // The stage is 1280 by 800, so the background must reach past every edge, and its middle lies
    // at 640.
    EXPECT_GE(background.right(), 1280);
    EXPECT_GE(background.bottom(), 800);
    EXPECT_NEAR(background.x + background.width / 2, 640, 1e-6);
    EXPECT_NEAR(screen->getChildAt(0)->scaleX(), screen->coverScale(), 1e-12);

    const auto holder = screen->getChildAt(1);
    // The title starts enlarged and fully transparent. Both values have to end at exactly 1 once
    // the two steps of 500 ms have made up the full second.
    EXPECT_EQ(holder->scaleX(), EndingScreen::TITLE_START_SCALE);
    EXPECT_EQ(holder->alpha(), 0);
    shell.host().advance(500);
    // Slow at first: halfway through, the title has come much less than halfway.
    EXPECT_GT(holder->scaleX(), 3);
    shell.host().advance(500);
    EXPECT_EQ(holder->scaleX(), 1);
    EXPECT_EQ(holder->alpha(), 1);
    const runtime::Rectangle title = shell.onStage(*holder);
    EXPECT_NEAR(title.x + title.width / 2, 640, 1e-6);
    EXPECT_NEAR(title.y + title.height / 2, 400, 1e-6);
    // Without an address nothing is asked of the network.
    EXPECT_EQ(downloads.runningCount(), 0u);
    EXPECT_FALSE(screen->iconRow());
}

// The pictures have different widths, 80 for the first and 120 for the third, so the order in the
// row can be read from the widths. The second picture fails in a different way on each run and
// must leave neither an icon nor a gap.
TEST_F(EndingScreenTest, ThreeGamesWhoseSecondIconFailsShowTwoIconsCentredInArrivalOrder) {
    struct Failure {
        const char* what;
        Answer answer;
    };
    const std::vector<Failure> failures = {
        {"not found", Answer::notFound()},
        {"no picture", Answer::ok("<html>not a picture</html>")},
        {"too many bytes", Answer::ok(std::string(EndingScreen::MAX_ICON_BYTES + 1, 'x'))},
        {"too many pixels", Answer::ok(pngOf(EndingScreen::MAX_ICON_SIDE + 1, 8, 0x00FF00))},
    };
    // Every answer is set before the first request: one sponsor base per run.
    for (std::size_t run = 0; run < failures.size(); ++run) {
        // Each run has its own folder on the server, such as "/run0", so its feed and pictures
        // cannot mix with those of another run.
        const std::string base = "/run" + std::to_string(run);
        server.answer(base + "/promoted-games.xml", Answer::ok(feedOf({base + "/first.png", base + "/second.png", base + "/third.png"})));
        server.answer(base + "/first.png", Answer::heldBack(pngOf(80, 60, 0xD64541)));
        server.answer(base + "/second.png", failures[run].answer);
        server.answer(base + "/third.png", Answer::ok(pngOf(120, 90, 0x25B7A8)));
    }
    for (std::size_t run = 0; run < failures.size(); ++run) {
        SCOPED_TRACE(failures[run].what);
        const std::string base = "/run" + std::to_string(run);
        // Must exist before the screen is made, because the screen is given the feed's address on
        // creation.
        const testing::ScopedSponsorBase moved(server.address(base));
        const auto screen = showEndingScreen();

        // The third picture comes first, while the first is held back by the server.
        ASSERT_TRUE(shell.runUntil([&] { return iconCount(*screen) == 1 && downloads.runningCount() == 1; }));
        EXPECT_EQ(iconWidth(*screen, 0), 120);
        server.release(base + "/first.png");
        ASSERT_TRUE(shell.runUntil([&] { return iconCount(*screen) == 2; }));
        // The icon that was already there keeps its place; the late one is added after it,
        // although it comes first in the feed.
        EXPECT_EQ(iconWidth(*screen, 0), 120);
        EXPECT_EQ(iconWidth(*screen, 1), 80);

        const auto& row = *screen->iconRow();
        const double s = screen->coverScale();
        EXPECT_EQ(row.getChildAt(0)->x(), 0);
        // Positions inside the row are before the row's own scaling. The gap of 20 is multiplied
        // by s here and once more by the scale of the row, so on the stage it measures 20 * s * s.
        EXPECT_NEAR(row.getChildAt(1)->x(), 120 + 20 * s, 1e-9);
        EXPECT_NEAR(row.scaleX(), s, 1e-12);
        const runtime::Rectangle shown = shell.onStage(row);
        EXPECT_NEAR(shown.x + shown.width / 2, 640, 1e-6);
        EXPECT_NEAR(shown.y + shown.height / 2, 600, 1e-6);
        // With s = 1 this is 120 + 20 + 80 = 220, so the row would reach from 530 to 750 around
        // the middle at 640.
        EXPECT_NEAR(shown.width, (120 + 20 * s + 80) * s, 1e-6);

        // Each icon fades in over 0.4 s.
        EXPECT_LT(row.getChildAt(1)->alpha(), 1);
        shell.host().advance(400);
        EXPECT_EQ(row.getChildAt(1)->alpha(), 1);
        expectBackgroundAndTitle(*screen);
        // Background, title holder and icon row: the failed picture adds no child to the screen.
        EXPECT_EQ(screen->numChildren(), 3);
        shell.stage().removeChild(screen);
    }
}

TEST_F(EndingScreenTest, TouchingAnIconOpensItsGamesPageAndChangesNothing) {
    server.answer("/promoted-games.xml", Answer::ok(feedOf({"/only.png"})));
    server.answer("/only.png", Answer::ok(pngOf(100, 100, 0xF2B134)));
    const auto screen = showEndingScreen();
    ASSERT_TRUE(shell.runUntil([&] { return iconCount(*screen) == 1; }));
    // Lets the title's zoom and the icon's fade finish, so the touch meets a screen at rest.
    shell.host().advance(1000);
    const auto icon = std::static_pointer_cast<runtime::InteractiveObject>(screen->iconRow()->getChildAt(0));
    EXPECT_TRUE(icon->showsHandCursor());
    shell.tapOn(*icon);
    // Comparing the whole list also proves that one touch opens one page, not several.
    EXPECT_EQ(shell.host().browser().opened(), std::vector<std::string>{"https://store.example/only.png"});
    EXPECT_EQ(screen->numChildren(), 3);
    EXPECT_EQ(iconCount(*screen), 1);
}

TEST_F(EndingScreenTest, AMalformedEmptyOrSilentFeedShowsTheScreenWithoutIcons) {
    struct Case {
        const char* what;
        Answer answer;
        // Tells how to wait: a feed that gets an answer can be waited for until no download runs,
        // a silent one cannot.
        bool answers;
    };
    const std::vector<Case> cases = {
        {"malformed", Answer::ok("<games><Game><Image>" + server.address("/icon.png") + "</Image>"), true},
        {"empty", Answer::ok(""), true},
        {"without games", Answer::ok("<games><Other/></games>"), true},
        {"not found", Answer::notFound(), true},
        {"never answering", Answer::never(), false},
    };
    // The malformed feed names this picture, and it can be fetched. No icon on the screen
    // therefore comes from rejecting the feed, not from a missing picture.
    server.answer("/icon.png", Answer::ok(pngOf(50, 50, 0xFFFFFF)));
    for (std::size_t run = 0; run < cases.size(); ++run) {
        server.answer("/case" + std::to_string(run) + "/promoted-games.xml", cases[run].answer);
    }
    for (std::size_t run = 0; run < cases.size(); ++run) {
        SCOPED_TRACE(cases[run].what);
        const testing::ScopedSponsorBase moved(server.address("/case" + std::to_string(run)));
        auto screen = showEndingScreen();
        if (cases[run].answers) {
            ASSERT_TRUE(shell.runUntil([&] { return downloads.runningCount() == 0; }));
        } else {
            // No end can be awaited here, so a fixed time passes and the download must still be
            // open. This is the case that removes the screen in the middle of a download.
            shell.runFor(std::chrono::milliseconds(300));
            EXPECT_EQ(downloads.runningCount(), 1u);
        }
        // Moves past the title's second, so the alpha check below sees the finished title even
        // when the feed failed.
        shell.host().advance(1000);
        EXPECT_EQ(iconCount(*screen), 0);
        expectBackgroundAndTitle(*screen);
        EXPECT_EQ(screen->getChildAt(1)->alpha(), 1);
        // Gone with its download still running: the download ends without a word.
        shell.stage().removeChild(screen);
        // Removing the screen from the stage is not enough, since this pointer still holds it;
        // letting go here drops the test's own reference.
        screen.reset();
        // No time runs between the release and this check, so for the silent feed it is the end of
        // the screen that stops the download, not an answer from the server.
        EXPECT_EQ(downloads.runningCount(), 0u);
    }
}

}  // namespace
}  // namespace game
