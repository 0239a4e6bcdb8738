// No scene movie turns or mirrors an object at its top level: the game rebuilds each object's picture from
// its place, extent and rotation, extent first, so such an object would come back stretched or unmirrored.
// Art that needs turning or mirroring does it inside its symbol.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/assets/EmbeddedFiles.h"
#include "runtime/movie/HotSpotClip.h"
#include "runtime/movie/Movie.h"

namespace game {
namespace {

TEST(SceneObjectPlacementTest, NoSceneTurnsOrMirrorsAnObjectAtItsTopLevel) {
    int objects = 0;
    for (const runtime::EmbeddedFiles::File& file : runtime::EmbeddedFiles::all()) {
        const std::filesystem::path path = file.path;
        if (path.parent_path() != "movies" || path.extension() != ".svg") continue;
        const runtime::Movie movie = runtime::Movie::load(path.filename().string(), *runtime::EmbeddedFiles::bytes(file.path));
        const runtime::MovieClipPtr root = movie.createRoot();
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

}  // namespace
}  // namespace game
