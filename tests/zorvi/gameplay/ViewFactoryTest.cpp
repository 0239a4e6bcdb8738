/*
 * Checks which views ViewFactory builds for the web, tablet, phone and TV flavours, and how those
 * views then follow their models. A test usually sets up a FlavourScreen, which brings the factory
 * together with the settings, skin, catalogue, manifest and host it works with, while the models
 * come from the fixture's own context. It then changes a skin entry, a catalogue asset or a model
 * and looks at the resulting view. The scene tests read their models from the Scene1 movie through
 * SceneParser, so they depend on what that movie contains.
 */
#include "zorvi/gameplay/ViewFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <typeindex>

#include "Tavik/ManagedObjectContext.h"
#include "runtime/core/Errors.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/movie/Movie.h"
#include "runtime/movie/SymbolClass.h"
#include "zorvi/gameplay/Modal.h"
#include "zorvi/gameplay/SceneParser.h"
#include "zorvi/gameplay/SourceTreeFiles.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"
#include "zorvi/view/DescriptionViews.h"
#include "zorvi/view/DialogViews.h"
#include "zorvi/view/GameViews.h"
#include "zorvi/view/InGameMenuViews.h"
#include "zorvi/view/InventoryViews.h"
#include "zorvi/view/ItemViews.h"
#include "zorvi/view/ItemZoomViews.h"
#include "zorvi/view/ModalButtonViews.h"
#include "zorvi/view/ModalViews.h"
#include "zorvi/view/SceneNavigatorViews.h"
#include "zorvi/view/SceneViews.h"
#include "zorvi/view/FlavourScreen.h"

namespace zorvi::gameplay {
namespace {

using model::HotSpot;
using model::Item;
using model::Scene;
using model::SceneObject;
using view::Flavour;
using view::FlavourScreen;
namespace web = view::web;
namespace tablet = view::tablet;
namespace mobile = view::mobile;
namespace tv = view::tv;

class ViewFactoryTest : public ::testing::Test {
protected:
    Tavik::ManagedObjectContextPtr context = std::make_shared<Tavik::ManagedObjectContext>();

    // The quantity also selects the picture: above one it becomes part of the asset name, so three
    // of ItemBullets look for ItemBullets3, while a single ItemHelp looks for ItemHelp.
    std::shared_ptr<Item> item(const std::string& name, std::int32_t quantity = 1) {
        auto item = context->createManagedObject<Item>();
        item->name(name);
        item->quantity(quantity);
        return item;
    }

    // Scene1 of the game, read by the scene import.
    model::ScenePtr sceneOne(FlavourScreen& screen) {
        // The lambda refers to the caller's screen and the parser is a local, so the parse has to
        // be finished before this method returns. Settling the host does that; at(0) then throws
        // if no scene came out.
        SceneParser parser({[&] { return screen.manifest->movieClass(*screen.manifest->find("Scene1"))->instantiateContainer(); }},
                           {"Scene1"}, context);
        parser.parse();
        screen.host.settle();
        return parser.scenes().at(0);
    }

    // The fixture room's door, two frames, stopped on the first, as a class of the catalogue.
    static void addRoomDoor(FlavourScreen& screen) {
        const runtime::Movie room = runtime::Movie::load("Room.svg", *sourceTreeFiles()("tests/fixtures/scenes/Room.svg"));
        // The key has to match the asset that roomDoor() sets on its model.
        screen.catalogue->addArbitraryAsset("RoomDoor", runtime::Value(std::make_shared<runtime::SymbolClass>(room, "Door")));
    }

    // Makes the model only. A view can be created from it once addRoomDoor has registered the
    // picture with that screen.
    std::shared_ptr<SceneObject> roomDoor(const std::string& name, std::int32_t frame) {
        auto object = context->createManagedObject<SceneObject>();
        object->name(name);
        object->asset("RoomDoor");
        object->currentFrame(frame);
        return object;
    }

    // The text of the error that creating throws; empty when it throws none.
    template <class Create>
    static std::string referenceErrorOf(Create create) {
        // Only a ReferenceError is turned into text. An error of another type passes through and
        // fails the test on its own.
        try {
            create();
        } catch (const runtime::ReferenceError& error) {
            return error.what();
        }
        return "";
    }
};

// Compares the exact dynamic type, so an instance of a subclass does not pass for its base, as it
// would with a dynamic_cast. Null gives false. The static type needs a virtual function, or typeid
// would report the pointer's type instead of the object's.
template <class T, class Object>
bool is(const std::shared_ptr<Object>& object) {
    return object && std::type_index(typeid(*object)) == std::type_index(typeid(T));
}

// The class arguments stand in the order web, tablet, mobile, TV. A platform that equals none of
// the first three constants is compared with the TV class, so a new platform would need a branch
// of its own here.
template <class Web, class Tablet, class Mobile, class Tv, class Object>
void expectFlavourClass(const std::string& platform, const std::shared_ptr<Object>& object, const char* what) {
    SCOPED_TRACE(what);
    const bool expected = platform == GameSettings::PLATFORM_WEB      ? is<Web>(object)
                          : platform == GameSettings::PLATFORM_TABLET ? is<Tablet>(object)
                          : platform == GameSettings::PLATFORM_MOBILE ? is<Mobile>(object)
                                                                      : is<Tv>(object);
    EXPECT_TRUE(expected);
}

TEST_F(ViewFactoryTest, EachFlavourGetsItsOwnClassOfEveryViewAndThePhoneTheWebModalWithItsOwnButtons) {
    for (const Flavour* flavour : {&view::WEB, &view::TABLET, &view::PHONE, &view::TV}) {
        SCOPED_TRACE(flavour->platform);
        FlavourScreen screen(*flavour);
        const ViewFactory& factory = screen.factory;
        const std::string& platform = flavour->platform;
        auto key = item("ItemHelp");
        auto scene = context->createManagedObject<Scene>();
        // createSceneView divides the available width by the scene's width, so a scene made by
        // hand needs one before that call.
        scene->width(1050);
        Modal modal;
        modal.buttons({"buttonNo", "buttonYes"});

        expectFlavourClass<web::GameWebView, tablet::GameTabletView, mobile::GameMobileView, tv::GameTvView>(
            platform, factory.createGameView(), "game");
        expectFlavourClass<web::InGameMenuWebView, tablet::InGameMenuTabletView, mobile::InGameMenuMobileView,
                           tv::InGameMenuTvView>(platform, factory.createMenuView(), "icon bar");
        expectFlavourClass<web::InventoryWebView, tablet::InventoryTabletView, mobile::InventoryMobileView,
                           tv::InventoryTvView>(platform, factory.createInventoryView(), "inventory");
        expectFlavourClass<web::ItemWebView, tablet::ItemTabletView, mobile::ItemMobileView, tv::ItemTvView>(
            platform, factory.createItemView(*key), "slot");
        expectFlavourClass<web::ItemZoomWebView, tablet::ItemZoomTabletView, mobile::ItemZoomMobileView,
                           tv::ItemZoomTvView>(platform, factory.createItemZoomView(*key), "zoom");
        expectFlavourClass<web::DialogWebView, tablet::DialogTabletView, mobile::DialogMobileView, tv::DialogTvView>(
            platform, factory.createDialogView(), "dialogue box");
        auto modalView = factory.createModalView(modal);
        // The web class stands in the mobile place as well, because the phone uses the web's modal
        // box. The buttons inside it are checked below against the phone's own class.
        expectFlavourClass<web::ModalWebView, tablet::ModalTabletView, web::ModalWebView, tv::ModalTvView>(
            platform, modalView, "modal box");
        // One button view is expected for each name given to the modal. The count is asserted
        // first, since the loop would pass over an empty list without checking anything.
        ASSERT_EQ(modalView->buttons().size(), 2u);
        for (const auto& button : modalView->buttons()) {
            expectFlavourClass<web::ModalButtonWebView, tablet::ModalButtonTabletView, mobile::ModalButtonMobileView,
                               tv::ModalButtonTvView>(platform, button, "modal button");
        }
        expectFlavourClass<web::DescriptionWebView, tablet::DescriptionTabletView, mobile::DescriptionMobileView,
                           tv::DescriptionTvView>(platform, factory.createDescriptionView(), "description bar");
        expectFlavourClass<web::SceneNavigatorWebView, tablet::SceneNavigatorTabletView, mobile::SceneNavigatorMobileView,
                           tv::SceneNavigatorTvView>(platform, factory.createSceneNavigatorView(), "navigator");
        expectFlavourClass<web::SceneWebView, tablet::SceneTabletView, mobile::SceneMobileView, tv::SceneTvView>(
            platform, factory.createSceneView(*scene, 1280), "scene");
    }
}

TEST_F(ViewFactoryTest, EveryCallMakesNewViewsWithTheirOwnPictures) {
    FlavourScreen screen(view::TABLET);
    auto first = screen.factory.createSceneNavigatorView();
    auto second = screen.factory.createSceneNavigatorView();
    // Were these parts shared, a change made through one view would show in the other.
    EXPECT_NE(first, second);
    EXPECT_NE(first->backButton(), second->backButton());
    EXPECT_NE(first->sceneContainer(), second->sceneContainer());
    // The skin is the exception: the view refers to the very object the settings hold, not to a
    // copy.
    EXPECT_EQ(first->skin(), screen.settings->skin);

    auto gameView = screen.factory.createGameView();
    std::vector<runtime::DisplayObjectContainer*> layers{
        gameView->sceneContainer().get(),  gameView->descriptionContainer().get(), gameView->inventoryContainer().get(),
        gameView->animationContainer().get(), gameView->dialogContainer().get(),   gameView->modalContainer().get(),
        gameView->menuContainer().get(),   gameView->highlightsContainer().get()};
    // std::unique only finds equal neighbours, so the pointers are sorted first. When it returns
    // the old end, no two layers are the same container.
    std::sort(layers.begin(), layers.end());
    EXPECT_EQ(std::unique(layers.begin(), layers.end()), layers.end());
    // A single null would pass the uniqueness check, so nulls are counted separately.
    EXPECT_EQ(std::count(layers.begin(), layers.end(), nullptr), 0);
}

TEST_F(ViewFactoryTest, ANineSliceImageIsCutAtAThirdOfItsDrawnWidthAndAFlatOneKeepsABottomRowOfNoHeight) {
    struct Case {
        const char* what;
        double width, height, scale;
        // The drawn size, the rows' heights at that size, and the middle row's once stretched to 120 high.
        double drawnWidth, drawnHeight, topRow, bottomRow, stretchedMiddle;
    };
    // The cut is a third of the drawn width and serves for the rows too, as far as the height
    // allows. At 60 by 90 the cut is 20, so the rows are 20, 20 and 50, and a height of 120 leaves
    // 120 - 20 - 50 = 50 for the middle. At 90 by 40 the cut is 30; two cuts exceed 40, so the
    // bottom row gets 0 and the stretched middle 120 - 30 = 90.
    for (const Case& c : {
             Case{"a square", 150, 150, 0.7, 105, 105, 35, 35, 50},
             Case{"taller than wide", 60, 90, 1, 60, 90, 20, 50, 50},
             Case{"less than two thirds as tall", 90, 40, 1, 90, 40, 30, 0, 90},
         }) {
        SCOPED_TRACE(c.what);
        auto picture = std::make_shared<runtime::Sprite>();
        picture->graphics().beginFill(0x336699);
        picture->graphics().drawRect(0, 0, c.width, c.height);
        auto image = ViewFactory::createScale9Image(*picture, c.scale);
        // The scale is set on the picture passed in, so the caller's object is changed. The drawn
        // size follows from it: 150 * 0.7 = 105.
        EXPECT_DOUBLE_EQ(picture->scaleX(), c.scale);
        EXPECT_NEAR(image->width(), c.drawnWidth, 1e-9);
        EXPECT_NEAR(image->height(), c.drawnHeight, 1e-9);
        // The slices, in the sprite's order: corners, then edges, then the centre.
        const auto topLeft = image->getChildAt(0);
        // The four corners take indexes 0 to 3 and the four edges 4 to 7, which leaves 8 for the
        // centre.
        const auto bottomLeft = image->getChildAt(3);
        EXPECT_NEAR(topLeft->width(), c.drawnWidth / 3, 1e-9);
        EXPECT_NEAR(topLeft->height(), c.topRow, 1e-9);
        EXPECT_NEAR(bottomLeft->height(), c.bottomRow, 1e-9);
        // The tolerance above would accept a height slightly below zero; this check does not.
        EXPECT_GE(bottomLeft->height(), 0);

        image->setWidth(300);
        image->setHeight(120);
        EXPECT_NEAR(image->width(), 300, 1e-9);
        EXPECT_NEAR(image->height(), 120, 1e-9);
        // The added height goes to the middle row, while the top and bottom rows keep theirs.
        EXPECT_NEAR(image->getChildAt(8)->height(), c.stretchedMiddle, 1e-9);
        EXPECT_NEAR(topLeft->width(), c.drawnWidth / 3, 1e-9) << "corners keep their size";
    }
}

TEST_F(ViewFactoryTest, AMissingPictureIsAnErrorNamingTheAssetAndWhoNamedIt) {
    FlavourScreen screen(view::TABLET);
    auto lamp = context->createManagedObject<SceneObject>();
    lamp->name("lamp");
    lamp->asset("Scene1Lamp");

    struct Case {
        const char* what;
        // Creation is wrapped in a function so that each change to the skin or the catalogue
        // happens when its own case runs, not when the table is built.
        std::function<void()> create;
        // The whole text is compared. For the bullets, both the asset and the item appear with the
        // quantity in the name, ItemBullets3.
        std::string message;
    };
    model::Skin& skin = *screen.settings->skin;
    // The cases share one screen and leave their changes to the skin behind. A new case must
    // therefore not need a picture that an earlier one has taken away, or it would report the
    // wrong name.
    const Case cases[] = {
        {"a skin picture that is not in the catalogue",
         [&] {
             skin.dialogBackground("InterfaceNoSuchPanel");
             screen.factory.createDialogView();
         },
         "Asset \"InterfaceNoSuchPanel\", named by the skin's dialogBackground, is not in the catalogue."},
        {"a skin that names no picture",
         [&] {
             skin.zoomedSceneBackButtonBackground(std::nullopt);
             screen.factory.createSceneNavigatorView();
         },
         "The skin names no picture for zoomedSceneBackButtonBackground."},
        {"a scene object's picture", [&] { screen.factory.createSceneObjectView(*lamp); },
         "Asset \"Scene1Lamp\", named by scene object lamp, is not in the catalogue."},
        {"an item's picture", [&] { screen.factory.createItemView(*item("ItemBullets", 3)); },
         "Asset \"ItemBullets3\", named by item ItemBullets3, is not in the catalogue."},
        {"a class whose instances are no clips",
         [&] {
             // This time the asset is in the catalogue, but it is the class of a whole movie.
             // Being found is not enough; the instance also has to be a clip, and that failure has
             // its own message.
             screen.catalogue->addArbitraryAsset("InterfaceWhole", runtime::Value(screen.manifest->movieClass(
                                                                       *screen.manifest->find("Interface"))));
             skin.modalButtonBackground("InterfaceWhole");
             screen.factory.createModalButtonView();
         },
         "Asset \"InterfaceWhole\", named by the skin's modalButtonBackground, is no clip."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(referenceErrorOf(c.create), c.message);
    }
}

TEST_F(ViewFactoryTest, OnlyTheHoveredSlotBackgroundAndTheZoomPictureMayBeMissing) {
    FlavourScreen screen(view::TV);
    auto key = item("ItemKey");
    auto withHover = screen.factory.createItemView(*key);
    EXPECT_TRUE(withHover->hoveredBackground());
    EXPECT_EQ(withHover->name(), "ItemKey");

    // A name the catalogue lacks and no name at all end the same way: the slot is still made, with
    // a null hovered background. For the dialogue background and the navigator's button, tested
    // above, the same two states are errors.
    screen.settings->skin->itemHoveredBackground("InterfaceNoSuchBackground");
    EXPECT_FALSE(screen.factory.createItemView(*key)->hoveredBackground());
    screen.settings->skin->itemHoveredBackground(std::nullopt);
    EXPECT_FALSE(screen.factory.createItemView(*key)->hoveredBackground());

    // Without a close-up there is no zoom view at all: the factory returns null instead of a view
    // with a gap. Callers have to test the result, as ItemKey shows.
    EXPECT_TRUE(screen.factory.createItemZoomView(*item("ItemHelp")));
    EXPECT_FALSE(screen.factory.createItemZoomView(*key));
    // A picture per quantity: the help held twice has no close-up of its own.
    EXPECT_FALSE(screen.factory.createItemZoomView(*item("ItemHelp", 2)));
}

TEST_F(ViewFactoryTest, ASlotTakesNewPicturesWhenItsItemsQuantityChangesAndThePhoneAThirdOne) {
    FlavourScreen screen(view::PHONE);
    auto bullets = item("ItemBullets");
    // The cast gives access to inventoryIconReplacement and also checks the flavour, since it
    // yields null for a slot of another class.
    auto slot = std::dynamic_pointer_cast<mobile::ItemMobileView>(screen.factory.createItemView(*bullets));
    ASSERT_TRUE(slot);
    const auto image = slot->image();
    ASSERT_TRUE(image && slot->imageOverlay() && slot->inventoryIconReplacement());
    EXPECT_NE(image, slot->imageOverlay());
    EXPECT_NE(slot->inventoryIconReplacement(), image);
    EXPECT_EQ(image->className(), "Bullets");
    // The third picture is made together with the slot but is not among its children at first.
    EXPECT_FALSE(slot->contains(slot->inventoryIconReplacement()));

    // Registers the same picture class under the name that a quantity of two looks up, so the sync
    // below has something to find.
    screen.catalogue->addArbitraryAsset("ItemBullets2", screen.catalogue->getArbitraryAsset("ItemBullets"));
    bullets->quantity(2);
    // Updates the existing slot instead of building another. The new image has to replace the old
    // one among the slot's children, otherwise both pictures would be shown.
    screen.factory.syncItemView(*bullets, *slot);
    EXPECT_NE(slot->image(), image);
    EXPECT_TRUE(slot->contains(slot->image()));
    EXPECT_FALSE(slot->contains(image));
}

TEST_F(ViewFactoryTest, ASceneViewHoldsTheObjectsThenTheHotSpotsAndTakesTheScaleOfTheAvailableWidth) {
    FlavourScreen screen(view::PHONE);
    auto scene = sceneOne(screen);
    auto view = screen.factory.createSceneView(*scene, 1280);
    EXPECT_EQ(scene->view(), nullptr) << "the scene stores its view itself";
    EXPECT_EQ(view->name(), "Scene1");
    // Creating the view also writes the scale into the model. The factor, about 1.219, comes from
    // the width alone and is used on both axes, so the proportions are kept.
    EXPECT_DOUBLE_EQ(scene->scaleX(), 1280.0 / 1050);
    EXPECT_DOUBLE_EQ(scene->scaleY(), 1280.0 / 1050);
    EXPECT_DOUBLE_EQ(view->scaleX(), 1280.0 / 1050);
    EXPECT_DOUBLE_EQ(view->scaleY(), 1280.0 / 1050);

    std::vector<std::string> children, expected;
    for (int i = 0; i < view->numChildren(); ++i) children.push_back(view->getChildAt(i)->name());
    // The expected order is built from the two separate lists, objects first. It is not the
    // interleaved childrenOrder, so every hot spot ends up above every object.
    scene->objects()->each([&](const Tavik::ManagedObjectPtr& object) {
        auto sceneObject = std::dynamic_pointer_cast<SceneObject>(object);
        expected.push_back(*sceneObject->name());
        // Unlike the scene, each object already has its view when createSceneView returns.
        EXPECT_EQ(sceneObject->view()->name(), *sceneObject->name());
    });
    const auto objectCount = expected.size();
    scene->hotSpots()->each([&](const Tavik::ManagedObjectPtr& hotSpot) {
        expected.push_back(*std::dynamic_pointer_cast<HotSpot>(hotSpot)->name());
    });
    EXPECT_EQ(children, expected);
    // With the objects at indexes 0 to objectCount - 1, this is the first hot spot. Its rectangle
    // has alpha 0 but remains a child of the view.
    EXPECT_EQ(view->getChildAt(int(objectCount))->name(), "prison");
    EXPECT_EQ(view->getChildAt(int(objectCount))->alpha(), 0);

    // A scene mirrors its name and scale, and nothing else; its size stays its movie's.
    scene->scaleX(2);
    scene->name("Cell");
    EXPECT_EQ(view->scaleX(), 2);
    EXPECT_EQ(view->name(), "Cell");
    // Had the ratio been worked out again, the scale would now be 1280 / 10 = 128. It is computed
    // at creation only, and later changes come from scaleX and scaleY themselves.
    scene->width(10);
    EXPECT_EQ(view->scaleX(), 2);
}

TEST_F(ViewFactoryTest, AModelChangeShowsInItsViewAtOnce) {
    FlavourScreen screen(view::TABLET);
    auto scene = sceneOne(screen);
    // The available width equals the scene's own, so the scale is 1 and the taps further down can
    // use the model's coordinates as stage coordinates.
    auto view = screen.factory.createSceneView(*scene, 1050);
    screen.host.stage().addChild(view);
    auto door = std::dynamic_pointer_cast<HotSpot>(scene->hotSpots()->objectAt(5));
    auto plate = std::dynamic_pointer_cast<SceneObject>(scene->objects()->objectAt(scene->objects()->length() - 2));
    // The indexes above depend on the contents of Scene1. If the movie changes, these assertions
    // stop the test before it goes on with some other object.
    ASSERT_EQ(door->name(), "door");
    ASSERT_EQ(plate->name(), "platePlaced");
    // The views are fetched before any change, so the cases prove that these same objects are
    // updated, not that new ones are made.
    const auto doorView = door->view();
    const auto plateView = plate->view();

    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool()> shown;
    };
    // The order matters: the plate has to be hidden before showing it again means anything. The
    // last rows leave the hot spot at (10, 20), turned by -30 degrees and hidden.
    const Case cases[] = {
        {"object hidden", [&] { plate->visible(false); }, [&] { return !plateView->visible(); }},
        {"object shown", [&] { plate->visible(true); }, [&] { return plateView->visible(); }},
        {"object moved", [&] { plate->x(12.5); plate->y(-3); }, [&] { return plateView->x() == 12.5 && plateView->y() == -3; }},
        {"object turned", [&] { plate->rotation(45); }, [&] { return plateView->rotation() == 45; }},
        {"object faded", [&] { plate->alpha(0.25); }, [&] { return plateView->alpha() == 0.25; }},
        {"object untouchable", [&] { plate->mouseEnabled(false); }, [&] { return !plateView->mouseEnabled(); }},
        {"hot spot moved", [&] { door->x(10); door->y(20); }, [&] { return doorView->x() == 10 && doorView->y() == 20; }},
        {"hot spot turned", [&] { door->rotation(-30); }, [&] { return doorView->rotation() == -30; }},
        {"hot spot hidden", [&] { door->visible(false); }, [&] { return !doorView->visible(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No turn of the host is run between the change and the check, so the view has to follow
        // within the setter call.
        c.change();
        EXPECT_TRUE(c.shown());
    }

    // Touchability as the player meets it: a tap on the door's area reaches its rectangle until the model
    // says otherwise.
    door->rotation(0);
    // The hot spot was left hidden by the last case and would otherwise not be there to tap.
    door->visible(true);
    int taps = 0;
    doorView->addEventListener(runtime::MouseEvent::CLICK, [&](runtime::Event&) { ++taps; });
    // The corner is still at (10, 20) from the cases above, so this tap lands five to the right of
    // it and five below.
    screen.host.tap(15, 25);
    EXPECT_EQ(taps, 1);
    // The switch is thrown on the model while the listener sits on the view, so an unchanged count
    // shows that the setting reached the view.
    door->mouseEnabled(false);
    screen.host.tap(15, 25);
    EXPECT_EQ(taps, 1);
    door->mouseEnabled(true);
    screen.host.tap(15, 25);
    EXPECT_EQ(taps, 2);
}

TEST_F(ViewFactoryTest, AHotSpotTurnsAboutItsTopLeftCornerAndStretchesWithItsSize) {
    FlavourScreen screen(view::TABLET);
    auto area = context->createManagedObject<HotSpot>();
    area->name("area");
    area->x(200);
    area->y(100);
    area->width(80);
    area->height(40);
    auto rectangle = screen.factory.createHotSpotView(*area);
    // There is no scene view around this rectangle, so its position on the stage is the model's x
    // and y.
    screen.host.stage().addChild(rectangle);
    int taps = 0;
    rectangle->addEventListener(runtime::MouseEvent::CLICK, [&](runtime::Event&) { ++taps; });
    // Compares the count before and after, so each call answers for its own tap alone. This relies
    // on the click arriving before tap() returns.
    auto tapsAt = [&](double x, double y) {
        const int before = taps;
        screen.host.tap(x, y);
        return taps > before;
    };
    EXPECT_EQ(rectangle->name(), "area");
    EXPECT_TRUE(rectangle->showsHandCursor());
    // The area covers x 200 to 280 and y 100 to 140. The first point is inside, the second is left
    // of it and below it.
    EXPECT_TRUE(tapsAt(270, 130));
    EXPECT_FALSE(tapsAt(190, 150));

    // The 80 of width now runs downwards and the 40 of height to the left, so the area covers x
    // 160 to 200 and y 100 to 180.
    area->rotation(90);
    // Turned clockwise about (200, 100): the area now lies below its corner and to its left.
    EXPECT_TRUE(tapsAt(170, 170));
    EXPECT_FALSE(tapsAt(270, 130));
    // This point would be hit if the turned area lay to the right of the corner instead of the
    // left.
    EXPECT_FALSE(tapsAt(230, 170));
    // The rectangle's own origin has to stay on the model's position, which shows that the corner
    // is the pivot and not the centre.
    const runtime::Point corner = rectangle->localToGlobal({0, 0});
    EXPECT_NEAR(corner.x, 200, 1e-9);
    EXPECT_NEAR(corner.y, 100, 1e-9);

    area->rotation(0);
    // The right edge moves from 280 to 360 while x stays at 200, so the tap at 350 hits only
    // because of the new width.
    area->width(160);
    EXPECT_NEAR(rectangle->width(), 160, 1e-9);
    EXPECT_EQ(rectangle->x(), 200);
    EXPECT_TRUE(tapsAt(350, 130));
}

TEST_F(ViewFactoryTest, DecorationKeepsPlayingAndTakesNoPointerWhileOtherObjectsShowTheirSavedFrame) {
    FlavourScreen screen(view::TABLET);
    // Has to come before the loop, since each row creates a view of the RoomDoor asset.
    addRoomDoor(screen);
    struct Case {
        const char* name;
        bool decoration;
    };
    // Decoration is recognised by name alone: lower-case "instance" directly followed by a digit,
    // which need not stand at the start, as backinstance3 shows. instanceA lacks the digit and
    // Instance1 differs in case, so both count as ordinary objects.
    for (const Case& c : {Case{"instance12", true}, Case{"backinstance3", true}, Case{"instanceA", false},
                          Case{"Instance1", false}, Case{"door", false}}) {
        SCOPED_TRACE(c.name);
        auto object = roomDoor(c.name, 2);
        auto clip = screen.factory.createSceneObjectView(*object);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_FALSE(clip->mouseChildren());
        // The model asks for frame 2. An ordinary object opens on it, while decoration ignores it
        // and starts at 1.
        EXPECT_EQ(clip->currentFrame(), c.decoration ? 1 : 2);
        EXPECT_EQ(clip->mouseEnabled(), !c.decoration);
        EXPECT_EQ(clip->showsHandCursor(), !c.decoration);
        EXPECT_TRUE(object->mouseEnabled()) << "the model keeps its own";
        // The frame is read from the clip into the model by the game, never sent the other way.
        object->currentFrame(1);
        // For decoration both numbers are 1 here, so it is the ordinary rows that prove the point:
        // the clip stays on 2 although the model now says 1.
        EXPECT_EQ(clip->currentFrame(), c.decoration ? 1 : 2);
    }
}

}  // namespace
}  // namespace zorvi::gameplay
