// Loading movies as the asset catalogue and the scene import do: loaders that complete later, embedded
// movie classes, class domains and the symbol-table lister.
#include "runtime/movie/Loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/movie/EmbeddedMovieClass.h"
#include "runtime/movie/MovieFixtures.h"
#include "runtime/movie/SymbolTableLister.h"

namespace runtime {
namespace {

// Each test gets a fresh host, whose turns the loaders complete on. The loaders are never put on
// its stage, so completing does not depend on being displayed.
class LoaderTest : public ::testing::Test {
protected:
    HeadlessHost host{320, 240};
};

TEST_F(LoaderTest, CompletesAtALaterTurnWithStageSizeContentAndDomain) {
    auto loader = std::make_shared<Loader>();
    int completions = 0;
    // The listener captures the loader by reference. A copy of the shared pointer would make the
    // loader hold itself through its own listener and never be freed.
    loader->addEventListener(Loader::COMPLETE, [&](Event&) {
        ++completions;
        EXPECT_TRUE(loader->isComplete());
    });
    auto bytes = fixtures::movieBytes("Scene.svg");
    loader->loadBytes(bytes, "Scene.svg");
    // This compares pointers: the loader hands back the very array it was given, and does so
    // before it completes.
    EXPECT_EQ(loader->bytes(), bytes);
    EXPECT_FALSE(loader->isComplete());
    // Content, domain and stage size stay empty until completion, although broken bytes are
    // already found in the call to loadBytes. Callers must wait for COMPLETE and not read them
    // right after loading.
    EXPECT_EQ(loader->content(), nullptr);
    EXPECT_EQ(loader->domain(), nullptr);
    EXPECT_EQ(loader->stageWidth(), 0);
    EXPECT_EQ(completions, 0);

    host.settle();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(loader->stageWidth(), 1050);
    EXPECT_EQ(loader->stageHeight(), 700);
    ASSERT_NE(loader->content(), nullptr);
    EXPECT_EQ(loader->getChildAt(0), loader->content());
    EXPECT_EQ(loader->content()->numChildren(), 7);
    EXPECT_EQ(loader->content()->getChildAt(1)->name(), "crate");
    // Further ticks must not send the event a second time.
    host.advance(100);
    EXPECT_EQ(completions, 1);
}

TEST_F(LoaderTest, TheDomainHandsOutOneClassPerListedNameThatMakesNewClips) {
    auto loader = std::make_shared<Loader>();
    loader->loadBytes(fixtures::movieBytes("Scene.svg"), "Scene.svg");
    host.settle();
    const ClassDomainPtr& domain = loader->domain();
    // The domain knows a class by its listed name, with a dot after the package. The form with a
    // double colon is not found.
    ASSERT_TRUE(domain->hasDefinition("pkg.HotSpot"));
    EXPECT_FALSE(domain->hasDefinition("pkg::HotSpot"));
    SymbolClassPtr crate = domain->getDefinition("Crate");
    // Asking twice gives the same class object, so classes can be compared by pointer, while each
    // instantiate makes a new clip.
    EXPECT_EQ(domain->getDefinition("Crate"), crate);
    EXPECT_EQ(crate->name(), "Crate");
    auto first = crate->instantiate(), second = crate->instantiate();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->className(), "Crate");
    // A class wrapped in a Value comes out as the same object, not as a copy.
    EXPECT_EQ(Value(crate).objectAs<DisplayClass>(), crate);
    EXPECT_THROW(domain->getDefinition("Barrel"), ReferenceError);
}

TEST_F(LoaderTest, ABrokenMovieFailsInTheCallAndNeverCompletes) {
    auto loader = std::make_shared<Loader>();
    int completions = 0;
    loader->addEventListener(Loader::COMPLETE, [&](Event&) { ++completions; });
    // The error leaves loadBytes itself, and settling afterwards shows that no completion was left
    // waiting.
    EXPECT_THROW(loader->loadBytes(ByteArray::fromText("<svg"), "Broken.svg"), FormatError);
    host.settle();
    EXPECT_EQ(completions, 0);
}

TEST_F(LoaderTest, ALoaderDroppedBeforeItCompletesLeavesNothingBehind) {
    auto loader = std::make_shared<Loader>();
    loader->loadBytes(fixtures::movieBytes("Scene.svg"), "Scene.svg");
    // The test gives up its reference while the completion is still waiting. Reaching the end
    // without a crash is the whole check.
    loader.reset();
    host.settle();
    SUCCEED();
}

TEST_F(LoaderTest, AnEmbeddedMovieIsAContainerWhoseFirstChildIsALoaderAlreadyLoading) {
    auto bytes = fixtures::movieBytes("Scene.svg");
    EmbeddedMovieClass scene("Scene1", "Scene.svg", bytes);
    EXPECT_EQ(scene.name(), "Scene1");
    auto first = scene.instantiateContainer(), second = scene.instantiateContainer();
    ASSERT_EQ(first->numChildren(), 1);
    auto loader = std::dynamic_pointer_cast<Loader>(first->getChildAt(0));
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(loader->isComplete());
    ASSERT_NE(loader->bytes(), nullptr);
    // Here the contents are compared, while the check between the two loaders below compares
    // pointers: equal bytes in separate arrays.
    EXPECT_EQ(loader->bytes()->bytes(), bytes->bytes());
    // Each loader reads bytes of its own.
    auto other = std::dynamic_pointer_cast<Loader>(second->getChildAt(0));
    ASSERT_NE(other, nullptr);
    EXPECT_NE(loader->bytes(), other->bytes());
    host.settle();
    EXPECT_TRUE(loader->isComplete());
    EXPECT_TRUE(other->isComplete());
}

// Unlike a Loader, the lister sends its event inside parse, so the handler has run by the time
// parse returns and no settle is needed. The event comes once for each parse, with an empty list
// when the movie has no symbols.
TEST_F(LoaderTest, TheListerSendsTheTableBeforeItReturns) {
    struct Case {
        std::string text;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases{
        {fixtures::movieBytes("Scene.svg")->text(), {"Backdrop", "Crate", "Plank", "Hotspot", "pkg.HotSpot"}},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"5\" height=\"5\"/>", {}},
    };
    for (const Case& each : cases) {
        SymbolTableLister lister;
        std::vector<std::vector<std::string>> received;
        lister.on<SymbolTableEvent>(SymbolTableLister::PARSE_COMPLETE, [&](SymbolTableEvent& event) { received.push_back(event.names()); });
        lister.parse(*ByteArray::fromText(each.text));
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0], each.names);
    }
    EXPECT_THROW(SymbolTableLister().parse(*ByteArray::fromText("not a movie")), FormatError);
}

}  // namespace
}  // namespace runtime
