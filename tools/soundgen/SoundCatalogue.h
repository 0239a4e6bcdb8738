// Every sound of the game by name, each with the recipe that makes it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Random.h"
#include "Sound.h"

namespace soundgen {

struct Recipe {
    std::string name;
    // Makes the sound from its own random source, seeded by the name.
    std::function<Sound(Random&)> make;
    // A loop plays end into start again, so it is not faded at its ends.
    bool loops = false;
};

class SoundCatalogue {
public:
    // Every sound of the game.
    static SoundCatalogue game();

    void add(std::string name, std::function<Sound(Random&)> make, bool loops = false);
    const std::vector<Recipe>& recipes() const { return recipes_; }
    // Null when no recipe has that name.
    const Recipe* find(std::string_view name) const;

private:
    std::vector<Recipe> recipes_;
};

// The groups of recipes, each in its own source.
void addImpactSounds(SoundCatalogue& catalogue);
void addMechanismSounds(SoundCatalogue& catalogue);
void addElectronicSounds(SoundCatalogue& catalogue);
void addEverydaySounds(SoundCatalogue& catalogue);
void addMusic(SoundCatalogue& catalogue);

}  // namespace soundgen
