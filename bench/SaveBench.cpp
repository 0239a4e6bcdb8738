// Saving and loading a tree shaped like a late-game save: 13 scenes of 15 children, 20 items, a scene
// stack of identifiers. Through the managed-object serializators (tree, records and AMF3 together) and
// through the bare AMF3 codec.
//
// The state classes here stand in for the engine's, with the same attribute lists and type strings.
#include <benchmark/benchmark.h>

#include "Tavik/AMFDeserializator.h"
#include "Tavik/AMFSerializator.h"
#include "Tavik/ManagedObjectContext.h"
#include "Tavik/ManagedValue.h"
#include "Tavik/StateClass.h"
#include "Tavik/TypeRegistry.h"
#include "runtime/data/amf3/Decoder.h"
#include "runtime/data/amf3/Encoder.h"

namespace {

using namespace Tavik;

#define BENCH_ITEM_ATTRIBUTES(ATTRIBUTE)                          \
    ATTRIBUTE(NAME, name, std::optional<std::string>, "String", ) \
    ATTRIBUTE(QUANTITY, quantity, std::int32_t, "int", 1)
TAVIK_STATE_CLASS(Item, BENCH_ITEM_ATTRIBUTES)

#define BENCH_INVENTORY_ATTRIBUTES(ATTRIBUTE)                                          \
    ATTRIBUTE(ITEMS, items, ManagedArrayPtr, "ManagedArray", "bench.Item")             \
    ATTRIBUTE(SELECTED_ITEM_ID, selectedItemId, ManagedObjectIdPtr, "ManagedObjectId", ) \
    ATTRIBUTE(OLD_ITEMS, oldItems, ManagedArrayPtr, "ManagedArray", "bench.Item")
TAVIK_STATE_CLASS(Inventory, BENCH_INVENTORY_ATTRIBUTES)

#define BENCH_SCENE_OBJECT_ATTRIBUTES(ATTRIBUTE)                   \
    ATTRIBUTE(NAME, name, std::optional<std::string>, "String", )  \
    ATTRIBUTE(WIDTH, width, double, "Number", 0)                   \
    ATTRIBUTE(MOUSE_ENABLED, mouseEnabled, bool, "Boolean", true)  \
    ATTRIBUTE(HEIGHT, height, double, "Number", 0)                 \
    ATTRIBUTE(VISIBLE, visible, bool, "Boolean", true)             \
    ATTRIBUTE(ASSET, asset, std::optional<std::string>, "String", ) \
    ATTRIBUTE(X, x, double, "Number", 0)                           \
    ATTRIBUTE(Y, y, double, "Number", 0)                           \
    ATTRIBUTE(ALPHA, alpha, double, "Number", 1)                   \
    ATTRIBUTE(ROTATION, rotation, double, "Number", 0)             \
    ATTRIBUTE(CURRENT_FRAME, currentFrame, std::int32_t, "int", 1)
TAVIK_STATE_CLASS(SceneObject, BENCH_SCENE_OBJECT_ATTRIBUTES)

#define BENCH_HOT_SPOT_ATTRIBUTES(ATTRIBUTE)                      \
    ATTRIBUTE(NAME, name, std::optional<std::string>, "String", ) \
    ATTRIBUTE(WIDTH, width, double, "Number", 0)                  \
    ATTRIBUTE(MOUSE_ENABLED, mouseEnabled, bool, "Boolean", true) \
    ATTRIBUTE(HEIGHT, height, double, "Number", 0)                \
    ATTRIBUTE(VISIBLE, visible, bool, "Boolean", true)            \
    ATTRIBUTE(Y, y, double, "Number", 0)                          \
    ATTRIBUTE(X, x, double, "Number", 0)                          \
    ATTRIBUTE(ROTATION, rotation, double, "Number", 0)
TAVIK_STATE_CLASS(HotSpot, BENCH_HOT_SPOT_ATTRIBUTES)

#define BENCH_SCENE_ATTRIBUTES(ATTRIBUTE)                                                      \
    ATTRIBUTE(HOT_SPOTS, hotSpots, ManagedArrayPtr, "ManagedArray", "bench.HotSpot")           \
    ATTRIBUTE(NAME, name, std::optional<std::string>, "String", )                              \
    ATTRIBUTE(SCALE_X, scaleX, double, "Number", 1)                                            \
    ATTRIBUTE(SCALE_Y, scaleY, double, "Number", 1)                                            \
    ATTRIBUTE(HEIGHT, height, double, "Number", 0)                                             \
    ATTRIBUTE(WIDTH, width, double, "Number", 0)                                               \
    ATTRIBUTE(OBJECTS, objects, ManagedArrayPtr, "ManagedArray", "bench.SceneObject")          \
    ATTRIBUTE(CHILDREN_ORDER, childrenOrder, ManagedArrayPtr, "ManagedArray", "Tavik.ManagedObjectId") \
    ATTRIBUTE(ZOOM_OFFSET_Y, zoomOffsetY, double, "Number", 0)                                 \
    ATTRIBUTE(ZOOM_OFFSET_X, zoomOffsetX, double, "Number", 0)
TAVIK_STATE_CLASS(Scene, BENCH_SCENE_ATTRIBUTES)

#define BENCH_NAVIGATOR_ATTRIBUTES(ATTRIBUTE)                                                  \
    ATTRIBUTE(SCENE_STACK, sceneStack, ManagedArrayPtr, "ManagedArray", "Tavik.ManagedObjectId") \
    ATTRIBUTE(SCENES, scenes, ManagedArrayPtr, "ManagedArray", "bench.Scene")                  \
    ATTRIBUTE(SCENE_ANIMATIONS, sceneAnimations, ManagedArrayPtr, "ManagedArray", "Tavik.ManagedValue")
TAVIK_STATE_CLASS(SceneNavigator, BENCH_NAVIGATOR_ATTRIBUTES)

#define BENCH_GAME_ATTRIBUTES(ATTRIBUTE)                                                       \
    ATTRIBUTE(INVENTORY, inventory, std::shared_ptr<Inventory>, "bench.Inventory", )           \
    ATTRIBUTE(SHARED_DATA, sharedData, runtime::ListPtr, "Array", )                            \
    ATTRIBUTE(SCENE_NAVIGATOR, sceneNavigator, std::shared_ptr<SceneNavigator>, "bench.SceneNavigator", )
TAVIK_STATE_CLASS(Game, BENCH_GAME_ATTRIBUTES)

void registerTypes() {
    TypeRegistry::add<Item>("bench.Item");
    TypeRegistry::add<Inventory>("bench.Inventory");
    TypeRegistry::add<SceneObject>("bench.SceneObject");
    TypeRegistry::add<HotSpot>("bench.HotSpot");
    TypeRegistry::add<Scene>("bench.Scene");
    TypeRegistry::add<SceneNavigator>("bench.SceneNavigator");
}

std::shared_ptr<Game> lateGame(const ManagedObjectContextPtr& context) {
    auto game = context->createManagedObject<Game>();
    auto inventory = context->createManagedObject<Inventory>();
    for (int i = 0; i < 20; ++i) {
        auto item = context->createManagedObject<Item>();
        item->name("ItemNumber" + std::to_string(i));
        item->quantity(1 + i % 3);
        (i < 14 ? inventory->items() : inventory->oldItems())->push(item);
    }
    inventory->selectedItemId(inventory->items()->objectAt(3)->contextId());
    game->inventory(inventory);

    auto navigator = context->createManagedObject<SceneNavigator>();
    for (int s = 0; s < 13; ++s) {
        auto scene = context->createManagedObject<Scene>();
        scene->name("Scene" + std::to_string(s + 1));
        scene->width(1050);
        scene->height(700);
        scene->scaleX(0.609);
        scene->scaleY(0.609);
        for (int c = 0; c < 15; ++c) {
            const std::string name = "child" + std::to_string(c);
            if (c % 5 == 4) {
                auto hotSpot = context->createManagedObject<HotSpot>();
                hotSpot->name(name);
                hotSpot->x(c * 61.5);
                hotSpot->y(c * 33.25);
                hotSpot->width(120);
                hotSpot->height(80);
                hotSpot->rotation(c % 2 ? 12.5 : 0);
                scene->hotSpots()->push(hotSpot);
                scene->childrenOrder()->push(hotSpot->contextId());
            } else {
                auto object = context->createManagedObject<SceneObject>();
                object->name(name);
                object->asset(*scene->name() + name);
                object->x(c * 70.5);
                object->y(c * 40.125);
                object->width(150.5);
                object->height(90.25);
                object->visible(c % 3 != 0);
                object->currentFrame(1 + c % 4);
                scene->objects()->push(object);
                scene->childrenOrder()->push(object->contextId());
            }
        }
        navigator->scenes()->push(scene);
    }
    for (int depth = 0; depth < 3; ++depth) {
        navigator->sceneStack()->push(navigator->scenes()->objectAt(depth * 4)->contextId());
        navigator->sceneAnimations()->push(std::make_shared<ManagedValue>(depth > 0));
    }
    game->sceneNavigator(navigator);
    return game;
}

struct Fixture {
    ManagedObjectContextPtr context = std::make_shared<ManagedObjectContext>();
    std::shared_ptr<Game> game;
    runtime::Value bytes;
    runtime::Value tree;

    Fixture() {
        registerTypes();
        game = lateGame(context);
        bytes = ManagedObject::serializeObject<AMFSerializator>(*game);
        tree = runtime::amf3::Decoder::decode(bytes.bytes()->data(), bytes.bytes()->length());
    }
};

const Fixture& fixture() {
    static Fixture shared;
    return shared;
}

// Every value of the tree, containers included.
std::size_t countValues(const runtime::Value& value) {
    std::size_t count = 1;
    if (value.isList()) {
        for (const auto& element : *value.list()) count += countValues(element);
    } else if (value.isRecord()) {
        for (const auto& entry : *value.record()) count += countValues(entry.second);
    }
    return count;
}

void reportSize(benchmark::State& state) {
    state.counters["bytes"] = static_cast<double>(fixture().bytes.bytes()->length());
    state.counters["values"] = static_cast<double>(countValues(fixture().tree));
}

void BM_SaveThroughSerializators(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) benchmark::DoNotOptimize(ManagedObject::serializeObject<AMFSerializator>(*f.game));
    reportSize(state);
}
BENCHMARK(BM_SaveThroughSerializators)->Unit(benchmark::kMicrosecond);

void BM_LoadThroughDeserializators(benchmark::State& state) {
    const Fixture& f = fixture();
    auto context = std::make_shared<ManagedObjectContext>();
    for (auto _ : state) {
        AMFDeserializator reader;
        benchmark::DoNotOptimize(context->deserialize(f.bytes, reader, std::make_shared<Game>()));
    }
    reportSize(state);
}
BENCHMARK(BM_LoadThroughDeserializators)->Unit(benchmark::kMicrosecond);

void BM_EncodeTree(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) benchmark::DoNotOptimize(runtime::amf3::Encoder::encode(f.tree));
    reportSize(state);
}
BENCHMARK(BM_EncodeTree)->Unit(benchmark::kMicrosecond);

void BM_DecodeTree(benchmark::State& state) {
    const runtime::ByteArray& bytes = *fixture().bytes.bytes();
    for (auto _ : state) benchmark::DoNotOptimize(runtime::amf3::Decoder::decode(bytes.data(), bytes.length()));
    reportSize(state);
}
BENCHMARK(BM_DecodeTree)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
