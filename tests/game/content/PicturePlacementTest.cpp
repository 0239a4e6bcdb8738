// What the views assume of the art. The game rebuilds each scene object's picture from its place, extent
// and rotation, extent first, so no scene may turn or mirror an object at its top level (art that needs it
// turns inside its symbol). The views place the chrome's and the items' pictures by their drawn size from
// their origin (centring a slot's picture, covering the screen with a close-up), so each of those pictures
// starts at its origin: a stroke poking out left or above would shift and shrink it. The menu's backdrop and
// the cut-scenes are fitted to the screen's width by their drawn size, so each spans exactly its art's width: a
// stroke whose size is taken as reaching past the edge would leave a strip of the screen bare.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/assets/EmbeddedFiles.h"
#include "runtime/movie/HotSpotClip.h"
#include "runtime/movie/Movie.h"

namespace game {
namespace {

runtime::Movie embeddedMovie(const std::string& file) {
    return runtime::Movie::load(std::filesystem::path(file).filename().string(), *runtime::EmbeddedFiles::bytes(file));
}

TEST(PicturePlacementTest, NoSceneTurnsOrMirrorsAnObjectAtItsTopLevel) {
    int objects = 0;
    for (const runtime::EmbeddedFiles::File& file : runtime::EmbeddedFiles::all()) {
        const std::filesystem::path path = file.path;
        if (path.parent_path() != "movies" || path.extension() != ".svg") continue;
        const runtime::MovieClipPtr root = embeddedMovie(file.path).createRoot();
        for (int i = 0; i < root->numChildren(); ++i) {
            const runtime::DisplayObjectPtr child = root->getChildAt(i);
            if (child->className() == runtime::HotSpotClip::CLASS_NAME) continue;
            ++objects;
            SCOPED_TRACE(path.string() + ": " + child->name());
            EXPECT_EQ(child->rotation(), 0);
            EXPECT_GT(child->scaleX(), 0);
            EXPECT_GT(child->scaleY(), 0);
        }
    }
    EXPECT_GT(objects, 100);
}

TEST(PicturePlacementTest, TheChromesAndTheItemsPicturesStartAtTheirOrigin) {
    for (const char* file : {"movies/Interface.svg", "movies/Item.svg"}) {
        const runtime::Movie movie = embeddedMovie(file);
        for (const std::string& symbol : movie.symbolNames()) {
            SCOPED_TRACE(std::string(file) + ": " + symbol);
            const runtime::SymbolClipPtr picture = movie.instantiate(symbol);
            const runtime::Rectangle drawn = picture->getBounds(picture.get());
            EXPECT_NEAR(drawn.x, 0, 1e-9);
            EXPECT_NEAR(drawn.y, 0, 1e-9);
        }
    }
}

TEST(PicturePlacementTest, TheShellsScreenFillingPicturesSpanExactlyTheirArt) {
    const runtime::Movie movie = embeddedMovie("movies/Shell.svg");
    for (const char* symbol : {"MenuBackgroundBitmap", "Intro", "Outro"}) {
        SCOPED_TRACE(symbol);
        const runtime::SymbolClipPtr picture = movie.instantiate(symbol);
        const runtime::Rectangle drawn = picture->getBounds(picture.get());
        EXPECT_NEAR(drawn.x, 0, 1e-9);
        EXPECT_NEAR(drawn.width, 1050, 1e-9);
    }
}

}  // namespace
}  // namespace game
