// A game screen built headless by the view factory from the embedded content, as a running game would
// show it: Scene1 in the navigator, the description bar, the inventory, the icon bar, and on request items,
// a selection, a dialogue line and a modal question. For screenshots and the drawing benchmark.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Tavik/ManagedObjectContext.h"
#include "runtime/assets/AssetManifest.h"
#include "runtime/host/HeadlessHost.h"
#include "zorvi/gameplay/AssetManager.h"
#include "zorvi/gameplay/GameSettings.h"
#include "zorvi/gameplay/Modal.h"
#include "zorvi/gameplay/ViewFactory.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Language.h"
#include "zorvi/model/Scene.h"
#include "zorvi/view/base/DescriptionView.h"
#include "zorvi/view/base/DialogView.h"
#include "zorvi/view/base/GameView.h"
#include "zorvi/view/base/InGameMenuView.h"
#include "zorvi/view/base/InventoryView.h"
#include "zorvi/view/base/ItemView.h"
#include "zorvi/view/base/ItemZoomView.h"
#include "zorvi/view/base/ModalView.h"
#include "zorvi/view/base/SceneNavigatorView.h"
#include "zorvi/view/base/SceneView.h"

namespace gamescreen {

struct Flavour {
    // For file names: "phone", "tablet", "tv", "web".
    std::string name;
    std::string platform;
    std::string skinFile;
    runtime::ScreenFacts screen;
    // The screen is the display surface, not the device's full screen.
    bool web = false;
};

// The realistic screens of each flavour.
const std::vector<Flavour>& flavours();

class GameScreen {
public:
    explicit GameScreen(const Flavour& flavour);
    ~GameScreen();

    runtime::HeadlessHost& host() { return host_; }

    // Shows the line's text in the description bar.
    void describe(const std::string& line);
    // Picks the items up, one after another, and waits for their pops.
    void pickUp(const std::vector<std::string>& names);
    // Selects the held item: its slot's look and, when it has one, its close-up.
    void select(const std::string& name);
    // Opens the phone's inventory panel by tapping its icon; nothing on the other flavours.
    void openInventory();
    void say(const std::string& line);
    void ask(const std::string& line, const std::vector<std::string>& buttons);
    // Lets the tweens end.
    void settle();

    const std::shared_ptr<zorvi::view::base::DescriptionView>& descriptionView() const { return description_; }

private:
    zorvi::model::ItemPtr heldItem(const std::string& name) const;

    runtime::HeadlessHost host_;
    std::unique_ptr<runtime::AssetManifest> manifest_;
    zorvi::gameplay::AssetManagerPtr catalogue_;
    zorvi::gameplay::GameSettingsPtr settings_;
    std::unique_ptr<zorvi::gameplay::ViewFactory> factory_;
    Tavik::ManagedObjectContextPtr context_;
    std::shared_ptr<zorvi::model::Language> language_;
    zorvi::model::ScenePtr scene_;
    std::shared_ptr<zorvi::view::base::GameView> game_;
    std::shared_ptr<zorvi::view::base::SceneNavigatorView> navigator_;
    std::shared_ptr<zorvi::view::base::SceneView> sceneView_;
    std::shared_ptr<zorvi::view::base::DescriptionView> description_;
    std::shared_ptr<zorvi::view::base::InventoryView> inventory_;
    std::shared_ptr<zorvi::view::base::InGameMenuView> menu_;
    std::vector<zorvi::model::ItemPtr> items_;
    // The slots and close-ups, which their items refer to without owning.
    std::vector<std::shared_ptr<zorvi::view::base::ItemView>> slots_;
    std::vector<std::shared_ptr<zorvi::view::base::ItemZoomView>> closeUps_;
    std::shared_ptr<zorvi::view::base::DialogView> dialogue_;
    std::shared_ptr<zorvi::gameplay::Modal> modal_;
};

}  // namespace gamescreen
