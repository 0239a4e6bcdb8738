/*
 * Keeps at most one line key with its replacements and turns each change into an event carrying
 * the rendered text. The bar is never called directly: it listens to the manager's own events,
 * while the inventory's selection events call show and hide. Rendering takes the language from the
 * game, so init has to come before the first show.
 */
#include "zorvi/gameplay/DescriptionManager.h"

#include "runtime/core/Errors.h"
#include "runtime/core/Value.h"
#include "zorvi/event/DescriptionEvent.h"
#include "zorvi/event/ItemEvent.h"
#include "zorvi/gameplay/ViewFactory.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/Item.h"
#include "zorvi/util/Mustache.h"
#include "zorvi/view/base/DescriptionView.h"
#include "zorvi/view/base/GameView.h"

namespace zorvi::gameplay {

using event::DescriptionEvent;
using event::ItemEvent;

namespace {

// The text with its first character in lower case; one that is no capital letter stays as it is.
std::string lowerFirst(std::string text) {
    // Only the plain letters A to Z are changed: "Old Key" becomes "old Key", while an accented
    // capital stays as it is.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

}  // namespace

void DescriptionManager::init(const std::shared_ptr<model::Game>& game) {
    game_ = game;
    const view::base::DescriptionViewPtr bar = game->viewFactory()->createDescriptionView();
    game->view()->descriptionContainer()->addChild(bar);
    // The description layer owns the bar; the manager's listeners hold it weakly.
    std::weak_ptr<view::base::DescriptionView> weakBar = bar;
    // The bar is subscribed before the inventory is looked at, since the show at the end of init
    // may already announce a line that the bar has to receive.
    on<DescriptionEvent>(DescriptionEvent::LINE_SHOWED, [weakBar](DescriptionEvent& event) {
        if (auto shown = weakBar.lock()) shown->onLineShow(event);
    });
    on<DescriptionEvent>(DescriptionEvent::LINE_HIDDEN, [weakBar](DescriptionEvent& event) {
        if (auto shown = weakBar.lock()) shown->onLineHide(event);
    });

    // The game owns this manager and the inventory outlives both, so the inventory's listeners hold the
    // manager weakly.
    std::weak_ptr<DescriptionManager> self = std::static_pointer_cast<DescriptionManager>(shared_from_this());
    const model::InventoryPtr& inventory = game->inventory();
    inventory->on<ItemEvent>(ItemEvent::ITEM_SELECTED, [self](ItemEvent& event) {
        if (auto manager = self.lock()) manager->show(event.item->descriptionLine());
    });
    inventory->on<ItemEvent>(ItemEvent::ITEM_DESELECTED, [self](ItemEvent&) {
        if (auto manager = self.lock()) manager->hide();
    });
    // An item selected before init sent its event when nobody here was listening, so the selection
    // is read once directly.
    if (const std::shared_ptr<model::Item> selected = inventory->selectedItem()) {
        show(selected->descriptionLine());
    }
}

void DescriptionManager::show(const std::string& line, Replacements replacements) {
    // An empty optional equals no string, so the first line gets through, even an empty one.
    if (line_ == line) return;
    // Line and replacements are stored before the announcement because the rendering reads them
    // from the members.
    line_ = line;
    tags_ = std::move(replacements);
    announce(DescriptionEvent::LINE_SHOWED);
}

void DescriptionManager::hide() {
    if (!line_) return;
    // The line is cleared only after the announcement: the hidden event still carries its key and
    // text, and rendering dereferences line_, which must hold a value.
    announce(DescriptionEvent::LINE_HIDDEN);
    line_.reset();
    tags_.clear();
}

void DescriptionManager::announce(const std::string& type) {
    DescriptionEvent event(type);
    event.line = line_;
    event.text = renderedText();
    dispatchEvent(event);
}

std::string DescriptionManager::renderedText() const {
    const std::shared_ptr<model::Game> game = game_.lock();
    // Hiding a shown line renders it as well, so both show and hide can end in this error once the
    // game is gone.
    if (!game) throw runtime::StateError("The description manager is bound to no running game.");
    const model::Language& language = *game->language();
    runtime::ValueRecord values;
    for (const auto& [tag, line] : tags_) values.set(tag, lowerFirst(language.getText(line)));
    return util::Mustache().toHtml(language.getText(*line_), values);
}

}  // namespace zorvi::gameplay
