// The attribute lists of the game state records: names, type strings and defaults in registration
// order, which are the saved format, and the type strings a load makes them from.
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "Tavik/ManagedArray.h"
#include "Tavik/TypeRegistry.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/ModelTypes.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneObject.h"

namespace zorvi::model {
namespace {

using Strings = std::vector<std::string>;
using runtime::Value;

// What a new record holds in one attribute.
struct Default {
    // The kind selects the check, because containers need more than equality: they must be empty
    // and also belong to one record alone. Scalar covers none as well.
    enum class Kind { Scalar, EmptyList, EmptyManagedArray, UndefinedId };
    Kind kind;
    Value value;            // Scalar
    std::string childType;  // EmptyManagedArray
};
// The helpers fill in all the members of Default, so the tables below name just what matters for
// each kind. none() is a scalar whose Value is none and takes the same branch as a number or a
// text.
Default scalar(Value value) { return {Default::Kind::Scalar, std::move(value), {}}; }
Default none() { return scalar(Value()); }
Default emptyList() { return {Default::Kind::EmptyList, {}, {}}; }
Default emptyManagedArray(std::string childType) { return {Default::Kind::EmptyManagedArray, {}, std::move(childType)}; }
Default undefinedId() { return {Default::Kind::UndefinedId, {}, {}}; }

// The expected lists are written out by hand, and the class's own static lists are carried beside
// them for comparison. attributes, types and defaults are parallel: entry i of each describes the
// same attribute.
struct RecordCase {
    std::string className;
    std::string typeName;  // empty for the game root, which a load never makes
    // A factory and not an object, because the tests need fresh records, sometimes two of one
    // class at the same time.
    std::function<Tavik::ManagedObjectPtr()> make;
    Strings attributes;
    Strings types;
    std::vector<Default> defaults;
    Strings staticAttributes;  // the class's ATTRIBUTES list
    Strings staticTypes;       // and its ATTRIBUTE_TYPES
};

// T cannot be deduced and has to be named at the call. The shared pointer to T is converted to the
// base pointer on return, which lets records of different classes share one table type.
template <class T>
std::function<Tavik::ManagedObjectPtr()> maker() {
    return [] { return std::make_shared<T>(); };
}

// Builds a new table on each call. The order inside a row matters: moving an attribute means
// moving its type string and its default along with it.
std::vector<RecordCase> recordCases() {
    return {
        {"Game", "", maker<Game>(),
         {"dialogManager", "inventory", "sharedData", "language", "sceneNavigator"},
         {"zorvi.model.DialogManager", "zorvi.model.Inventory", "Array", "zorvi.model.Language",
          "zorvi.model.SceneNavigator"},
         {none(), none(), emptyList(), none(), none()}, Game::ATTRIBUTES, Game::ATTRIBUTE_TYPES},
        {"DialogManager", "zorvi.model.DialogManager", maker<DialogManager>(),
         {"activeDialog"}, {"zorvi.model.Dialog"}, {none()}, DialogManager::ATTRIBUTES, DialogManager::ATTRIBUTE_TYPES},
        {"Dialog", "zorvi.model.Dialog", maker<Dialog>(),
         {"activeLine", "lines"}, {"String", "Array"}, {none(), emptyList()}, Dialog::ATTRIBUTES, Dialog::ATTRIBUTE_TYPES},
        {"Inventory", "zorvi.model.Inventory", maker<Inventory>(),
         {"items", "selectedItemId", "oldItems"}, {"ManagedArray", "ManagedObjectId", "ManagedArray"},
         {emptyManagedArray("zorvi.model.Item"), undefinedId(), emptyManagedArray("zorvi.model.Item")},
         Inventory::ATTRIBUTES, Inventory::ATTRIBUTE_TYPES},
        {"Item", "zorvi.model.Item", maker<Item>(),
         {"name", "quantity"}, {"String", "int"}, {none(), scalar(1)}, Item::ATTRIBUTES, Item::ATTRIBUTE_TYPES},
        {"Language", "zorvi.model.Language", maker<Language>(),
         {"active", "names"}, {"String", "Array"}, {scalar(""), emptyList()}, Language::ATTRIBUTES,
         Language::ATTRIBUTE_TYPES},
        {"Scene", "zorvi.model.Scene", maker<Scene>(),
         {"hotSpots", "name", "scaleX", "scaleY", "height", "width", "objects", "childrenOrder", "zoomOffsetY",
          "zoomOffsetX"},
         {"ManagedArray", "String", "Number", "Number", "Number", "Number", "ManagedArray", "ManagedArray", "Number",
          "Number"},
         {emptyManagedArray("zorvi.model.HotSpot"), none(), scalar(1.0), scalar(1.0), scalar(0.0), scalar(0.0),
          emptyManagedArray("zorvi.model.SceneObject"), emptyManagedArray("Tavik.ManagedObjectId"), scalar(0.0),
          scalar(0.0)},
         Scene::ATTRIBUTES, Scene::ATTRIBUTE_TYPES},
        {"SceneNavigator", "zorvi.model.SceneNavigator", maker<SceneNavigator>(),
         {"sceneStack", "scenes", "sceneAnimations"}, {"ManagedArray", "ManagedArray", "ManagedArray"},
         {emptyManagedArray("Tavik.ManagedObjectId"), emptyManagedArray("zorvi.model.Scene"),
          emptyManagedArray("Tavik.ManagedValue")},
         SceneNavigator::ATTRIBUTES, SceneNavigator::ATTRIBUTE_TYPES},
        {"SceneObject", "zorvi.model.SceneObject", maker<SceneObject>(),
         {"name", "width", "mouseEnabled", "height", "visible", "asset", "x", "y", "alpha", "rotation", "currentFrame"},
         {"String", "Number", "Boolean", "Number", "Boolean", "String", "Number", "Number", "Number", "Number", "int"},
         {none(), scalar(0.0), scalar(true), scalar(0.0), scalar(true), none(), scalar(0.0), scalar(0.0), scalar(1.0),
          scalar(0.0), scalar(1)},
         SceneObject::ATTRIBUTES, SceneObject::ATTRIBUTE_TYPES},
        {"HotSpot", "zorvi.model.HotSpot", maker<HotSpot>(),
         {"name", "width", "mouseEnabled", "height", "visible", "y", "x", "rotation"},
         {"String", "Number", "Boolean", "Number", "Boolean", "Number", "Number", "Number"},
         {none(), scalar(0.0), scalar(true), scalar(0.0), scalar(true), scalar(0.0), scalar(0.0), scalar(0.0)},
         HotSpot::ATTRIBUTES, HotSpot::ATTRIBUTE_TYPES},
    };
}

// The test framework finds this by argument-dependent lookup, so it has to stay in the namespace
// of RecordCase. Failures then show the class name and not a dump of the object's bytes.
void PrintTo(const RecordCase& record, std::ostream* stream) { *stream << record.className; }

// The plain tests further down use the same suite name. They do not clash with the parameterised
// ones, which are registered under the GameState prefix.
class StateRecordsTest : public ::testing::TestWithParam<RecordCase> {};

// Two sources are held against the table: the static lists of the class and what a constructed
// object registered. Agreement between those two alone would miss a reordering made in both, which
// is why the table spells the order out.
TEST_P(StateRecordsTest, AttributesAndTypeStringsStandInTheSavedOrder) {
    const RecordCase& record = GetParam();
    EXPECT_EQ(record.staticAttributes, record.attributes);
    EXPECT_EQ(record.staticTypes, record.types);
    auto object = record.make();
    EXPECT_EQ(object->registeredAttributes(), record.attributes);
    EXPECT_EQ(object->registeredAttributeTypes(), record.types);
}

TEST_P(StateRecordsTest, ANewRecordHoldsTheDefaultsAndListsOfItsOwn) {
    const RecordCase& record = GetParam();
    auto object = record.make();
    // A second record of the same class, used to show that containers are not shared between
    // records.
    auto other = record.make();
    // Guards the parallel indexing below; a row with too few defaults would otherwise be read past
    // its end.
    ASSERT_EQ(record.defaults.size(), record.attributes.size());
    for (std::size_t i = 0; i < record.attributes.size(); ++i) {
        const std::string& name = record.attributes[i];
        // Adds a label such as Scene.scaleX to failures in this pass of the loop, since the checks
        // themselves do not name the attribute.
        SCOPED_TRACE(record.className + "." + name);
        const Value value = object->getAttribute(name);
        const Default& expected = record.defaults[i];
        switch (expected.kind) {
            case Default::Kind::Scalar:
                EXPECT_EQ(value, expected.value);
                // The kind is compared apart from the value. The tables write 1 for int attributes
                // and 1.0 for Number ones, so keep that difference when adding a row.
                EXPECT_EQ(value.kind(), expected.value.kind());
                break;
            case Default::Kind::EmptyList:
                ASSERT_TRUE(value.isList());
                EXPECT_TRUE(value.list()->empty());
                // Compares identity, not content. If two records held the same list, adding to one
                // would change the other.
                EXPECT_NE(value.list(), other->getAttribute(name).list());
                break;
            // The braces are required: array is initialised in this case, and a jump to the next
            // label may not cross that initialisation.
            case Default::Kind::EmptyManagedArray: {
                auto array = value.objectAs<Tavik::ManagedArray>();
                // Ends the test when the value is no ManagedArray, because the next lines
                // dereference the result.
                ASSERT_TRUE(array);
                EXPECT_EQ(array->length(), 0);
                EXPECT_EQ(array->childType(), expected.childType);
                EXPECT_NE(array, other->getAttribute(name).objectAs<Tavik::ManagedArray>());
                break;
            }
            case Default::Kind::UndefinedId:
                // New records are all expected to answer with UNDEFINED, so unlike the containers
                // nothing is compared with the other record.
                EXPECT_EQ(value.objectAs<Tavik::ManagedObjectId>(), Tavik::ManagedObjectId::UNDEFINED);
                break;
        }
    }
}

TEST_P(StateRecordsTest, ItsTextFormNamesItsOwnClass) {
    const RecordCase& record = GetParam();
    EXPECT_EQ(Value(record.make()).toText(), "[object " + record.className + "]");
}

// The class name becomes the last part of the test's name, so it must be unique in the table and
// made of letters, digits or underscores. The dotted type string would not do. The table is built
// when the framework initialises, after the static attribute lists of other source files have been
// constructed.
INSTANTIATE_TEST_SUITE_P(GameState, StateRecordsTest, ::testing::ValuesIn(recordCases()),
                         [](const auto& instance) { return instance.param.className; });

TEST(StateRecordsTest, ALoadMakesEachHandWrittenClassFromItsTypeString) {
    // The registry must be filled before create is called. Each test that needs it registers for
    // itself, so it also works when run alone; in a full run the call is made more than once in
    // one process.
    ModelTypes::registerAll();
    for (const RecordCase& record : recordCases()) {
        if (record.typeName.empty()) continue;  // the game root is the load's target, never made by it
        auto made = Tavik::TypeRegistry::create(record.typeName);
        ASSERT_TRUE(made) << record.typeName;
        auto expected = record.make();
        // typeid of a dereferenced object gives its dynamic type, so a base class or another
        // record class made in its place would fail here.
        EXPECT_EQ(typeid(*made), typeid(*expected)) << record.typeName;
    }
}

TEST(StateRecordsTest, EveryTypeStringOfTheStateNamesARegisteredClass) {
    ModelTypes::registerAll();
    for (const RecordCase& record : recordCases()) {
        auto object = record.make();
        for (std::size_t i = 0; i < record.types.size(); ++i) {
            std::string typeName = record.types[i];
            if (typeName == "ManagedArray") {
                // For an array the type of its elements is what has to be registered, and that
                // name is held by the live array and not by the type string. Inventory's items,
                // for example, leads to zorvi.model.Item.
                auto array = object->getAttribute(record.attributes[i]).objectAs<Tavik::ManagedArray>();
                ASSERT_TRUE(array);
                typeName = array->childType();
            }
            // The dot is the test for a class name: String, int, Array and ManagedObjectId are
            // passed over as attribute types, while an element type such as Tavik.ManagedObjectId
            // has a dot and is checked.
            if (typeName.find('.') == std::string::npos) continue;  // a scalar or a framework container
            EXPECT_TRUE(Tavik::TypeRegistry::has(typeName)) << record.className << "." << record.attributes[i];
        }
    }
}

}  // namespace
}  // namespace zorvi::model
