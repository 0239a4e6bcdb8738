// The game's own movies, as embedded in the program, all read and instantiate.
#include <gtest/gtest.h>

#include <string>

#include "runtime/assets/EmbeddedFiles.h"
#include "runtime/movie/HotSpotClip.h"
#include "runtime/movie/Movie.h"

namespace runtime {
namespace {

TEST(RealMoviesTest, EveryEmbeddedMovieReadsAndEverySymbolAndRootInstantiates) {
    int movies = 0;
    for (const EmbeddedFiles::File& file : EmbeddedFiles::all()) {
        const std::string path = file.path;
        if (!path.starts_with("movies/") || !path.ends_with(".svg")) continue;
        ++movies;
        SCOPED_TRACE(path);
        // Seven characters are "movies/", so "movies/Scene.svg" would load as "Scene.svg".
        Movie movie = Movie::load(path.substr(7), *EmbeddedFiles::bytes(path));
        EXPECT_GT(movie.stageWidth(), 0);
        EXPECT_GT(movie.stageHeight(), 0);
        for (const std::string& name : movie.symbolNames()) {
            SCOPED_TRACE(name);
            auto clip = movie.instantiate(name);
            EXPECT_EQ(clip->className(), name);
            EXPECT_GE(clip->totalFrames(), 1);
        }
        auto root = movie.createRoot();
        for (int index = 0; index < root->numChildren(); ++index) {
            auto child = root->getChildAt(index);
            SCOPED_TRACE(child->name());
            // A root's child is either made from a symbol of the same movie or is a hot spot.
            EXPECT_TRUE(movie.hasSymbol(child->className()) || child->className() == HotSpotClip::CLASS_NAME);
        }
    }
    // The exact count keeps the loop from passing on no files; it must change whenever a movie is
    // added or removed.
    EXPECT_EQ(movies, 17);
}

}  // namespace
}  // namespace runtime
