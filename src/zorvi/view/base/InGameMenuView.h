// The in-game icon bar: the hints and more-games icons, scaled by the skin, with the hand cursor. The base
// scales and adds them; the flavours place them.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "runtime/display/MovieClip.h"
#include "zorvi/view/base/View.h"

namespace zorvi::view::base {

class InGameMenuView : public View {
public:
    // The icons' names, by which the in-game menu attaches touch handlers for the shell.
    static inline const std::string HINTS_ICON = "hintsIcon";
    static inline const std::string MORE_GAMES_ICON = "moreGamesIcon";

    const runtime::MovieClipPtr& hintsIcon() const { return hintsIcon_; }
    void setHintsIcon(runtime::MovieClipPtr icon) { setPart(hintsIcon_, std::move(icon)); }
    const runtime::MovieClipPtr& moreGamesIcon() const { return moreGamesIcon_; }
    void setMoreGamesIcon(runtime::MovieClipPtr icon) { setPart(moreGamesIcon_, std::move(icon)); }
    // The icon of that name (HINTS_ICON, MORE_GAMES_ICON); null for another name or an icon not set.
    virtual runtime::MovieClipPtr icon(std::string_view name) const;

    double iconsHorizontalMargin() const;
    double iconsVerticalMargin() const;
    double iconsGap() const;

protected:
    // Everything removed; with a skin, the icons that are set scaled and added.
    void redraw() override;
    // The phone's and tablet's layout: the base's, then the hints icon top left and the more-games icon
    // top right, each at the margins.
    void redrawWithIconsInTheTopCorners();
    // Scales the icon uniformly, gives it the hand cursor and adds it.
    void addIcon(const runtime::MovieClipPtr& icon, double scale);
    // Puts the icon at (x, the top margin).
    void placeAtTheTop(runtime::MovieClip& icon, double x) const;

private:
    runtime::MovieClipPtr hintsIcon_;
    runtime::MovieClipPtr moreGamesIcon_;
};

using InGameMenuViewPtr = std::shared_ptr<InGameMenuView>;

}  // namespace zorvi::view::base
