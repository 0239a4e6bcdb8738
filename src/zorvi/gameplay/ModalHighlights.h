// The focus area of an open modal question: it takes the focus when a modal opens and hands it to the
// scene when the modal closes. No key acts in it, so a modal is answered by a pointer; the marks and the
// cursor are hidden meanwhile.
#pragma once

#include "zorvi/gameplay/HighlightsArea.h"

namespace zorvi::gameplay {

class ModalHighlights final : public HighlightsArea {
public:
    ModalHighlights(const std::shared_ptr<model::Game>& game, view::base::KeyboardHighlightsViewPtr view);

    void gainedFocus() override;

    std::string className() const override { return "ModalHighlights"; }
};

}  // namespace zorvi::gameplay
