// A running game comes apart completely: when it ends, its managers and views go with it while its models
// stay in the context, and when the context goes, the models go too.
//
// The views and managers of the engine are stood in for here by display objects made from the fixture
// movies and small classes that follow the same rules (docs/ownership.md): models hold their views
// weakly, views their models, managers the game, and listeners capture weakly what they do not own.
#include "zorvi/model/Game.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tavik/ManagedObjectContext.h"
#include "Tavik/ManagedObjectEvent.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"
#include "runtime/movie/DisplayClass.h"
#include "runtime/time/VirtualTime.h"
#include "zorvi/gameplay/AssetManager.h"
#include "zorvi/gameplay/SceneParser.h"
#include "zorvi/gameplay/SourceTreeFiles.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"

namespace zorvi::model {
namespace {

using runtime::DisplayObject;
using runtime::DisplayObjectPtr;
using runtime::MovieClip;
using runtime::Sprite;
using Tavik::ManagedObject;
using Tavik::ManagedObjectPtr;

// Each scene brings eight models, itself, five objects and two hot spots, so 13 scenes give 104 of
// the watched models. The expected line "dialog_Scene13" spells this number out and has to change
// with it.
constexpr int SCENES = 13;
constexpr int ITEMS = 20;
// These go into the inventory's oldItems, after the ITEMS that go into its items.
constexpr int USED_ITEMS = 5;

// A view of one model, referring to it weakly.
template <class Model>
class ModelView : public Sprite {
public:
    explicit ModelView(const std::shared_ptr<Model>& model) : model_(model) {}
    std::shared_ptr<Model> model() const { return model_.lock(); }

private:
    // Once the model is gone, model() gives null; the view never prolongs the life of what it
    // shows.
    std::weak_ptr<Model> model_;
};

// A gameplay manager: bound to the game weakly, following the inventory's selection with a weak capture.
class Manager : public runtime::EventDispatcher {
public:
    // The manager must already be held by a shared_ptr, because shared_from_this throws otherwise;
    // that is why this is a separate step and not the constructor. The game must have its
    // inventory by then.
    void init(const GamePtr& game) {
        game_ = game;
        std::weak_ptr<Manager> self = std::static_pointer_cast<Manager>(shared_from_this());
        // The listener is never removed and stays on the inventory, which outlives the manager in
        // the context. A strong capture would keep the manager alive after the game, and a bare
        // this would dangle; with the weak one a late change simply does nothing.
        game->inventory()->addEventListener(Inventory::ATTRIBUTE_SELECTED_ITEM_ID, [self](runtime::Event&) {
            if (auto manager = self.lock()) ++manager->selectionChanges_;
        });
    }
    int selectionChanges() const { return selectionChanges_; }

private:
    std::weak_ptr<Game> game_;
    int selectionChanges_ = 0;
};

// The game with the run-time parts that it owns while it runs.
class RunningGame : public Game {
public:
    // Strong references, released with the game. Members go in reverse order of declaration: the
    // managers first, then the view, then the asset manager, and the Game base after them.
    std::shared_ptr<gameplay::AssetManager> assetManager;
    std::shared_ptr<Sprite> view;
    std::vector<std::shared_ptr<Manager>> managers;
};

// Copies every listed attribute the view has as a property onto it, and follows its changes, capturing the
// view weakly.
void mirror(ManagedObject& model, const std::vector<std::string>& attributes, const DisplayObjectPtr& view) {
    // The handlers below are stored in the model, so a strong pointer in them would tie the view's
    // life to the model's.
    std::weak_ptr<DisplayObject> shown = view;
    for (const std::string& attribute : attributes) {
        // A view without a property of that name is skipped for this attribute only. The current
        // frame is neither copied nor followed, so a clip keeps its own.
        if (!view->hasProperty(attribute) || attribute == SceneObject::ATTRIBUTE_CURRENT_FRAME) continue;
        // The listener hears later changes only, so the value the model has now is copied first.
        view->setProperty(attribute, model.getAttribute(attribute));
        // The event is listened for under the attribute's name, so its type also names the
        // property to set.
        model.on<Tavik::ManagedObjectEvent>(attribute, [shown](Tavik::ManagedObjectEvent& event) {
            if (auto follower = shown.lock()) follower->setProperty(event.type(), event.newValue);
        });
    }
}

// Parent first, then each subtree in order: a panel with one text field adds two entries. Only
// weak pointers are stored, so watching a tree keeps nothing in it alive.
void collectTree(const DisplayObjectPtr& object, std::vector<std::weak_ptr<runtime::Object>>& into) {
    into.push_back(object);
    if (const auto* children = object->childList()) {
        for (const auto& child : *children) collectTree(child, into);
    }
}

// Expired entries stay in the list, so its size remains the number once watched and can be
// compared with this count.
std::size_t alive(const std::vector<std::weak_ptr<runtime::Object>>& watched) {
    std::size_t count = 0;
    for (const auto& object : watched) count += !object.expired();
    return count;
}

class OwnershipTest : public ::testing::Test {
protected:
    runtime::VirtualTime time;
    runtime::StagePtr stage = std::make_shared<runtime::Stage>(1050, 700);
    // The models belong to this context, so the test can free them by resetting this pointer.
    Tavik::ManagedObjectContextPtr context = std::make_shared<Tavik::ManagedObjectContext>();
    // buildModels takes pointers to members of this manifest and its factories read it through the
    // fixture, so it has to stay in place while the scenes are parsed.
    runtime::AssetManifest manifest{members(), gameplay::sourceTreeFiles()};
    std::shared_ptr<RunningGame> game;
    std::vector<std::weak_ptr<runtime::Object>> models, views, managers;
    // The views given to the game to keep.
    std::vector<std::weak_ptr<DisplayObject>> kept;

    // Thirteen scenes made from the fixture room, and the item picture of the fixture badge.
    static std::vector<runtime::AssetManifest::Member> members() {
        std::vector<runtime::AssetManifest::Member> list;
        // Every scene is made from the same room and so has the same contents, which is what lets
        // the test multiply by SCENES. Names count from 1, and buildModels looks the members up by
        // the same names.
        for (int i = 1; i <= SCENES; ++i) list.push_back(gameplay::sceneFixture(sceneName(i), "Room.svg"));
        list.push_back({"Item", runtime::AssetKind::Movie, "tests/fixtures/movies/Badge.svg"});
        return list;
    }
    static std::string sceneName(int i) { return "Scene" + std::to_string(i); }

    // A new instance of the catalogue's class; an empty clip for the room's packaged class, which no
    // catalogue key names.
    DisplayObjectPtr instance(const std::string& asset) {
        // Reads the game's asset manager, so it works only after startGame has given it the
        // manifest.
        auto definition = game->assetManager->getArbitraryAsset(asset).objectAs<runtime::DisplayClass>();
        return definition ? definition->instantiate() : std::make_shared<MovieClip>();
    }

    // The order matters: the models are needed by the views made for them, the managers listen to
    // an inventory that buildModels creates, and the watching comes last because it walks
    // everything built before.
    void startGame() {
        game = context->createManagedObject<RunningGame>();
        game->assetManager = std::make_shared<gameplay::AssetManager>();
        game->assetManager->addEmbeddedAssets(manifest);
        // Lets the work that adding the assets started run out before anything looks them up.
        time.settle();
        buildModels();
        buildViews();
        for (int i = 0; i < 4; ++i) {
            game->managers.push_back(std::make_shared<Manager>());
            game->managers.back()->init(game);
        }
        // Comes before collectWatched, which tells the shown views from the merely kept ones by
        // whether they have a stage.
        stage->addChild(game->view);
        collectWatched();
    }

    // All models are created through the context and only then handed to the game, so they can
    // stay behind when it ends.
    void buildModels() {
        game->language(context->createManagedObject<Language>());
        game->inventory(context->createManagedObject<Inventory>());
        // Item0 to Item19 go to the items and Item20 to Item24 to the old items.
        for (int i = 0; i < ITEMS + USED_ITEMS; ++i) {
            auto item = context->createManagedObject<Item>();
            item->name("Item" + std::to_string(i));
            (i < ITEMS ? game->inventory()->items() : game->inventory()->oldItems())->push(item);
        }
        game->dialogManager(context->createManagedObject<DialogManager>());
        auto dialog = context->createManagedObject<Dialog>();
        // Differs from the line that a touch on the last scene's door sets later, so the test can
        // see that the touch arrived.
        dialog->activeLine("dialog_Scene1_door");
        game->dialogManager()->activeDialog(dialog);

        std::vector<gameplay::SceneMovieClass> classes;
        std::vector<std::string> names;
        for (int i = 1; i <= SCENES; ++i) {
            const auto* member = manifest.find(sceneName(i));
            // The member pointer is captured by value, so each factory keeps its own scene after
            // the loop has moved on.
            classes.push_back([this, member] { return manifest.movieClass(*member)->instantiateContainer(); });
            names.push_back(sceneName(i));
        }
        // Both lists were filled in one loop, so a class and its name stand at the same position.
        gameplay::SceneParser parser(classes, names, context);
        parser.parse();
        time.settle();
        game->sceneNavigator(context->createManagedObject<SceneNavigator>());
        for (const ScenePtr& scene : parser.scenes()) game->sceneNavigator()->scenes()->push(scene);
        ASSERT_EQ(game->sceneNavigator()->scenes()->length(), SCENES);
    }

    // As the factory, the scenes, the navigator, the inventory and the dialogue manager will build them.
    void buildViews() {
        game->view = std::make_shared<Sprite>();
        std::vector<std::shared_ptr<Sprite>> layers;
        // Layers 0, 1, 2 and 4 get contents below; the other four stay empty but count among the
        // watched views. The local vector holds them only until this method ends, the game's view
        // from then on.
        for (int i = 0; i < 8; ++i) layers.push_back(game->view->addChild(std::make_shared<Sprite>()));
        auto& sceneLayer = layers[0];
        auto& descriptionLayer = layers[1];
        auto& inventoryLayer = layers[2];
        auto& dialogLayer = layers[4];

        auto sceneContainer = sceneLayer->addChild(std::make_shared<Sprite>())->addChild(std::make_shared<Sprite>());
        game->sceneNavigator()->scenes()->each([&](const ManagedObjectPtr& child) {
            auto scene = std::static_pointer_cast<Scene>(child);
            auto view = sceneView(scene);
            game->keepView(*scene, view);
            kept.push_back(view);
            // Only the first scene is put on show. The other twelve views have no parent and live
            // solely because the game keeps them.
            if (sceneContainer->numChildren() == 0) sceneContainer->addChild(view);
        });

        auto bar = inventoryLayer->addChild(std::make_shared<Sprite>());
        auto slots = bar->addChild(std::make_shared<Sprite>());
        auto zoomContainer = bar->addChild(std::make_shared<Sprite>());
        game->inventory()->items()->each([&](const ManagedObjectPtr& child) {
            auto item = std::static_pointer_cast<Item>(child);
            // Each item has two views: this slot, owned by the display tree, and a zoom, kept by
            // the game. Of the 20 zooms one is also in the tree.
            slots->addChild(std::make_shared<ModelView<Item>>(item))->addChild(instance("ItemBadge"));
            auto zoom = std::make_shared<ModelView<Item>>(item);
            zoom->addChild(instance("ItemBadge"));
            game->keepView(*item, zoom);
            kept.push_back(zoom);
            if (zoomContainer->numChildren() == 0) zoomContainer->addChild(zoom);
        });

        auto panel = dialogLayer->addChild(std::make_shared<ModelView<Dialog>>(game->dialogManager()->activeDialog()));
        panel->addChild(std::make_shared<runtime::TextField>())->setText("The door is locked.");
        descriptionLayer->addChild(std::make_shared<runtime::TextField>())->setText("A door");
    }

    std::shared_ptr<ModelView<Scene>> sceneView(const ScenePtr& scene) {
        auto view = std::make_shared<ModelView<Scene>>(scene);
        std::weak_ptr<Scene> weakScene = scene;
        std::weak_ptr<Game> weakGame = std::static_pointer_cast<Game>(game);
        scene->objects()->each([&](const ManagedObjectPtr& child) {
            auto object = std::static_pointer_cast<SceneObject>(child);
            auto clip = std::dynamic_pointer_cast<MovieClip>(instance(*object->asset()));
            ASSERT_TRUE(clip) << *object->asset();
            // The model does not keep the clip alive; adding it to the scene's view further down
            // does.
            object->view(clip);
            mirror(*object, SceneObject::ATTRIBUTES, clip);
            // A touch reaches the scene and the game, neither of which the clip owns.
            clip->addEventListener("mouseUp", [weakScene, weakGame](runtime::Event&) {
                // The clip may be touched when either is gone, so both are locked and the touch is
                // dropped unless both are there.
                auto touchedScene = weakScene.lock();
                auto runningGame = weakGame.lock();
                if (touchedScene && runningGame) runningGame->dialogManager()->activeDialog()->activeLine("dialog_" + *touchedScene->name());
            });
            view->addChild(clip);
        });
        scene->hotSpots()->each([&](const ManagedObjectPtr& child) {
            auto hotSpot = std::static_pointer_cast<HotSpot>(child);
            auto area = std::make_shared<MovieClip>();
            area->graphics().beginFill(0x0000FF);
            area->graphics().drawRect(0, 0, hotSpot->width(), hotSpot->height());
            area->graphics().endFill();
            hotSpot->view(area);
            mirror(*hotSpot, HotSpot::ATTRIBUTES, area);
            view->addChild(area);
        });
        mirror(*scene, Scene::ATTRIBUTES, view);
        return view;
    }

    void collectWatched() {
        // The game is one of the watched models, which is why one fewer is expected alive after it
        // has ended.
        models.push_back(game);
        // The parts have different types, and a braced list needs one, hence the conversions to
        // ManagedObjectPtr.
        for (const ManagedObjectPtr& part : {ManagedObjectPtr(game->language()), ManagedObjectPtr(game->inventory()),
                                             ManagedObjectPtr(game->dialogManager()),
                                             ManagedObjectPtr(game->dialogManager()->activeDialog()),
                                             ManagedObjectPtr(game->sceneNavigator())}) {
            models.push_back(part);
        }
        for (const auto& list : {game->inventory()->items(), game->inventory()->oldItems()}) {
            list->each([&](const ManagedObjectPtr& item) { models.push_back(item); });
        }
        game->sceneNavigator()->scenes()->each([&](const ManagedObjectPtr& child) {
            auto scene = std::static_pointer_cast<Scene>(child);
            models.push_back(scene);
            scene->objects()->each([&](const ManagedObjectPtr& object) { models.push_back(object); });
            scene->hotSpots()->each([&](const ManagedObjectPtr& hotSpot) { models.push_back(hotSpot); });
        });
        collectTree(game->view, views);
        for (const auto& weak : kept) {
            auto view = weak.lock();
            // Kept views with a stage were already reached from the game's view, so skipping them
            // counts each view once. Of the 33 kept views, 13 scenes and 20 zooms, two are on the
            // stage and 31 are walked here.
            if (view && view->stage() == nullptr) collectTree(view, views);
        }
        for (const auto& manager : game->managers) managers.push_back(manager);
    }
};

TEST_F(OwnershipTest, EndingTheGameFreesItsViewsAndManagersAndDroppingTheContextFreesTheModels) {
    startGame();
    // A fatal assertion in a helper only returns from that helper, so the test has to stop itself
    // here.
    if (HasFatalFailure()) return;
    // 1 game, 5 parts, 25 items, 13 scenes of 5 objects and 2 hot spots.
    EXPECT_EQ(models.size(), 1u + 5 + ITEMS + USED_ITEMS + SCENES * 8);
    // The sprites built here alone make 201: 11 for the root, layers and scene containers, 104 for
    // the scenes, 3 for the inventory bar, 80 for the items, 2 for the panel and 1 for the
    // description.
    EXPECT_GT(views.size(), 150u);
    EXPECT_EQ(alive(views), views.size());

    // While the game runs, the views of scenes not shown stay alive and follow their models.
    auto lastScene = std::static_pointer_cast<Scene>(game->sceneNavigator()->scenes()->objectAt(SCENES - 1));
    auto door = std::static_pointer_cast<SceneObject>(lastScene->objects()->objectAt(1));
    {
        // The block ends this strong reference before the game does; held longer, it would keep
        // the door's clip alive and the count of views could not reach 0.
        auto doorView = door->view();
        ASSERT_TRUE(doorView);
        EXPECT_EQ(doorView->stage(), nullptr);
        door->visible(false);
        EXPECT_FALSE(doorView->visible());
        runtime::Event touch("mouseUp");
        doorView->dispatchEvent(touch);
        EXPECT_EQ(game->dialogManager()->activeDialog()->activeLine(), "dialog_Scene13");
    }
    // One change has to reach the manager through its weak capture, which shows that the listener
    // works before its silence is relied on.
    game->inventory()->selectedItemId(Tavik::ManagedObjectId::UNDEFINED);
    EXPECT_EQ(game->managers.front()->selectionChanges(), 1);

    // The game ends: its view leaves the stage and the context lets go of it.
    stage->removeChild(game->view);
    // Three owners have to let go: the stage of the view, the context of the game, and the fixture
    // of its own pointer. The fixture's goes last, so the game still exists while
    // removeSelfFromContext runs on it.
    std::weak_ptr<Game> ended = std::static_pointer_cast<Game>(game);
    game->removeSelfFromContext();
    game.reset();
    EXPECT_TRUE(ended.expired());
    EXPECT_EQ(alive(views), 0u);
    EXPECT_EQ(alive(managers), 0u);
    // Of the 135 watched models 134 remain, all but the game, although every view of them is gone.
    EXPECT_EQ(alive(models), models.size() - 1);
    EXPECT_FALSE(door->view());

    // These two are strong references of the test itself and would keep their models alive after
    // the context.
    door.reset();
    lastScene.reset();
    context.reset();
    EXPECT_EQ(alive(models), 0u);
}

TEST_F(OwnershipTest, AKeptViewLivesUntilAnotherOrNoneIsKeptForItsModel) {
    Game running;
    Item key, food;
    auto first = std::make_shared<Sprite>();
    auto second = std::make_shared<Sprite>();
    auto other = std::make_shared<Sprite>();
    // Taken before the moves below, which leave the local pointers empty and the game as the only
    // owner. Only then does expiry show what the game holds.
    std::weak_ptr<Sprite> firstKept = first, secondKept = second, otherKept = other;
    running.keepView(key, std::move(first));
    running.keepView(food, std::move(other));
    EXPECT_FALSE(firstKept.expired());
    // Keeping a second view for the same model replaces the first one, which nothing else owns, so
    // it is freed at once.
    running.keepView(key, std::move(second));
    EXPECT_TRUE(firstKept.expired());
    EXPECT_FALSE(secondKept.expired());
    // Keeping null for a model frees its view and leaves the view kept for the other model alone.
    running.keepView(key, nullptr);
    EXPECT_TRUE(secondKept.expired());
    EXPECT_FALSE(otherKept.expired());
}

}  // namespace
}  // namespace zorvi::model
