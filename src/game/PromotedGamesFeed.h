// The sponsor's promoted-games feed, as the ending screen reads it: XML whose root element, of any name,
// holds "Game" elements, each with the address of its icon picture in "Image" and the link that the icon
// opens in "URL".
//
// The feed comes from outside: a game is kept only when both of its addresses are absolute http or https
// addresses, and at most MAX_GAMES are kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PromotedGamesFeed {
public:
    static constexpr std::size_t MAX_GAMES = 32;

    struct Game {
        std::string image;
        std::string url;
    };

    // The kept games in document order; none, and a trace line, for a text that is no well-formed feed.
    static std::vector<Game> read(std::string_view text);
    // An http or https address with a host, holding no space or control character.
    static bool isWebAddress(std::string_view address);
};

}  // namespace game
