/*
 * Shows the background and the zooming title at once, while the icons follow from a chain of
 * downloads. The feed's completion creates the icon row and starts one download per game; each
 * icon that decodes and is small enough joins the row, which is then laid out again. Downloads
 * stay in downloads_ while they run, and leave it on completion or error.
 */
#include "game/EndingScreen.h"

#include <algorithm>

#include "game/CatalogueArt.h"
#include "game/PromotedGamesFeed.h"
#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/net/DownloadErrorEvent.h"
#include "runtime/net/DownloadService.h"
#include "runtime/net/ImageDecoder.h"
#include "runtime/time/Tween.h"
#include "zorvi/util/Screen.h"
#include "zorvi/util/Utility.h"

namespace game {

namespace {

using zorvi::util::Screen;

// The icon row's middle lies at this share of the screen's height.
constexpr double ICON_ROW_HEIGHT = 0.75;

void makeUntouchable(runtime::DisplayObjectContainer& object) {
    object.setMouseEnabled(false);
    object.setMouseChildren(false);
}

}  // namespace

EndingScreen::EndingScreen(const zorvi::gameplay::AssetManager& assetManager, std::optional<std::string> iconsLink) {
    if (iconsLink) {
        startDownload(*iconsLink, MAX_FEED_BYTES)->addEventListener(runtime::Download::COMPLETE, [this](runtime::Event& event) {
            auto& feed = static_cast<runtime::Download&>(*event.target());
            // The text is copied before forget, which gives up this screen's hold on the download.
            const std::string text = feed.text();
            forget(&feed);
            feedArrived(text);
        });
    }

    auto background = addChild(CatalogueArt::instantiate(assetManager, BACKGROUND));
    makeUntouchable(*background);
    Screen::fitToScreenSize(*background, true);
    // Read after the fit, which sets the scale, and before the title and the icon row use it.
    coverScale_ = background->scaleX();

    auto holder = addChild(std::make_shared<runtime::Sprite>());
    makeUntouchable(*holder);
    auto title = holder->addChild(CatalogueArt::instantiate(assetManager, TITLE));
    title->setScaleX(coverScale_);
    title->setScaleY(coverScale_);
    // Half the title lies on either side of the holder's origin, so scaling the holder zooms about
    // the title's middle. A title 400 wide after scaling sits at x -200.
    title->setX(-title->width() / 2);
    title->setY(-title->height() / 2);
    holder->setX(Screen::width() / 2);
    holder->setY(Screen::height() / 2);
    holder->setScaleX(TITLE_START_SCALE);
    holder->setScaleY(TITLE_START_SCALE);
    holder->setAlpha(0);
    runtime::TweenOptions zoomIn;
    zoomIn.ease = runtime::Ease::exponentialIn;
    // The holder's scale multiplies the title's own: with a cover scale of 0.5 the title goes from
    // 2 down to 0.5 as it fades in.
    runtime::Tween::to(holder, TITLE_SECONDS, {{"scaleX", 1}, {"scaleY", 1}, {"alpha", 1}}, zoomIn);
}

EndingScreen::~EndingScreen() {
    // The listeners capture this, so a download must not report back once the screen is gone.
    for (const runtime::DownloadPtr& download : downloads_) download->close();
}

runtime::DownloadPtr EndingScreen::startDownload(const std::string& address, std::size_t maxBytes) {
    runtime::Download::Limits limits;
    limits.maxBytes = maxBytes;
    runtime::DownloadPtr download = runtime::DownloadService::current().start(address, limits);
    download->on<runtime::DownloadErrorEvent>(runtime::DownloadErrorEvent::IO_ERROR, [this](runtime::DownloadErrorEvent& error) {
        runtime::Trace::write(error.text());
        forget(static_cast<runtime::Download*>(error.target()));
    });
    downloads_.push_back(download);
    return download;
}

void EndingScreen::forget(const runtime::Download* download) {
    // Matches by address; a download that is no longer listed changes nothing.
    std::erase_if(downloads_, [download](const runtime::DownloadPtr& kept) { return kept.get() == download; });
}

void EndingScreen::feedArrived(const std::string& text) {
    const std::vector<PromotedGamesFeed::Game> games = PromotedGamesFeed::read(text);
    // The row exists before an icon is requested, so iconArrived can use it unchecked. A feed
    // without games leaves it empty.
    iconRow_ = addChild(std::make_shared<runtime::Sprite>());
    iconRow_->setScaleX(coverScale_);
    iconRow_->setScaleY(coverScale_);
    for (const PromotedGamesFeed::Game& game : games) {
        startDownload(game.image, MAX_ICON_BYTES)
            ->addEventListener(runtime::Download::COMPLETE, [this, url = game.url](runtime::Event& event) {
                auto& icon = static_cast<runtime::Download&>(*event.target());
                const runtime::ByteArrayPtr bytes = icon.bytes();
                forget(&icon);
                iconArrived(*bytes, url);
            });
    }
}

void EndingScreen::iconArrived(const runtime::ByteArray& bytes, const std::string& url) {
    runtime::BitmapDataPtr picture;
    try {
        picture = runtime::ImageDecoder::decode(bytes);
    } catch (const runtime::FormatError& error) {
        runtime::Trace::write(error.what());
        return;
    }
    // A side of exactly 1024 pixels passes, 1025 does not.
    if (picture->width() > MAX_ICON_SIDE || picture->height() > MAX_ICON_SIDE) {
        runtime::Trace::write("Promoted game icon left out: " + std::to_string(picture->width()) + " x " +
                              std::to_string(picture->height()) + " pixels is too large.");
        return;
    }
    auto icon = iconRow_->addChild(std::make_shared<runtime::Sprite>());
    icon->addChild(std::make_shared<runtime::Bitmap>(picture, true));
    icon->setButtonMode(true);
    icon->addEventListener(runtime::MouseEvent::CLICK, [url](runtime::Event&) { zorvi::util::Utility::openLink(url); });
    icon->setAlpha(0);
    runtime::Tween::to(icon, ICON_FADE_SECONDS, {{"alpha", 1}});
    layOutIcons();
}

// Places the whole row afresh for each new icon, since its width, and so its centred position,
// changes with every arrival.
void EndingScreen::layOutIcons() {
    double x = 0;
    for (int index = 0; index < iconRow_->numChildren(); ++index) {
        const auto icon = iconRow_->getChildAt(index);
        icon->setX(x);
        x += icon->width() + ICON_GAP * coverScale_;
    }
    iconRow_->setX(Screen::width() / 2 - iconRow_->width() / 2);
    // On a screen 600 high, a row 80 high gets y = 450 - 40 = 410.
    iconRow_->setY(ICON_ROW_HEIGHT * Screen::height() - iconRow_->height() / 2);
}

}  // namespace game
