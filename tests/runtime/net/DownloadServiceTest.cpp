/*
 * Runs DownloadService against a local HTTP server and checks what each download reports, keeps
 * and refuses. The fixture ties the server, a real clock, the scheduler and the service together.
 * A typical test registers an answer, starts a download, attaches listeners that write into a
 * shared outcome, and then turns the scheduler until that outcome is finished. Nothing is
 * announced before the scheduler runs, so attaching listeners after start is early enough. A
 * hand-made gzip body serves the test that compressed data is passed through as it came.
 */
#include "runtime/net/DownloadService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "runtime/net/DownloadErrorEvent.h"
#include "support/LocalHttpServer.h"
#include "runtime/time/RealClock.h"

namespace runtime {
namespace {

using Answer = testing::LocalHttpServer::Answer;

// A gzip body of count zero bytes (count at least 1), about as small as deflate makes it: one block of
// fixed codes holding a literal zero and then copies of 258 bytes at distance 1, 13 bits each.
std::string gzipOfZeros(std::size_t count) {
    // The length is given because the header holds zero bytes, at which a plain C string would
    // end.
    std::string out("\x1f\x8b\x08\0\0\0\0\0\0\x03", 10);
    std::uint32_t pending = 0;
    int pendingBits = 0;
    auto putBits = [&](std::uint32_t value, int length) {  // deflate packs from the lowest bit up
        pending |= value << pendingBits;
        // Whole bytes leave at once, so at most 7 bits wait between calls and a value of up to 8
        // bits always fits above them.
        for (pendingBits += length; pendingBits >= 8; pendingBits -= 8, pending >>= 8) out += static_cast<char>(pending & 0xFF);
    };
    auto putCode = [&](std::uint32_t code, int length) {  // codes go highest bit first
        for (int bit = length - 1; bit >= 0; --bit) putBits((code >> bit) & 1, 1);
    };
    auto putLittleEndian = [&](std::uint32_t value) {
        for (int byte = 0; byte < 4; ++byte) out += static_cast<char>((value >> (8 * byte)) & 0xFF);
    };
    putBits(1, 1);  // the last block
    putBits(1, 2);  // fixed codes
    putCode(0x30, 8);  // literal 0
    // The literal zero written above is the first byte, and every copy repeats it. For 16 MiB,
    // 16777215 bytes are left: 65027 copies of 258, then 249 literals.
    std::size_t left = count - 1;
    for (; left >= 258; left -= 258) {
        putCode(0xC5, 8);  // length 258
        putCode(0, 5);     // distance 1
    }
    for (; left > 0; --left) putCode(0x30, 8);
    putCode(0, 7);  // end of block
    // The trailer must begin on a byte boundary. When no bits wait, padding would add a whole
    // stray byte, hence the condition.
    if (pendingBits > 0) putBits(0, 8 - pendingBits);

    std::uint32_t table[256];
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    std::uint32_t crc = 0xFFFFFFFFu;
    // The usual step mixes the data byte into the low byte of crc; here each data byte is zero, so
    // that mixing drops out.
    for (std::size_t i = 0; i < count; ++i) crc = table[crc & 0xFF] ^ (crc >> 8);
    putLittleEndian(crc ^ 0xFFFFFFFFu);
    // The gzip trailer is the checksum and then the uncompressed size modulo 2^32, both with the
    // low byte first.
    putLittleEndian(static_cast<std::uint32_t>(count));
    return out;
}

// Gives each test its own server, clock, scheduler and service. The order of the fields matters:
// the scheduler is built on the clock and the service on the scheduler, and destruction runs
// backwards, so the service goes while both still exist.
class DownloadServiceTest : public ::testing::Test {
protected:
    testing::LocalHttpServer server;
    RealClock clock;
    Scheduler scheduler{clock};
    DownloadService service{scheduler};

    // What the listeners saw: finished is set by success and failure alike, completed by success
    // alone, and error holds text only after a failure.
    struct Outcome {
        bool finished = false;
        bool completed = false;
        std::string error;
    };

    // The listeners hold the outcome by shared pointer, so it stays valid however long the
    // download keeps them.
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
            // Downloads advance and announce their end only while this loop turns the scheduler;
            // the short sleep keeps the wait from spinning.
            scheduler.runDue();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

TEST_F(DownloadServiceTest, TextAndBytesArriveWhole) {
    // Zero bytes and bytes above 0x7F would show any handling of the body as text; the explicit 13
    // keeps the zeros in the string.
    const std::string binary("\x89\0\xFF\x01 icon \0\0\xFE", 13);
    server.answer("/feed.xml", Answer::ok("<games><Game/></games>"));
    server.answer("/icon.png", Answer::withoutLength(binary));
    auto feed = service.start(server.address("/feed.xml"));
    // Both downloads are started before the loop first runs, so they are in progress together.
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
    // 9 MiB is 9437184 bytes, over the default limit of 8388608 that the expected message names.
    server.answer("/huge", Answer::ok(std::string(9 * 1024 * 1024, 'x')));
    server.answer("/flood", Answer::withoutLength(std::string(5000, 'x')));
    server.answer("/silent", Answer::never());
    // The first address is http and passes the service's own check, so the refusal has to come
    // from libcurl when it follows the redirect.
    server.answer("/to-file", Answer::redirect("file:///etc/passwd"));
    struct Case {
        std::string address;
        Download::Limits limits;
        std::string expected;  // a part of the message
    };
    // "refused" marks addresses turned down by their scheme, "failed" those that were tried. The
    // last address begins with the letters of https without having that scheme, so comparing a
    // prefix alone would let it through.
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
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the address as it was given.
        EXPECT_EQ(outcome->error.rfind("Download of " + testCase.address + " ", 0), 0u) << outcome->error;
        EXPECT_NE(outcome->error.find(testCase.expected), std::string::npos) << outcome->error;
        EXPECT_LT(clock.now() - startedAt, 3000);
    }
}

TEST_F(DownloadServiceTest, ACompressedBodyIsNeitherAskedForNorInflated) {
    // Inflation happens inside a poll, without bound: 16 MiB of zeros sent as 100 KB would hold the loop for frames.
    const std::string compressed = gzipOfZeros(16 * 1024 * 1024);
    // The body comes to 105939 bytes, below the bound of 122880; a larger one would mean the long
    // copies were not used.
    ASSERT_LT(compressed.size(), 120u * 1024);
    server.answer("/feed.xml", Answer::encoded(compressed, "gzip"));
    auto feed = service.start(server.address("/feed.xml"));
    auto outcome = watch(feed);
    ASSERT_TRUE(runUntil([&] { return outcome->finished; }));
    EXPECT_TRUE(outcome->completed) << outcome->error;
    EXPECT_EQ(feed->bytes()->length(), compressed.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two bodies of about 100 KB.
    EXPECT_TRUE(std::string(feed->bytes()->bytes().begin(), feed->bytes()->bytes().end()) == compressed);

    std::string head = server.requestHead("/feed.xml");
    // Header names may come in any case, so the whole head is lowered before searching, the
    // request line included.
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    // Shows that a head was really recorded; in an empty one the missing header below would prove
    // nothing.
    EXPECT_NE(head.find("get /feed.xml"), std::string::npos) << head;
    EXPECT_EQ(head.find("accept-encoding"), std::string::npos) << head;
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
    // Starts a download from inside another's announcement. The returned pointer is dropped at
    // once, so the new download must last without the caller holding it.
    first->addEventListener(Download::COMPLETE, [&](Event&) { secondOutcome = watch(service.start(server.address("/b"))); });
    // The pointer is null until the first download completes, so it is tested before it is
    // followed.
    ASSERT_TRUE(runUntil([&] { return secondOutcome && secondOutcome->finished; }));
    EXPECT_TRUE(secondOutcome->completed);
    // Looked at only after two later downloads have run through the same scheduler, which gave a
    // late announcement time to show.
    EXPECT_FALSE(closedOutcome->finished);
    EXPECT_EQ(service.runningCount(), 0u);
}

TEST_F(DownloadServiceTest, TheServiceIsInstalledAndEndsItsDownloadsQuietlyWhenItGoes) {
    EXPECT_EQ(&DownloadService::current(), &service);
    server.answer("/silent", Answer::never());
    // Declared outside the block so that the download outlives the service that started it.
    DownloadPtr left;
    {
        DownloadService other(scheduler);
        left = other.start(server.address("/silent"));
        EXPECT_EQ(&DownloadService::current(), &other);
    }
    EXPECT_FALSE(left->isRunning());
    EXPECT_NO_THROW(left->close());
    // A turn of the scheduler after the service is gone shows that no task left behind throws.
    EXPECT_NO_THROW(scheduler.runDue());
}

}  // namespace
}  // namespace runtime
