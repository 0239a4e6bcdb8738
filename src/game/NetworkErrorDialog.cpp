/*
 * Supplies the base dialog with a message key and one OK button, whose click closes it through the
 * inherited buttonTouched.
 */
#include "game/NetworkErrorDialog.h"

#include "game/Line.h"

namespace game {

NetworkErrorDialog::NetworkErrorDialog(const zorvi::gameplay::AssetManager& assetManager,
                                       const zorvi::gameplay::GameSettings& settings)
    : MenuDialog(assetManager, settings, Line::networkUnavailable, {Line::buttonOK}) {}

}  // namespace game
