/*
 * Checks how SceneParser turns movies into Scene models that live in a managed object context. The
 * fixture gives the parser factories that build a fixture movie on request and log its name, so a
 * test can see when a movie was made as well as what was read from it. Parsing ends on a later
 * turn of virtual time: a test calls parse(), settles the clock, and only then looks at the scenes
 * and the number of COMPLETE events.
 */
#include "zorvi/gameplay/SceneParser.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include "runtime/assets/AssetManifest.h"
#include "runtime/core/Errors.h"
#include "runtime/time/VirtualTime.h"
#include "zorvi/gameplay/SourceTreeFiles.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/SceneObject.h"

namespace zorvi::gameplay {
namespace {

using model::HotSpot;
using model::SceneObject;
using Strings = std::vector<std::string>;

class SceneParserTest : public ::testing::Test {
protected:
    // The parser is never handed this clock, yet settle() is what brings parsing to its end.
    runtime::VirtualTime time;
    Tavik::ManagedObjectContextPtr context = std::make_shared<Tavik::ManagedObjectContext>();
    runtime::AssetManifest manifest{{sceneFixture("Room", "Room.svg"), sceneFixture("Empty", "Empty.svg")},
                                    sourceTreeFiles()};
    // The movies instantiated, in order.
    Strings instantiated;
    // Counts the COMPLETE events of every parser made by parser(), so two parsers in one test
    // would add up here.
    int completions = 0;

    // Returns a factory, not a movie: the name is logged and the movie built only when the parser
    // calls it. The lambda captures the fixture and must not outlive it. The name has to be listed
    // in the manifest, because the result of find is dereferenced directly.
    SceneMovieClass movieClass(const std::string& name) {
        return [this, name] {
            instantiated.push_back(name);
            return manifest.movieClass(*manifest.find(name))->instantiateContainer();
        };
    }

    // Hands both lists on as they are, unequal lengths included, so the constructor's own checks
    // can be reached through here. The listener is in place before the caller can start parse(),
    // so no completion is missed.
    std::shared_ptr<SceneParser> parser(const Strings& movies, const Strings& sceneNames) {
        std::vector<SceneMovieClass> classes;
        for (const std::string& movie : movies) classes.push_back(movieClass(movie));
        auto parser = std::make_shared<SceneParser>(classes, sceneNames, context);
        parser->addEventListener(SceneParser::COMPLETE, [this](runtime::Event&) { ++completions; });
        return parser;
    }

    // Gives null when parsing leaves no scene, so callers assert on the result before they use it.
    model::ScenePtr parseRoom() {
        auto roomParser = parser({"Room"}, {"Room"});
        roomParser->parse();
        time.settle();
        EXPECT_EQ(completions, 1);
        return roomParser->scenes().empty() ? nullptr : roomParser->scenes().front();
    }

    // The hot spot or scene object that an identifier of childrenOrder names.
    Tavik::ManagedObjectPtr child(const model::Scene& scene, std::int32_t index) {
        // childrenOrder stores ids rather than models, so each entry is looked up in the context.
        // The result has the common base type, and a cast tells a hot spot from an object.
        return context->getManagedObjectById(
            std::dynamic_pointer_cast<Tavik::ManagedObjectId>(scene.childrenOrder()->objectAt(index)));
    }
};

TEST_F(SceneParserTest, ConstructionRefusesNoMoviesAndListsOfDifferentLengths) {
    struct Case {
        Strings movies;
        Strings names;
        std::string message;
    };
    // The second row has unequal lengths as well as no movies, yet expects the message about the
    // missing scene: the check for an empty list has to come before the comparison of lengths.
    for (const Case& c : {Case{{}, {}, "At least one scene has to exist."},
                          Case{{}, {"Room"}, "At least one scene has to exist."},
                          Case{{"Room"}, {}, "For each swf class, scene name must be defined"},
                          Case{{"Room", "Empty"}, {"Room"}, "For each swf class, scene name must be defined"}}) {
        try {
            parser(c.movies, c.names);
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const runtime::ArgumentError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    // The last two rows did pass factories, so this shows that a refused construction calls none
    // of them.
    EXPECT_TRUE(instantiated.empty());
}

TEST_F(SceneParserTest, TheSceneTakesItsNameAndTheMoviesStageSizeAndReadsNotLoaded) {
    model::ScenePtr room = parseRoom();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->name(), "Room");
    EXPECT_EQ(room->width(), 1050);
    EXPECT_EQ(room->height(), 700);
    EXPECT_FALSE(room->loaded());
    EXPECT_EQ(room->contextReference(), context);
}

TEST_F(SceneParserTest, ChildrenOrderInterleavesHotSpotsAndObjectsAsTheMovieStacksThem) {
    model::ScenePtr room = parseRoom();
    ASSERT_TRUE(room);
    ASSERT_EQ(room->childrenOrder()->length(), 7);
    Strings order, hotSpots, objects;
    for (std::int32_t i = 0; i < room->childrenOrder()->length(); ++i) {
        auto model = child(*room, i);
        ASSERT_TRUE(model) << i;
        const std::string name = model->getAttribute("name").toText();
        // The prefix comes from the model's class, so fakeSpot is listed as an object whatever its
        // name suggests.
        order.push_back((std::dynamic_pointer_cast<HotSpot>(model) ? "hot spot " : "object ") + name);
    }
    room->hotSpots()->each([&](const auto& hotSpot) { hotSpots.push_back(hotSpot->getAttribute("name").toText()); });
    room->objects()->each([&](const auto& object) { objects.push_back(object->getAttribute("name").toText()); });

    ASSERT_FALSE(objects.empty());
    const std::string& decoration = objects.front();
    // The number at the end of this name is not fixed, so only its form is checked. The length is
    // tested first, because index 8 is the character right after the eight letters of "instance".
    EXPECT_TRUE(decoration.size() > 8 && decoration.starts_with("instance") && std::isdigit(decoration[8]))
        << decoration;
    // The hot spots sit at indexes 1 and 4 among five objects. The two separate lists below keep
    // the relative order but lose this interleaving.
    EXPECT_EQ(order, (Strings{"object " + decoration, "hot spot doorArea", "object door", "object lamp",
                              "hot spot window", "object fakeSpot", "object trap"}));
    EXPECT_EQ(hotSpots, (Strings{"doorArea", "window"}));
    EXPECT_EQ(objects, (Strings{decoration, "door", "lamp", "fakeSpot", "trap"}));
}

TEST_F(SceneParserTest, HotSpotsKeepTheirUnrotatedSizeAndObjectsTheirRotatedExtent) {
    model::ScenePtr room = parseRoom();
    ASSERT_TRUE(room);
    auto hotSpotAt = [&](std::int32_t i) { return std::dynamic_pointer_cast<HotSpot>(room->hotSpots()->objectAt(i)); };
    auto objectAt = [&](std::int32_t i) { return std::dynamic_pointer_cast<SceneObject>(room->objects()->objectAt(i)); };

    struct HotSpotCase {
        std::shared_ptr<HotSpot> hotSpot;
        const char* name;
        double x, y, width, height, rotation;
    };
    // doorArea is turned by 30 degrees and still reports 160 by 300, its size before the turn.
    for (const HotSpotCase& c : {HotSpotCase{hotSpotAt(0), "doorArea", 300, 120, 160, 300, 30},
                                 HotSpotCase{hotSpotAt(1), "window", 700, 80, 120, 90, 0}}) {
        ASSERT_TRUE(c.hotSpot);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.hotSpot->name(), c.name);
        EXPECT_NEAR(c.hotSpot->x(), c.x, 1e-9);
        EXPECT_NEAR(c.hotSpot->y(), c.y, 1e-9);
        EXPECT_NEAR(c.hotSpot->width(), c.width, 1e-9);
        EXPECT_NEAR(c.hotSpot->height(), c.height, 1e-9);
        EXPECT_NEAR(c.hotSpot->rotation(), c.rotation, 1e-9);
        EXPECT_TRUE(c.hotSpot->visible());
        EXPECT_TRUE(c.hotSpot->mouseEnabled());
    }

    // An object's size is that of the upright box around the turned shape. The lamp, 100 by 40
    // turned by 30 degrees, is 86.6 + 20 = 106.6 wide and 50 + 34.6 = 84.6 high.
    const double cos30 = std::sqrt(3.0) / 2;
    struct ObjectCase {
        std::shared_ptr<SceneObject> object;
        const char* name;
        const char* asset;
        double x, y, width, height, rotation, alpha;
        bool visible;
    };
    for (const ObjectCase& c : {
             ObjectCase{objectAt(0), "", "RoomBackdrop", 0, 0, 1050, 700, 0, 1, true},
             ObjectCase{objectAt(1), "door", "RoomDoor", 300, 120, 160, 300, 0, 1, true},
             ObjectCase{objectAt(2), "lamp", "RoomLamp", 600, 100, 100 * cos30 + 40 * 0.5, 100 * 0.5 + 40 * cos30, 30, 1,
                        true},
             // Only the exact class name "HotSpot" makes a hot spot: not another case, not a packaged class.
             ObjectCase{objectAt(3), "fakeSpot", "RoomHotspot", 50, 500, 50, 50, 0, 1, false},
             ObjectCase{objectAt(4), "trap", "Roomtraps::HotSpot", 900, 600, 30, 20, 0, 0.5, true},
         }) {
        ASSERT_TRUE(c.object);
        SCOPED_TRACE(c.asset);
        if (*c.name) {
            EXPECT_EQ(c.object->name(), c.name);
        }
        EXPECT_EQ(c.object->asset(), c.asset);
        EXPECT_NEAR(c.object->x(), c.x, 1e-9);
        EXPECT_NEAR(c.object->y(), c.y, 1e-9);
        EXPECT_NEAR(c.object->width(), c.width, 1e-6);
        EXPECT_NEAR(c.object->height(), c.height, 1e-6);
        EXPECT_NEAR(c.object->rotation(), c.rotation, 1e-9);
        EXPECT_NEAR(c.object->alpha(), c.alpha, 1e-9);
        EXPECT_EQ(c.object->visible(), c.visible);
        EXPECT_TRUE(c.object->mouseEnabled());
        EXPECT_EQ(c.object->currentFrame(), 1);
    }
}

TEST_F(SceneParserTest, MoviesAreReadOneAfterAnotherAndCompleteFollowsTheLast) {
    auto twoScenes = parser({"Room", "Empty"}, {"Scene1", "Scene2"});
    twoScenes->parse();
    // Loading completes on a later turn; the second movie is made only once the first has been read.
    EXPECT_EQ(instantiated, (Strings{"Room"}));
    EXPECT_TRUE(twoScenes->scenes().empty());
    time.settle();
    EXPECT_EQ(instantiated, (Strings{"Room", "Empty"}));
    // One event for the whole batch, not one for each movie.
    EXPECT_EQ(completions, 1);

    ASSERT_EQ(twoScenes->scenes().size(), 2u);
    const model::Scene& first = *twoScenes->scenes()[0];
    const model::Scene& empty = *twoScenes->scenes()[1];
    EXPECT_EQ(first.name(), "Scene1");
    // The asset prefix is the scene name given to the parser, not the movie's: the same door is
    // RoomDoor when the scene is called Room. Index 1 is the door because the backdrop comes
    // first.
    EXPECT_EQ(first.objects()->objectAt(1)->getAttribute(SceneObject::ATTRIBUTE_ASSET), runtime::Value("Scene1Door"));
    EXPECT_EQ(empty.name(), "Scene2");
    EXPECT_EQ(empty.width(), 640);
    EXPECT_EQ(empty.height(), 480);
    EXPECT_FALSE(empty.loaded());
    // A movie without children still yields a scene, and its three lists exist with length 0
    // instead of being null.
    EXPECT_EQ(empty.hotSpots()->length(), 0);
    EXPECT_EQ(empty.objects()->length(), 0);
    EXPECT_EQ(empty.childrenOrder()->length(), 0);
}

}  // namespace
}  // namespace zorvi::gameplay
