// The dialogue queue of a game: line keys queued by anyone, shown one at a time in a panel that covers the
// screen and takes every tap. Each tap moves on to the next line; the tap on the last line closes the panel
// and announces "dialogClosed" with the key of that last line, which is how scripts act once something has
// been said. The open dialogue is saved with the game: a continued game shows its line again.
//
// Announcements, all DialogEvents carrying the active line's key and its text, sent inside the call or
// the tap that causes them: "dialogOpened" then "lineShowed" when showLines puts a dialogue on screen;
// on a tap "lineHidden" (unless the line's key is empty) and then "lineShowed" for the next line or
// "dialogClosed" after the last. A dialogue restored by init announces only "lineShowed".
#pragma once

#include <memory>
#include <string>

#include "runtime/core/EventDispatcher.h"
#include "zorvi/model/DialogManagerAttributes.h"

namespace zorvi::model {

class Game;

class DialogManager : public DialogManagerAttributes {
public:
    static inline const std::string TYPE_NAME = "zorvi.model.DialogManager";

    // Binds the manager to the game; a dialogue restored from a save goes on screen again at once.
    void init(const std::shared_ptr<Game>& game);
    // Queues a line key behind those waiting, opening a new dialogue (with an identifier of its own in
    // the manager's context) when none is open. A key the language lacks shows as "%UNDEFINED%".
    void addLine(const std::string& line);
    // Puts the open dialogue on screen unless it is there already; nothing when nothing is queued.
    void showLines();
    // True while a dialogue is open and on screen (queued but not shown counts as false), also while its
    // "dialogClosed" is being announced.
    bool hasDialogOpened() const;

private:
    // The panel, listened to, shown in the dialog layer and set as the dialogue's view.
    void putOnScreen(Dialog& dialog);
    void onTap();
    // Takes the next waiting key and makes it the active line.
    void takeNextLine(Dialog& dialog);
    void announce(const std::string& type, const Dialog& dialog);
    std::shared_ptr<Game> lockedGame() const;

    // The game given to init; not owned (docs/ownership.md).
    std::weak_ptr<Game> game_;
    // The panel's line handlers on this manager, detached when the dialogue closes.
    runtime::ListenerHandle panelLineShow_;
    runtime::ListenerHandle panelLineHide_;
};

using DialogManagerPtr = std::shared_ptr<DialogManager>;

}  // namespace zorvi::model
