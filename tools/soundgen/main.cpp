// soundgen: makes the game's sounds as Ogg Vorbis files, the same files on every run.
//
// Usage: soundgen OUTPUT_FOLDER [NAME...]   (no names: every sound)
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "Mastering.h"
#include "SoundCatalogue.h"
#include "VorbisWriter.h"

namespace {

using namespace soundgen;

constexpr double EFFECT_QUALITY = 0.3;
constexpr double MUSIC_QUALITY = 0.3;

std::uintmax_t makeSound(const Recipe& recipe, const std::filesystem::path& folder) {
    // A fresh source for each sound, so its samples do not depend on which others are made or in
    // what order.
    Random random(recipe.name);
    Sound sound = recipe.make(random);
    matchLoudness(sound, recipe.loops ? MUSIC_LOUDNESS_DECIBELS : EFFECT_LOUDNESS_DECIBELS);
    if (!recipe.loops) {
        // A lead-in of the fade's length keeps a blow at the very start from being faded away.
        sound = Sound(EFFECT_FADE_SECONDS).mix(sound, EFFECT_FADE_SECONDS);
        sound.fadeEnds(EFFECT_FADE_SECONDS);
    }
    // Measured after the fades and the lead-in, so the printed levels are those of the samples
    // handed to the encoder.
    const Level level = measure(sound);
    const std::uintmax_t bytes = VorbisWriter(recipe.loops ? MUSIC_QUALITY : EFFECT_QUALITY)
                                     .write(sound, recipe.name, folder / (recipe.name + ".ogg"));
    std::printf("%-18s %6.2f s  peak %6.1f dB  loudness %6.1f dB  %7ju bytes\n", recipe.name.c_str(),
                sound.seconds(), level.peakDecibels, level.loudnessDecibels, bytes);
    return bytes;
}

}  // namespace

// Ends with 2 for a missing folder argument or an unknown name, 1 when an exception stops the
// work, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER [NAME...]\n");
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        const SoundCatalogue catalogue = SoundCatalogue::game();
        std::vector<const Recipe*> chosen;
        // The names are checked before the first sound is made, so a misspelt one stops the run
        // with no sound written. A name given twice is made twice.
        for (int i = 2; i < argc; ++i) {
            const Recipe* recipe = catalogue.find(argv[i]);
            if (recipe == nullptr) {
                std::fprintf(stderr, "soundgen: no sound is named %s\n", argv[i]);
                return 2;
            }
            chosen.push_back(recipe);
        }
        if (chosen.empty()) {
            for (const Recipe& recipe : catalogue.recipes()) {
                chosen.push_back(&recipe);
            }
        }
        std::uintmax_t total = 0;
        for (const Recipe* recipe : chosen) {
            total += makeSound(*recipe, folder);
        }
        std::printf("%zu sounds, %ju bytes\n", chosen.size(), total);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "soundgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
