// Every sound of the game by name.
#include "SoundCatalogue.h"

#include "runtime/core/Errors.h"

namespace soundgen {

// Collects named recipes in one list that callers search or walk in order. game fills it group by
// group, and that order is the order in which recipes returns them.
SoundCatalogue SoundCatalogue::game() {
    SoundCatalogue catalogue;
    addMusic(catalogue);
    addImpactSounds(catalogue);
    addMechanismSounds(catalogue);
    addElectronicSounds(catalogue);
    addEverydaySounds(catalogue);
    return catalogue;
}

void SoundCatalogue::add(std::string name, std::function<Sound(Random&)> make, bool loops) {
    // Names must be unique, since find stops at the first match.
    if (find(name) != nullptr) {
        throw runtime::ArgumentError("Sound " + name + " has two recipes.");
    }
    recipes_.push_back({std::move(name), std::move(make), loops});
}

// The pointer leads into the vector, so a later add may invalidate it.
const Recipe* SoundCatalogue::find(std::string_view name) const {
    for (const Recipe& recipe : recipes_) {
        if (recipe.name == name) {
            return &recipe;
        }
    }
    return nullptr;
}

}  // namespace soundgen
