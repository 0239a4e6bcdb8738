// The menu's full-screen background: the background picture, the promotion tile of the developer's
// other game (a touch opens its store page) and, when given one, the developer's logo, which opens the
// credits. The tile wiggles and pulses for the first 785 ms of every 2.5 s, timed from the moment the
// background was made.
#pragma once

#include <string>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Sprite.h"

namespace game {

class MenuBackground : public runtime::Sprite {
public:
    // The developer's home page, offered by the credits.
    static inline const std::string DEVELOPER_HOME_LINK = "https://developer.example/";
    // The art of the credits overlay, a class of the shell movie.
    static inline const std::string CREDITS = "Credits";

    // The tile's cycle, and the part of it in which the tile moves; the rest of the cycle it rests.
    static constexpr double PROMO_CYCLE_MS = 2500;
    static constexpr double PROMO_MOTION_MS = 785;
    // Half the motion, cut to whole milliseconds: the moment of the largest pulse.
    static constexpr double PROMO_PULSE_PEAK_MS = 392;
    // Added to the tile's resting scale at the peak.
    static constexpr double PROMO_PULSE = 0.12;

    MenuBackground();

    // Setting a picture turns its smoothing on and draws everything again.
    const runtime::BitmapDataPtr& backgroundBitmap() const { return backgroundBitmap_; }
    void backgroundBitmap(runtime::BitmapDataPtr bitmap);
    const runtime::BitmapDataPtr& veldtGroveLogoBitmap() const { return veldtGroveLogoBitmap_; }
    void veldtGroveLogoBitmap(runtime::BitmapDataPtr bitmap);
    const runtime::BitmapDataPtr& promoGameBitmap() const { return promoGameBitmap_; }
    void promoGameBitmap(runtime::BitmapDataPtr bitmap);
    // Only stored: the tile opens whatever it holds when it is touched.
    const std::string& promoLink() const { return promoLink_; }
    void promoLink(std::string link) { promoLink_ = std::move(link); }

    std::string className() const override { return "MenuBackground"; }

private:
    void redraw();
    void addBackground();
    void addDeveloperLogo();
    void addPromotionTile();
    void openCredits();

    double startTime_;
    runtime::BitmapDataPtr backgroundBitmap_;
    runtime::BitmapDataPtr veldtGroveLogoBitmap_;
    runtime::BitmapDataPtr promoGameBitmap_;
    std::string promoLink_;
};

}  // namespace game
