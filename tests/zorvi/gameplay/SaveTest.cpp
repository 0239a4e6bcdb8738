// The one saved game in its local store: written, recognised by its version, read back, deleted; and
// saves that cannot be read, refused with a clear error.
#include "zorvi/gameplay/Save.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Tavik/AMFSerializator.h"
#include "Tavik/ManagedObjectContext.h"
#include "Tavik/ManagedValue.h"
#include "runtime/core/Errors.h"
#include "runtime/core/Trace.h"
#include "runtime/data/LocalStoreFixture.h"
#include "runtime/data/amf3/Decoder.h"
#include "runtime/data/amf3/Encoder.h"
#include "runtime/device/NativeApplication.h"
#include "support/game/TreeComparison.h"
#include "zorvi/model/Dialog.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"

namespace zorvi::gameplay {
namespace {

using model::Game;
using runtime::Value;
using Tavik::ManagedObjectContext;

constexpr const char* LOCATION = "SaveTest";

// Each test gets its own instance, and so its own context and an empty game root, which
// buildGame() fills.
class SaveTest : public runtime::LocalStoreFixture {
protected:
    // Stands before game, because members are initialised in this order and the game is created
    // from the context.
    Tavik::ManagedObjectContextPtr context = std::make_shared<ManagedObjectContext>();
    std::shared_ptr<Game> game = context->createManagedObject<Game>();

    // A game in mid-play: two scenes of two children each with a close-up stacked, two items one of
    // them selected, an open dialogue with a line waiting.
    void buildGame() {
        auto language = context->createManagedObject<model::Language>();
        language->names()->push_back("English");
        language->active("English");
        game->language(language);
        auto inventory = context->createManagedObject<model::Inventory>();
        for (const char* name : {"ItemPen", "ItemHelp"}) {
            auto item = context->createManagedObject<model::Item>();
            item->name(name);
            inventory->items()->push(item);
        }
        // The selection is kept as an identifier and not as the item itself; here it is that of
        // ItemHelp, the second one.
        inventory->selectedItemId(inventory->items()->objectAt(1)->contextId());
        game->inventory(inventory);
        auto dialogManager = context->createManagedObject<model::DialogManager>();
        auto dialog = context->createManagedObject<model::Dialog>();
        // The active line is held apart from the list, which has just the lines still to come.
        dialog->activeLine("dialog_Drawer_note_1");
        dialog->lines()->push_back("dialog_Drawer_note_2");
        dialogManager->activeDialog(dialog);
        game->dialogManager(dialogManager);
        auto navigator = context->createManagedObject<model::SceneNavigator>();
        // Both scenes get children of the same names, so only their identifiers tell the pen of
        // Hall from that of Drawer.
        for (const char* name : {"Hall", "Drawer"}) {
            auto scene = context->createManagedObject<model::Scene>();
            scene->name(name);
            auto object = context->createManagedObject<model::SceneObject>();
            object->name("pen");
            object->currentFrame(2);
            scene->objects()->push(object);
            auto hotSpot = context->createManagedObject<model::HotSpot>();
            hotSpot->name("door");
            hotSpot->mouseEnabled(false);
            scene->hotSpots()->push(hotSpot);
            // Objects and hot spots live in two lists, so their common order is kept separately by
            // identifier, here with the hot spot first.
            scene->childrenOrder()->pushMultiple({hotSpot->contextId(), object->contextId()});
            navigator->scenes()->push(scene);
            // Stack and animation flags grow together, one flag for each stacked scene. The case
            // with three flags for two scenes counts on this.
            navigator->sceneStack()->push(scene->contextId());
            navigator->sceneAnimations()->push(std::make_shared<Tavik::ManagedValue>(true));
        }
        game->sceneNavigator(navigator);
    }

    // A fresh game root in the context, as the menu makes one before it continues.
    std::shared_ptr<Game> freshGame() { return context->createManagedObject<Game>(); }

public:
    // The store's "save" as its record tree, changed, written back.
    void changeSavedTree(const std::function<void(runtime::ValueRecord&)>& change) {
        // Goes round Save and works on the stored bytes, so that a test can write trees that Save
        // itself would not produce. It needs a readable save to begin with. The version key is
        // left alone, so only the tree differs.
        auto store = runtime::LocalStore::open(LOCATION);
        const Value bytes = store->get("save");
        Value tree = runtime::amf3::Decoder::decode(bytes.bytes()->data(), bytes.bytes()->length());
        // The record is changed in place, which is why encoding the same tree afterwards includes
        // the change.
        change(*tree.record());
        store->set("save", std::make_shared<runtime::ByteArray>(runtime::amf3::Encoder::encode(tree)));
    }
};

TEST_F(SaveTest, ASaveIsThereOnceWrittenAndGoneOnceDeleted) {
    buildGame();
    EXPECT_FALSE(Save::hasGameSave(LOCATION));
    Save::createGameSave(*game, LOCATION);
    EXPECT_TRUE(Save::hasGameSave(LOCATION));
    {
        // The block ends this capture before the second one begins, so each flush found belongs to
        // its own deletion.
        runtime::Trace::Capture trace;
        Save::deleteGameSave(LOCATION);
        EXPECT_TRUE(trace.contains(runtime::LocalStore::FLUSHED));
    }
    EXPECT_FALSE(Save::hasGameSave(LOCATION));
    runtime::Trace::Capture trace;
    EXPECT_NO_THROW(Save::deleteGameSave(LOCATION));
    EXPECT_TRUE(trace.contains(runtime::LocalStore::FLUSHED)) << "flushed also when nothing was there";
    // The next run of the program finds what was flushed.
    Save::createGameSave(*game, LOCATION);
    // The writes have to be finished before restart(), as the check after it is about what a new
    // run finds.
    runtime::LocalStore::waitForPendingWrites();
    restart();
    EXPECT_TRUE(Save::hasGameSave(LOCATION));
}

TEST_F(SaveTest, AStoreWithoutBothKeysOfTheRunningVersionHoldsNoSave) {
    buildGame();
    struct Case {
        const char* what;
        std::function<void(runtime::LocalStore&)> change;
    };
    // Each case breaks one condition alone: a key is missing, or the version is there but is not
    // the running one.
    for (const Case& c : {Case{"no version", [](runtime::LocalStore& store) { store.remove("version"); }},
                          Case{"no save", [](runtime::LocalStore& store) { store.remove("save"); }},
                          Case{"another version", [](runtime::LocalStore& store) { store.set("version", "0.9.0"); }}}) {
        // Written anew for each case, so that a key removed in one round is back in the next.
        Save::createGameSave(*game, LOCATION);
        auto store = runtime::LocalStore::open(LOCATION);
        c.change(*store);
        EXPECT_FALSE(Save::hasGameSave(LOCATION)) << c.what;
        // Adds two truth values: one key is left after a removal, and both are left when only the
        // version differs. This shows that hasGameSave() merely looks. The std::string makes the
        // comparison one of text and not of pointers.
        EXPECT_EQ(store->has("save") + store->has("version"), c.what == std::string("another version") ? 2 : 1)
            << c.what << ": nothing is deleted";
    }
}

TEST_F(SaveTest, TheVersionIsTheApplicationsAndOtherwiseOneZeroZero) {
    // The fallback version shows only while no application exists, so this must hold before the
    // next check means anything.
    ASSERT_FALSE(runtime::NativeApplication::hasCurrent());
    EXPECT_EQ(Save::getGameVersion(), "1.0.0");
    buildGame();
    Save::createGameSave(*game, LOCATION);
    EXPECT_EQ(runtime::LocalStore::open(LOCATION)->get("version"), Value("1.0.0"));
    // Created last, because the checks above need the fallback; from here the application's own
    // version is expected.
    runtime::NativeApplication application;
    EXPECT_EQ(Save::getGameVersion(), runtime::NativeApplication::applicationVersion());
}

TEST_F(SaveTest, ALoadedGameHasTheSavedAttributesAndIdentifiersThroughout) {
    buildGame();
    Save::createGameSave(*game, LOCATION);
    // A context of its own keeps the loaded objects apart from the originals, so equal identifiers
    // must have come from the save.
    auto freshContext = std::make_shared<ManagedObjectContext>();
    auto loaded = freshContext->createManagedObject<Game>();
    Save::loadGameSave(*loaded, LOCATION);
    fixture::TreeComparison comparison(freshContext);
    comparison.compareObjects(*game, *loaded, "game");
    // The game, its four parts (language, inventory, dialogue manager, navigator), one dialogue,
    // two items, two scenes and their four children: 14 in all. The count catches a comparison
    // that passes because it skipped part of the tree.
    EXPECT_EQ(comparison.objectsCompared(), 1 + 4 + 1 + 2 + 2 + 4);
}

// Saves that this system would not write, each refused with a FormatError saying what is wrong; the
// context then knows no object, as after any load.
struct UnreadableSave {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    std::string name;
    // Runs on a store that holds a good save and spoils one thing in it, so the refusal can be put
    // down to that.
    std::function<void(SaveTest&)> spoil;
    // Looked for inside the error's text, so a part such as "AMF3" is enough.
    std::string message;
};

// The key must be present and hold a record, as the result of find() is used unchecked. Nested
// calls walk down the tree, for example from dialogManager to activeDialog.
void inRecord(runtime::ValueRecord& record, const std::string& key, const std::function<void(runtime::ValueRecord&)>& change) {
    change(*record.find(key)->record());
}

// Gives a reference into the tree itself, so an assignment through it ends up in the bytes written
// back. The key must hold a list.
runtime::ValueList& listIn(runtime::ValueRecord& record, const std::string& key) { return *record.find(key)->list(); }

// The list is built on the first call and lives until the program ends, so the reference stays
// valid for whoever asks.
const std::vector<UnreadableSave>& unreadableSaves() {
    using runtime::ValueRecord;
    // Ordered from the outside in: first no bytes at all, then bytes that cannot be decoded, then
    // a root of the wrong kind, and from there on trees that decode well but break one rule of the
    // saved game.
    static const std::vector<UnreadableSave> saves{
        {"NoBytes", [](SaveTest&) { runtime::LocalStore::open(LOCATION)->remove("save"); }, "The saved game holds no bytes."},
        {"TextInsteadOfBytes", [](SaveTest&) { runtime::LocalStore::open(LOCATION)->set("save", "a save"); },
         "The saved game holds no bytes."},
        {"Truncated",
         [](SaveTest&) {
             auto store = runtime::LocalStore::open(LOCATION);
             auto bytes = store->get("save").bytes()->bytes();
             // Cuts a copy to its first half, so 101 bytes would become 50; the store changes only
             // with the set() that follows.
             bytes.resize(bytes.size() / 2);
             store->set("save", std::make_shared<runtime::ByteArray>(bytes));
         },
         "AMF3"},
        {"NoAmf3",
         [](SaveTest&) { runtime::LocalStore::open(LOCATION)->set("save", runtime::ByteArray::fromText("{\"save\": 1}")); },
         "AMF3"},
        {"ARootThatIsNoRecord",
         [](SaveTest&) {
             // Sound AMF3 this time, so decoding succeeds and the refusal comes from the check of
             // the root, which is a list here.
             runtime::LocalStore::open(LOCATION)->set(
                 "save", std::make_shared<runtime::ByteArray>(runtime::amf3::Encoder::encode(Value::newList({1, 2}))));
         },
         "The root of the tree to read is not a record."},
        {"ATextWhereAListBelongs",
         [](SaveTest& test) {
             test.changeSavedTree([](ValueRecord& game) {
                 inRecord(game, "inventory", [](ValueRecord& inventory) { inventory.set("items", "ItemPen"); });
             });
         },
         "The tree holds no list under items."},
        {"NoSceneNavigator",
         [](SaveTest& test) { test.changeSavedTree([](ValueRecord& game) { game.erase("sceneNavigator"); }); },
         "The saved game holds no scene navigator."},
        {"AStackedSceneItDoesNotHold",
         [](SaveTest& test) {
             test.changeSavedTree([](ValueRecord& game) {
                 // Replaces the entry of Drawer, the second scene stacked, by an identifier that
                 // nothing in this small tree has.
                 inRecord(game, "sceneNavigator", [](ValueRecord& navigator) { listIn(navigator, "sceneStack")[1] = "id999"; });
             });
         },
         "The saved game stacks a scene that it does not hold."},
        {"AStackedItemInsteadOfAScene",
         [](SaveTest& test) {
             test.changeSavedTree([](ValueRecord& game) {
                 // This identifier does exist in the save but belongs to an item, so finding some
                 // object under it is not enough: it has to be one of the scenes.
                 const Value itemId = game.find("inventory")->record()->find("items")->list()->front().record()->get("id");
                 inRecord(game, "sceneNavigator", [&](ValueRecord& navigator) { listIn(navigator, "sceneStack")[0] = itemId; });
             });
         },
         "The saved game stacks a scene that it does not hold."},
        {"AnimationFlagsNotOnePerStackedScene",
         [](SaveTest& test) {
             test.changeSavedTree([](ValueRecord& game) {
                 // The extra entry makes three flags against two stacked scenes, and the expected
                 // message names both numbers.
                 inRecord(game, "sceneNavigator",
                          [](ValueRecord& navigator) { listIn(navigator, "sceneAnimations").push_back(Value::newRecord()); });
             });
         },
         "The saved game holds 3 animation flags for 2 stacked scenes."},
        {"AChildOfAnotherScene",
         [](SaveTest& test) {
             test.changeSavedTree([](ValueRecord& game) {
                 inRecord(game, "sceneNavigator", [](ValueRecord& navigator) {
                     auto& scenes = listIn(navigator, "scenes");
                     // Takes the first child of Drawer and puts it in the order of Hall. The child
                     // is in the save, so only a check within each scene notices it, and the
                     // message names Hall as the scene at index 0.
                     const Value otherChild = scenes[1].record()->find("childrenOrder")->list()->front();
                     (*scenes[0].record()->find("childrenOrder")->list())[0] = otherChild;
                 });
             });
         },
         "The saved game orders a child that scene Hall does not hold."},
        {"ASelectionItDoesNotHold",
         [](SaveTest& test) {
             test.changeSavedTree([](ValueRecord& game) {
                 inRecord(game, "inventory", [](ValueRecord& inventory) { inventory.set("selectedItemId", "id999"); });
             });
         },
         "The saved game selects an item that it does not hold."},
        {"ADialogueLineThatIsNoText",
         [](SaveTest& test) {
             test.changeSavedTree([](ValueRecord& game) {
                 inRecord(game, "dialogManager", [](ValueRecord& manager) {
                     // The number joins the waiting text, so the list itself is fine and one entry
                     // in it is of the wrong kind.
                     inRecord(manager, "activeDialog", [](ValueRecord& dialog) { listIn(dialog, "lines").push_back(7); });
                 });
             });
         },
         "The saved game holds a dialogue line that is no text."},
        {"ALanguageNameThatIsNoText",
         [](SaveTest& test) {
             test.changeSavedTree([](ValueRecord& game) {
                 inRecord(game, "language", [](ValueRecord& language) { listIn(language, "names").push_back(Value::newList()); });
             });
         },
         "The saved game holds a language name that is no text."},
        {"NullDialogueLines",
         [](SaveTest& test) {
             test.changeSavedTree([](ValueRecord& game) {
                 inRecord(game, "dialogManager", [](ValueRecord& manager) {
                     // The key stays but its value is null, which is expected to give another
                     // message than a value of the wrong type, as with the items above.
                     inRecord(manager, "activeDialog", [](ValueRecord& dialog) { dialog.set("lines", Value()); });
                 });
             });
         },
         "The saved game holds no list of dialogue lines."},
        {"NullLanguageNames",
         [](SaveTest& test) {
             test.changeSavedTree([](ValueRecord& game) {
                 inRecord(game, "language", [](ValueRecord& language) { language.set("names", Value()); });
             });
         },
         "The saved game holds no list of language names."},
        {"NullSharedData",
         [](SaveTest& test) { test.changeSavedTree([](ValueRecord& game) { game.set("sharedData", Value()); }); },
         "The saved game holds no list of shared data."},
    };
    return saves;
}

// Adds the parameter to the fixture, so each case has buildGame(), the store and a context of its
// own.
class UnreadableSaveTest : public SaveTest, public ::testing::WithParamInterface<UnreadableSave> {};

TEST_P(UnreadableSaveTest, IsAFormatErrorThatLeavesTheContextReset) {
    buildGame();
    Save::createGameSave(*game, LOCATION);
    GetParam().spoil(*this);
    // Made in the same context as the built game, so that context still knows the old objects when
    // the load begins and the checks at the end can see them forgotten.
    auto continued = freshGame();
    // Read before the load, to ask the context for the same identifier afterwards.
    const auto knownId = game->inventory()->contextId();
    try {
        Save::loadGameSave(*continued, LOCATION);
        // Reached only when the load returns without an error. An exception of another type is not
        // caught below and fails the test as well.
        ADD_FAILURE() << "loaded";
    } catch (const runtime::FormatError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
    }
    // Even a refused load is expected to empty the context: the inventory built earlier can no
    // longer be found by its identifier.
    EXPECT_EQ(context->getManagedObjectById(knownId), nullptr);
    // The numbering has started again too, so the next object created gets the first identifier.
    EXPECT_EQ(context->createManagedObject<model::Item>()->contextId()->objectId(), "id0");
}

// Names each test after its case, such as one ending in /Truncated, where the default would be a
// bare index.
INSTANTIATE_TEST_SUITE_P(Saves, UnreadableSaveTest, ::testing::ValuesIn(unreadableSaves()),
                         [](const ::testing::TestParamInfo<UnreadableSave>& test) { return test.param.name; });

TEST_F(SaveTest, AGameOutsideAnyContextIsNotLoaded) {
    buildGame();
    Save::createGameSave(*game, LOCATION);
    // Constructed directly and not through a context, so it belongs to none. The save is a good
    // one, which leaves the game as the sole reason for the StateError.
    Game loose;
    EXPECT_THROW(Save::loadGameSave(loose, LOCATION), runtime::StateError);
}

}  // namespace
}  // namespace zorvi::gameplay
