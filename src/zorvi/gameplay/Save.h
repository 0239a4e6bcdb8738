// The one saved game, in a named local store: the game tree as AMF3 bytes under "save" and the
// application version that wrote it under "version". A save counts only for the version that wrote it;
// there is no migration. Every operation opens the store anew.
#pragma once

#include <string>

namespace zorvi::model {
class Game;
}

namespace zorvi::gameplay {

class Save {
public:
    // The application's version as the build gives it; "1.0.0" when the application cannot be looked up.
    static std::string getGameVersion();
    // Both keys are there and the stored version is the running one. The store is not changed.
    static bool hasGameSave(const std::string& location);
    // Encodes the game's whole tree, stores it with the running version and flushes (a failed flush is
    // traced, never thrown).
    static void createGameSave(model::Game& game, const std::string& location);
    // Reads the stored tree into the game, which must belong to a context; the context then knows exactly
    // the loaded objects. A save that cannot be read (no bytes, not AMF3, a tree this system did not write)
    // is a FormatError naming what is wrong, and leaves the context reset.
    static void loadGameSave(model::Game& game, const std::string& location);
    // Deletes both keys, whether they are there or not, and flushes.
    static void deleteGameSave(const std::string& location);

private:
    static inline const std::string GAME_SAVE_PROPERTY = "save";
    static inline const std::string VERSION_PROPERTY = "version";
};

}  // namespace zorvi::gameplay
