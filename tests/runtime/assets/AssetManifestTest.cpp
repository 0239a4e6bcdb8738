/*
 * Tests a manifest that maps member names to files and makes a value from a member according to
 * its kind. The tests look a member up by name, then pass it to the manifest to get an instance, a
 * movie class or the raw bytes. File contents come from a source function given at construction,
 * here a small in-memory one, or from the program's embedded files when none is given.
 */
#include "runtime/assets/AssetManifest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Errors.h"
#include "runtime/display/BitmapData.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/movie/Loader.h"
#include "runtime/movie/MovieFixtures.h"

namespace runtime {
namespace {

// A one-pixel red PNG.
const std::vector<std::uint8_t> RED_PIXEL{0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
                                          0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90, 0x77, 0x53,
                                          0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x08, 0xd7, 0x63, 0xf8, 0xcf, 0xc0, 0x00,
                                          0x00, 0x03, 0x01, 0x01, 0x00, 0x18, 0xdd, 0x8d, 0xb0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e,
                                          0x44, 0xae, 0x42, 0x60, 0x82};

// Serves the picture and the text from memory and passes other names on to the movie fixtures, so
// the first two tests need no files from the program's assets.
AssetManifest::FileSource fixtureSource() {
    return [](const std::string& file) -> ByteArrayPtr {
        if (file == "red.png") return std::make_shared<ByteArray>(RED_PIXEL);
        if (file == "words.txt") return ByteArray::fromText("hello");
        return fixtures::movieBytes(file);
    };
}

TEST(AssetManifestTest, KeepsItsMembersInOrderAndMakesAnInstanceOfEachKind) {
    HeadlessHost host(10, 10);
    // Beep and English share one file on purpose: members are told apart by name and kind, not by
    // file. The sound need not be real audio, as only its bytes are compared.
    AssetManifest manifest({{"Scene1", AssetKind::Movie, "Scene.svg"},
                            {"Beep", AssetKind::Sound, "words.txt"},
                            {"Red", AssetKind::Bitmap, "red.png"},
                            {"English", AssetKind::ByteArray, "words.txt"}},
                           fixtureSource());
    std::vector<std::string> names;
    for (const auto& member : manifest.members()) names.push_back(member.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Scene1", "Beep", "Red", "English"}));

    auto movie = manifest.instantiate(*manifest.find("Scene1")).objectAs<DisplayObjectContainer>();
    ASSERT_NE(movie, nullptr);
    // A movie instance is a container whose first child is a loader. Its content is read only
    // after the host has settled, because loading isn't finished when the instance is returned.
    auto loader = std::dynamic_pointer_cast<Loader>(movie->getChildAt(0));
    ASSERT_NE(loader, nullptr);
    host.settle();
    EXPECT_EQ(loader->content()->numChildren(), 7);

    auto bitmap = manifest.instantiate(*manifest.find("Red")).objectAs<BitmapData>();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width(), 1);

    for (const char* name : {"Beep", "English"}) {
        Value first = manifest.instantiate(*manifest.find(name)), second = manifest.instantiate(*manifest.find(name));
        ASSERT_TRUE(first.isBytes()) << name;
        EXPECT_EQ(first.bytes()->text(), "hello");
        // This compares pointers, not contents: two instances of one member must be separate byte
        // arrays, or reading one would move the position of the other.
        EXPECT_NE(first.bytes(), second.bytes());
    }
    EXPECT_EQ(manifest.find("Missing"), nullptr);
}

TEST(AssetManifestTest, AMovieMemberHasOneClassOfItsName) {
    AssetManifest manifest({{"Scene1", AssetKind::Movie, "Scene.svg"}, {"English", AssetKind::ByteArray, "words.txt"}}, fixtureSource());
    auto scene = manifest.movieClass(*manifest.find("Scene1"));
    // Asking twice must give the same class object, so that code comparing classes by identity
    // sees one class per member.
    EXPECT_EQ(manifest.movieClass(*manifest.find("Scene1")), scene);
    EXPECT_EQ(scene->name(), "Scene1");
    EXPECT_EQ(scene->fileName(), "Scene.svg");
    // A member of another kind has no movie class, and asking for one is an error instead of a
    // null result.
    EXPECT_THROW(manifest.movieClass(*manifest.find("English")), ArgumentError);
}

TEST(AssetManifestTest, WithoutASourceMembersAreTheProgramsEmbeddedFiles) {
    // Naming a file that doesn't exist is no error at construction; it shows only when the bytes
    // of that member are asked for.
    AssetManifest manifest({{"English", AssetKind::ByteArray, "texts/English.yaml"}, {"Lost", AssetKind::ByteArray, "texts/Lost.yaml"}});
    EXPECT_GT(manifest.bytes(*manifest.find("English"))->length(), 0u);
    EXPECT_THROW(manifest.bytes(*manifest.find("Lost")), ReferenceError);
}

}  // namespace
}  // namespace runtime
