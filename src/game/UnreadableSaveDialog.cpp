#include "game/UnreadableSaveDialog.h"

#include "game/Line.h"

namespace game {

UnreadableSaveDialog::UnreadableSaveDialog(const zorvi::gameplay::AssetManager& assetManager,
                                           const zorvi::gameplay::GameSettings& settings)
    : MenuDialog(assetManager, settings, Line::saveUnreadable, {Line::buttonOK}) {}

}  // namespace game
