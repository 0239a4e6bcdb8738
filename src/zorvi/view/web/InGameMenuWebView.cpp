/*
 * Extends the base's icon bar and its lookup by name with two audio icons; other names go on to
 * the base. Each layout hides the audio-off icon again.
 */
#include "zorvi/view/web/InGameMenuWebView.h"

namespace zorvi::view::web {

runtime::MovieClipPtr InGameMenuWebView::icon(std::string_view name) const {
    if (name == AUDIO_ON_ICON) return audioOnIcon_;
    if (name == AUDIO_OFF_ICON) return audioOffIcon_;
    return InGameMenuView::icon(name);
}

void InGameMenuWebView::redraw() {
    InGameMenuView::redraw();
    if (!skin()) return;
    if (hintsIcon()) placeAtTheTop(*hintsIcon(), iconsHorizontalMargin());
    if (audioOnIcon_) {
        addIcon(audioOnIcon_, ratio());
        placeInTheTopRightCorner(*audioOnIcon_);
        // Measured from the audio-on icon, which must have its size and place by now: with that
        // icon at 900, a width of 50 and a gap of 10 give 840.
        if (moreGamesIcon()) placeAtTheTop(*moreGamesIcon(), audioOnIcon_->x() - moreGamesIcon()->width() - iconsGap());
    }
    if (audioOffIcon_) {
        addIcon(audioOffIcon_, ratio());
        audioOffIcon_->setVisible(false);
        placeInTheTopRightCorner(*audioOffIcon_);
    }
}

void InGameMenuWebView::placeInTheTopRightCorner(runtime::MovieClip& icon) const {
    placeAtTheTop(icon, screenWidth() - icon.width() - iconsHorizontalMargin());
}

}  // namespace zorvi::view::web
