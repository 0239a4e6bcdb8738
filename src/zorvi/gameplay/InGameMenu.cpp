/*
 * Creates the platform's icon bar, hands it to the menu layer and keeps only a weak reference to
 * it. Handlers are then attached by icon name, which needs init to have run: before that there is
 * no bar, and setTouchHandler only writes a trace line.
 */
#include "zorvi/gameplay/InGameMenu.h"

#include "runtime/core/Trace.h"
#include "runtime/sound/SoundPlayer.h"
#include "zorvi/gameplay/ViewFactory.h"
#include "zorvi/model/Game.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/web/InGameMenuWebView.h"

namespace zorvi::gameplay {

namespace {

// A tap on `shown` hides it, shows `hidden` and then switches the sound. The icons hold each other's
// listeners, so each refers to the other weakly.
void swapOnTap(const runtime::MovieClipPtr& shown, const runtime::MovieClipPtr& hidden, void (*switchSound)()) {
    std::weak_ptr<runtime::MovieClip> weakShown = shown;
    std::weak_ptr<runtime::MovieClip> weakHidden = hidden;
    shown->addEventListener(runtime::MouseEvent::CLICK, [weakShown, weakHidden, switchSound](runtime::Event&) {
        if (auto icon = weakShown.lock()) icon->setVisible(false);
        if (auto icon = weakHidden.lock()) icon->setVisible(true);
        switchSound();
    });
}

}  // namespace

void InGameMenu::init(const std::shared_ptr<model::Game>& game) {
    const view::base::InGameMenuViewPtr bar = game->viewFactory()->createMenuView();
    view_ = bar;
    game->view()->menuContainer()->addChild(bar);
    wireAudioIcons();
}

void InGameMenu::setTouchHandler(const std::string& target, TouchHandler onTouch) {
    const view::base::InGameMenuViewPtr bar = view();
    // A missing bar and a bar without the icon take the same way out, a trace line and no
    // listener.
    const runtime::MovieClipPtr icon = bar ? bar->icon(target) : nullptr;
    if (!icon) {
        runtime::Trace::write("The icon bar has no icon \"" + target + "\" to attach a touch handler to.");
        return;
    }
    icon->on<runtime::MouseEvent>(runtime::MouseEvent::CLICK, std::move(onTouch));
}

// The cast picks out the web bar; for another platform's bar it gives null and nothing is wired.
// Both icons are required, since each tap hides one and shows the other.
void InGameMenu::wireAudioIcons() {
    auto bar = std::dynamic_pointer_cast<view::web::InGameMenuWebView>(view());
    if (!bar || !bar->audioOnIcon() || !bar->audioOffIcon()) return;
    // The two calls mirror each other: a tap on the "on" icon mutes and leaves the "off" icon
    // showing, and a tap on that one unmutes and brings the first back.
    swapOnTap(bar->audioOnIcon(), bar->audioOffIcon(), [] { runtime::SoundPlayer::current().mute(); });
    swapOnTap(bar->audioOffIcon(), bar->audioOnIcon(), [] { runtime::SoundPlayer::current().unmute(); });
}

}  // namespace zorvi::gameplay
