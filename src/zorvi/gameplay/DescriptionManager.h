// Drives the one-line description bar: shows a line, rendered with its replacements, and hides it, and
// follows the inventory's selection (the selected item's description while one is selected).
//
// Announcements, as DescriptionEvents with the line key and the rendered text: "lineShowed" for each new
// line (a line replacing another sends no "lineHidden"), "lineHidden" when a shown line is hidden.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/EventDispatcher.h"

namespace zorvi::model {
class Game;
}

namespace zorvi::gameplay {

class DescriptionManager : public runtime::EventDispatcher {
public:
    // From a tag name of the line's template to the line key whose text goes in, first letter lowered.
    using Replacements = std::map<std::string, std::string>;

    // Builds the bar in the description layer and follows the inventory's selection; a selection that is
    // already there (a continued game) shows its item's line at once.
    void init(const std::shared_ptr<model::Game>& game);
    // Nothing when the line is already shown, even with other replacements.
    void show(const std::string& line, Replacements replacements = {});
    // Nothing when no line is shown.
    void hide();

    std::string className() const override { return "DescriptionManager"; }

private:
    void announce(const std::string& type);
    // The line's text with each tag filled by its replacement line's text, first letter lowered.
    std::string renderedText() const;

    // The game given to init; not owned (docs/ownership.md).
    std::weak_ptr<model::Game> game_;
    std::optional<std::string> line_;
    Replacements tags_;
};

using DescriptionManagerPtr = std::shared_ptr<DescriptionManager>;

}  // namespace zorvi::gameplay
