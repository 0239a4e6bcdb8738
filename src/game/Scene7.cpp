#include "game/Scene7.h"

#include "game/Audio.h"
#include "game/Items.h"
#include "game/Line.h"
#include "zorvi/model/Inventory.h"

namespace game {

void Scene7::bindHandlers() {
    onDialogClosed([this](const std::string& line) { onDialogClose(line); });
}

void Scene7::onDialogClose(const std::string& line) {
    if (line == Line::dialog_Scene7_key) {
        inventory()->addItem(Items::ITEM_KEY);
        // Hidden, the key takes no further touch: it is had once.
        hide("key");
    } else if (line == Line::dialog_Scene7_tag) {
        play(Audio::CAT_MEOW);
    }
}

}  // namespace game
