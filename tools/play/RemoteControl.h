// The television's remote control in a player's hand: the arrows steer the focus to what the player wants
// -- a mark of the scene (a child, the back button), a slot of the item column -- and Enter touches it; one
// Enter reads each line of a dialogue, and one closes an advert that covers the game. Keys go through the stage's key input only, each followed by the
// time the cursor takes to move, and only once the game hears keys (it does not while its input is locked).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zorvi::gameplay {
class KeyboardHighlights;
}

namespace play {

class Player;

class RemoteControl {
public:
    explicit RemoteControl(Player& player) : player_(player) {}

    // Enter on the current scene's mark of that name, steered to first; waits for the mark as a touch
    // waits for its target.
    void enterOnMark(const std::string& name, const std::string& what);
    // Enter on the held item's slot in the column.
    void enterOnSlot(const std::string& item);
    // Enter on the open dialogue: its next line, or its end.
    void enterOnDialogue();
    // The save key, and the wait for the disk.
    void pressSave();
    // The back button's mark bears the button's name.
    std::string backButtonMark() const;

private:
    // The game's focus navigation, once it hears keys and the area is free; waits for it, closing an advert
    // in its way.
    zorvi::gameplay::KeyboardHighlights& hub(const std::function<bool(zorvi::gameplay::KeyboardHighlights&)>& ready,
                                             const std::string& what);
    void press(std::uint32_t key);

    Player& player_;
};

}  // namespace play
