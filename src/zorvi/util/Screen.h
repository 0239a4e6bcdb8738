// The screen the game is laid out on: its size, the ratios from the design size, and the platform tests.
//
// Layout is written in pixels of a design screen (640 x 480); every length is multiplied by
// scaleRatioHorizontal and every text size by textRatio. Sizes are read anew on every request, so they
// follow a change of the screen; the start-up code calls init once, before anything reads them.
#pragma once

#include <memory>

namespace runtime {
class DisplayObject;
class Stage;
}  // namespace runtime

namespace zorvi::util {

class Screen {
public:
    // The shortest longer side, in inches, of a tablet's screen.
    static inline double tabletScreenMinimumInches = 5;

    static void init(runtime::Stage& displaySurface, double designWidth, double designHeight, bool web = true);

    // Web: the display surface's size; otherwise the device's full screen.
    static double width();
    static double height();
    static double originalWidth() { return designWidth_; }
    static double originalHeight() { return designHeight_; }
    static double scaleRatioHorizontal() { return width() / designWidth_; }
    static double scaleRatio() { return scaleRatioHorizontal(); }
    static double scaleRatioVertical() { return height() / designHeight_; }
    // The screen density in dots per inch, fraction cut.
    static int dpi();
    static double textRatio();

    static bool isWeb() { return web_; }
    // Narrower than 16:10 as the screen stands, and a longer side of at least tabletScreenMinimumInches.
    static bool isTablet();
    static bool isPhone() { return !isWeb() && !isTablet(); }

    // The larger of targetWidth / width and targetHeight / height: the factor that covers the target.
    static double calculateScaleRatioToFill(double width, double height, double targetWidth, double targetHeight);
    // Scales the object as it stands so that it covers the screen, overflowing in one direction; with
    // center, puts its middle at the screen's middle. An object without extent is left alone.
    static void fitToScreenSize(runtime::DisplayObject& displayObject, bool center = false);

private:
    static runtime::Stage& displaySurface();

    static inline std::weak_ptr<runtime::Stage> displaySurface_;
    static inline double designWidth_ = 0;
    static inline double designHeight_ = 0;
    static inline bool web_ = false;
};

}  // namespace zorvi::util
