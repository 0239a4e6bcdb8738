#include "game/NewGameDialog.h"

#include "game/Line.h"

namespace game {

NewGameDialog::NewGameDialog(const zorvi::gameplay::AssetManager& assetManager, const zorvi::gameplay::GameSettings& settings)
    : MenuDialog(assetManager, settings, Line::newGame, {Line::buttonNo, Line::buttonYes}) {}

void NewGameDialog::buttonTouched(const std::string& button) {
    // Gone first, so that whatever "complete" starts is not covered by the question.
    removeFromParent();
    if (button != Line::buttonYes) return;
    runtime::Event complete(COMPLETE);
    dispatchEvent(complete);
}

}  // namespace game
