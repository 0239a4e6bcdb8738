// The last screen: a background, a title that zooms in, and a row of icons of the sponsor's promoted
// games, each opening its game's page in the system browser. There is no way out of it.
//
// The feed and the icons arrive in any order, or not at all: whatever fails is traced and left out, and
// nothing that fails changes what the screen already shows.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/ByteArray.h"
#include "runtime/display/Sprite.h"
#include "runtime/net/Download.h"

namespace zorvi::gameplay {
class AssetManager;
}  // namespace zorvi::gameplay

namespace game {

class EndingScreen : public runtime::Sprite {
public:
    static inline const std::string BACKGROUND = "MenuEndScreen";
    static inline const std::string TITLE = "MenuEndScreenTitle";

    // What one download may bring; an icon wider or higher than the largest side is left out, so that a
    // hostile feed cannot fill the memory with pictures.
    static constexpr std::size_t MAX_FEED_BYTES = 256 * 1024;
    static constexpr std::size_t MAX_ICON_BYTES = 1024 * 1024;
    static constexpr int MAX_ICON_SIDE = 1024;

    // Space between two icons, in the icons' own pixels at scale 1.
    static constexpr double ICON_GAP = 20;
    static constexpr double TITLE_SECONDS = 1;
    static constexpr double TITLE_START_SCALE = 4;
    static constexpr double ICON_FADE_SECONDS = 0.4;

    // Without an address no feed is requested. The feed is fetched through the run's download service.
    explicit EndingScreen(const zorvi::gameplay::AssetManager& assetManager,
                          std::optional<std::string> iconsLink = std::nullopt);
    // Downloads still running end without a word.
    ~EndingScreen() override;

    // The scale at which the background covers the screen; the title and the icon row share it.
    double coverScale() const { return coverScale_; }
    // The icons in the order they arrived; null until the feed has been read.
    const std::shared_ptr<runtime::Sprite>& iconRow() const { return iconRow_; }

    std::string className() const override { return "EndingScreen"; }

private:
    runtime::DownloadPtr startDownload(const std::string& address, std::size_t maxBytes);
    void feedArrived(const std::string& text);
    void iconArrived(const runtime::ByteArray& bytes, const std::string& url);
    void layOutIcons();
    void forget(const runtime::Download* download);

    double coverScale_ = 1;
    std::shared_ptr<runtime::Sprite> iconRow_;
    std::vector<runtime::DownloadPtr> downloads_;
};

}  // namespace game
