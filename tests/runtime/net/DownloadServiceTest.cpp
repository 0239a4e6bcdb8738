#include "runtime/net/DownloadService.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "runtime/net/DownloadErrorEvent.h"
#include "support/LocalHttpServer.h"
#include "runtime/time/RealClock.h"

namespace runtime {
namespace {

using Answer = testing::LocalHttpServer::Answer;

class DownloadServiceTest : public ::testing::Test {
protected:
    testing::LocalHttpServer server;
    RealClock clock;
    Scheduler scheduler{clock};
    DownloadService service{scheduler};

    struct Outcome {
        bool finished = false;
        bool completed = false;
        std::string error;
    };

    std::shared_ptr<Outcome> watch(const DownloadPtr& download) {
        auto outcome = std::make_shared<Outcome>();
        download->addEventListener(Download::COMPLETE, [outcome](Event&) { outcome->finished = outcome->completed = true; });
        download->on<DownloadErrorEvent>(DownloadErrorEvent::IO_ERROR, [outcome](DownloadErrorEvent& event) {
            outcome->finished = true;
            outcome->error = event.text();
        });
        return outcome;
    }
    // Runs the main loop until the condition holds; false when five seconds pass first.
    bool runUntil(const std::function<bool()>& condition) {
        double end = clock.now() + 5000;
        while (!condition()) {
            if (clock.now() > end) return false;
            scheduler.runDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(DownloadServiceTest, TextAndBytesArriveWhole) {
    const std::string binary("\x89\0\xFF\x01 icon \0\0\xFE", 13);
    server.answer("/feed.xml", Answer::ok("<games><Game/></games>"));
    server.answer("/icon.png", Answer::withoutLength(binary));
    auto feed = service.start(server.address("/feed.xml"));
    auto icon = service.start(server.address("/icon.png"));
    auto feedOutcome = watch(feed);
    auto iconOutcome = watch(icon);
    ASSERT_TRUE(runUntil([&] { return feedOutcome->finished && iconOutcome->finished; }));
    EXPECT_TRUE(feedOutcome->completed) << feedOutcome->error;
    EXPECT_TRUE(iconOutcome->completed) << iconOutcome->error;
    EXPECT_EQ(feed->text(), "<games><Game/></games>");
    EXPECT_EQ(std::string(icon->bytes()->bytes().begin(), icon->bytes()->bytes().end()), binary);
    EXPECT_FALSE(feed->isRunning());
    EXPECT_EQ(service.runningCount(), 0u);
}

TEST_F(DownloadServiceTest, FailuresAreAnnouncedWithWhatWentWrong) {
    server.answer("/huge", Answer::ok(std::string(9 * 1024 * 1024, 'x')));
    server.answer("/flood", Answer::withoutLength(std::string(5000, 'x')));
    server.answer("/silent", Answer::never());
    server.answer("/to-file", Answer::redirect("file:///etc/passwd"));
    struct Case {
        std::string address;
        Download::Limits limits;
        std::string expected;  // a part of the message
    };
    const std::vector<Case> cases = {
        {server.address("/missing"), {}, "failed: HTTP status 404."},
        {server.address("/huge"), {}, "failed: it is larger than 8388608 bytes."},
        {server.address("/flood"), {30000, 1000}, "failed: it is larger than 1000 bytes."},
        {server.address("/silent"), {300, 1000}, "failed: Operation timed out after"},
        {server.address("/to-file"), {}, "failed: Protocol \"file\" not supported or disabled in libcurl."},
        {"file:///etc/passwd", {}, "refused: only http and https addresses are allowed."},
        {"ftp://127.0.0.1/feed.xml", {}, "refused: only http and https addresses are allowed."},
        {"HTTPS-but-not-really:/x", {}, "refused: only http and https addresses are allowed."},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.address);
        double startedAt = clock.now();
        auto download = service.start(testCase.address, testCase.limits);
        auto outcome = watch(download);
        EXPECT_FALSE(outcome->finished);  // never announced from within start
        ASSERT_TRUE(runUntil([&] { return outcome->finished; }));
        EXPECT_FALSE(outcome->completed);
        EXPECT_EQ(outcome->error.rfind("Download of " + testCase.address + " ", 0), 0u) << outcome->error;
        EXPECT_NE(outcome->error.find(testCase.expected), std::string::npos) << outcome->error;
        EXPECT_LT(clock.now() - startedAt, 3000);
    }
}

TEST_F(DownloadServiceTest, AClosedDownloadAnnouncesNothingAndListenersMayStartMore) {
    server.answer("/a", Answer::ok("a"));
    server.answer("/b", Answer::ok("b"));
    auto closed = service.start(server.address("/a"));
    auto closedOutcome = watch(closed);
    closed->close();
    EXPECT_FALSE(closed->isRunning());

    auto first = service.start(server.address("/a"));
    std::shared_ptr<Outcome> secondOutcome;
    first->addEventListener(Download::COMPLETE, [&](Event&) { secondOutcome = watch(service.start(server.address("/b"))); });
    ASSERT_TRUE(runUntil([&] { return secondOutcome && secondOutcome->finished; }));
    EXPECT_TRUE(secondOutcome->completed);
    EXPECT_FALSE(closedOutcome->finished);
    EXPECT_EQ(service.runningCount(), 0u);
}

TEST_F(DownloadServiceTest, TheServiceIsInstalledAndEndsItsDownloadsQuietlyWhenItGoes) {
    EXPECT_EQ(&DownloadService::current(), &service);
    server.answer("/silent", Answer::never());
    DownloadPtr left;
    {
        DownloadService other(scheduler);
        left = other.start(server.address("/silent"));
        EXPECT_EQ(&DownloadService::current(), &other);
    }
    EXPECT_FALSE(left->isRunning());
    EXPECT_NO_THROW(left->close());
    EXPECT_NO_THROW(scheduler.runDue());
}

}  // namespace
}  // namespace runtime
