// The promoted-games feed is outside input: only games with two absolute web addresses are kept, and not
// too many of them.
#include "game/PromotedGamesFeed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Trace.h"

namespace game {
namespace {

// Hands small XML feeds built in memory to PromotedGamesFeed::read and compares the games that
// come back. gameElement wraps two addresses in one entry and inserts them exactly as given, so an
// ampersand has to be passed already escaped. The tests cover the filter on addresses, the cap on
// the number of games, and text that cannot be read as a feed.
std::string gameElement(const std::string& image, const std::string& url) {
    return "<Game><Image>" + image + "</Image><URL>" + url + "</URL></Game>";
}

TEST(PromotedGamesFeedTest, KeepsGamesWhoseImageAndLinkAreAbsoluteWebAddresses) {
    const std::string feed = "<promoted>" +
                             gameElement(" https://cdn.example/a.png\n", "https://store.example/a") +  // spaces trimmed
                             gameElement("HTTP://cdn.example/b.png", "http://store.example/b?x=1&amp;y=2") +
                             gameElement("file:///etc/passwd", "https://store.example/c") +
                             gameElement("https://cdn.example/d.png", "javascript:alert(1)") +
                             gameElement("//cdn.example/e.png", "https://store.example/e") +
                             gameElement("https:///f.png", "https://store.example/f") +
                             gameElement("https://cdn.example/g .png", "https://store.example/g") +
                             gameElement("https://cdn.example/h.png", "mailto:boss@lair.example") +
                             "<Game><Image>https://cdn.example/i.png</Image></Game>" +
                             "<Game><URL>https://store.example/j</URL></Game>" + "</promoted>";
    const std::vector<PromotedGamesFeed::Game> games = PromotedGamesFeed::read(feed);
    // Ten entries go in and two come out. The check stops the test on a wrong count, because the
    // lines below index the first two games.
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].image, "https://cdn.example/a.png");
    EXPECT_EQ(games[0].url, "https://store.example/a");
    // The scheme is accepted in capitals, and the address keeps its own spelling.
    EXPECT_EQ(games[1].image, "HTTP://cdn.example/b.png");
    EXPECT_EQ(games[1].url, "http://store.example/b?x=1&y=2");
}

TEST(PromotedGamesFeedTest, KeepsAtMostThirtyTwoGamesTheFirstInTheFeed) {
    std::string feed = "<games>";
    for (int index = 0; index < 100; ++index) {
        // The number in the image address shows which entries were kept: 32 games counted from 0
        // end at 31.
        feed += gameElement("https://cdn.example/" + std::to_string(index) + ".png", "https://store.example/");
    }
    feed += "</games>";
    const auto games = PromotedGamesFeed::read(feed);
    ASSERT_EQ(games.size(), PromotedGamesFeed::MAX_GAMES);
    EXPECT_EQ(games.front().image, "https://cdn.example/0.png");
    EXPECT_EQ(games.back().image, "https://cdn.example/31.png");
}

TEST(PromotedGamesFeedTest, TextThatIsNoFeedGivesNoGamesAndATraceLine) {
    for (const std::string text : {"", "<games><Game>", "not xml at all", "<!DOCTYPE g [<!ENTITY e 'x'>]><g>&e;</g>"}) {
        // A fresh capture for each text keeps the count of one line its own.
        runtime::Trace::Capture trace;
        EXPECT_TRUE(PromotedGamesFeed::read(text).empty()) << text;
        EXPECT_EQ(trace.lines().size(), 1u) << text;
    }
    // A root without games is a readable feed that is merely empty.
    EXPECT_TRUE(PromotedGamesFeed::read("<games/>").empty());
}

}  // namespace
}  // namespace game
