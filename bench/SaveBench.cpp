// Saving and loading a tree shaped like a late-game save: 13 scenes of 15 children, 20 items, a scene
// stack of identifiers. Through the managed-object serializators (tree, records and AMF3 together) and
// through the bare AMF3 codec.
#include <benchmark/benchmark.h>

#include "Tavik/AMFDeserializator.h"
#include "Tavik/AMFSerializator.h"
#include "Tavik/ManagedObjectContext.h"
#include "Tavik/ManagedValue.h"
#include "runtime/data/amf3/Decoder.h"
#include "runtime/data/amf3/Encoder.h"
#include "zorvi/model/Game.h"
#include "zorvi/model/HotSpot.h"
#include "zorvi/model/Inventory.h"
#include "zorvi/model/Item.h"
#include "zorvi/model/Scene.h"
#include "zorvi/model/SceneNavigator.h"
#include "zorvi/model/SceneObject.h"

namespace {

using namespace Tavik;
using namespace zorvi::model;

// Times saving and loading one synthetic game two ways: through the managed-object serializators
// and through the AMF3 codec alone. lateGame builds the object tree, and Fixture keeps it together
// with its serialized bytes and the plain value tree decoded from them. The four benchmarks read
// that one shared fixture, so their times refer to the same content and can be compared. Each
// fetches the fixture before its timed loop and reports the sizes after it.
std::shared_ptr<Game> lateGame(const ManagedObjectContextPtr& context) {
    auto game = context->createManagedObject<Game>();
    auto inventory = context->createManagedObject<Inventory>();
    for (int i = 0; i < 20; ++i) {
        auto item = context->createManagedObject<Item>();
        item->name("ItemNumber" + std::to_string(i));
        item->quantity(1 + i % 3);
        (i < 14 ? inventory->items() : inventory->oldItems())->push(item);
    }
    // Needs at least four items in the list already; the loop has put 14 there and 6 in oldItems,
    // so this selects ItemNumber3.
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
            // Children 4, 9 and 14 become hot spots and the other twelve objects, which gives 39
            // hot spots and 156 objects over the 13 scenes.
            if (c % 5 == 4) {
                auto hotSpot = context->createManagedObject<HotSpot>();
                hotSpot->name(name);
                hotSpot->x(c * 61.5);
                hotSpot->y(c * 33.25);
                hotSpot->width(120);
                hotSpot->height(80);
                // Only child 9 is odd among the hot spots, so one in three is rotated.
                hotSpot->rotation(c % 2 ? 12.5 : 0);
                scene->hotSpots()->push(hotSpot);
                // Objects and hot spots go to separate lists, so only this list of identifiers
                // keeps the order in which both kinds were added.
                scene->childrenOrder()->push(hotSpot->contextId());
            } else {
                auto object = context->createManagedObject<SceneObject>();
                object->name(name);
                // Dereferences the scene's name, so the name must be set first; the result is, for
                // example, Scene1child0.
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
        // Refers to scenes by identifier, so the scenes must be in the navigator by now; depths 0,
        // 1 and 2 take indexes 0, 4 and 8.
        navigator->sceneStack()->push(navigator->scenes()->objectAt(depth * 4)->contextId());
        navigator->sceneAnimations()->push(std::make_shared<ManagedValue>(depth > 0));
    }
    game->sceneNavigator(navigator);
    return game;
}

// The context is declared first, so it exists before the game is created in it and is destroyed
// after the game.
struct Fixture {
    ManagedObjectContextPtr context = std::make_shared<ManagedObjectContext>();
    std::shared_ptr<Game> game;
    runtime::Value bytes;
    runtime::Value tree;

    Fixture() {
        game = lateGame(context);
        bytes = ManagedObject::serializeObject<AMFSerializator>(*game);
        // Decodes the bytes just written, so bytes must be filled first.
        tree = runtime::amf3::Decoder::decode(bytes.bytes()->data(), bytes.bytes()->length());
    }
};

const Fixture& fixture() {
    // Built once, on the first call, and kept until the program ends, so references to it stay
    // valid.
    static Fixture shared;
    return shared;
}

// Every value of the tree, containers included.
std::size_t countValues(const runtime::Value& value) {
    // Starts at one for the value itself, so a list of two numbers counts as 3; record keys are
    // not counted.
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
    // One context of its own serves all iterations, apart from the fixture's; the reader and the
    // Game are made anew in each, so their construction is part of the time.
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
