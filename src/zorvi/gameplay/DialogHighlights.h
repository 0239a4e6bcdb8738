// The focus area of the open dialogue: it takes the focus when a dialogue opens and hands it to the scene
// when the dialogue closes. Enter moves the dialogue on, as a tap on its panel does; the arrows do nothing.
// The marks and the cursor are hidden while it has the focus.
#pragma once

#include "zorvi/gameplay/HighlightsArea.h"

namespace zorvi::gameplay {

class DialogHighlights final : public HighlightsArea {
public:
    DialogHighlights(const std::shared_ptr<model::Game>& game, view::base::KeyboardHighlightsViewPtr view);

    // A "click" on the open dialogue's panel; nothing while no dialogue is on screen.
    void controlEnter() override;
    void gainedFocus() override;

    std::string className() const override { return "DialogHighlights"; }
};

}  // namespace zorvi::gameplay
