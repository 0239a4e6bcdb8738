// The in-game icon bar: puts the platform's bar into the menu layer and lets the game shell attach its
// handlers to the icons by name. On the web the bar's two audio icons switch all sound off and on.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/display/MouseEvent.h"
#include "zorvi/view/base/InGameMenuView.h"

namespace zorvi::model {
class Game;
}

namespace zorvi::gameplay {

class InGameMenu {
public:
    static inline const std::string& HINTS_ICON = view::base::InGameMenuView::HINTS_ICON;
    static inline const std::string& MORE_GAMES_ICON = view::base::InGameMenuView::MORE_GAMES_ICON;

    using TouchHandler = std::function<void(runtime::MouseEvent&)>;

    // Builds the icon bar of the game's platform and adds it to the menu layer.
    void init(const std::shared_ptr<model::Game>& game);
    // Adds one more "click" listener to the icon of that name (HINTS_ICON, MORE_GAMES_ICON); none is ever
    // removed. A bar without that icon (the television's has none) gets nothing, with a trace warning.
    void setTouchHandler(const std::string& target, TouchHandler onTouch);

    // The icon bar, which the menu layer owns.
    view::base::InGameMenuViewPtr view() const { return view_.lock(); }

private:
    // The web bar's audio icons: each hides itself, shows the other and mutes or unmutes all sound.
    void wireAudioIcons();

    std::weak_ptr<view::base::InGameMenuView> view_;
};

using InGameMenuPtr = std::shared_ptr<InGameMenu>;

}  // namespace zorvi::gameplay
