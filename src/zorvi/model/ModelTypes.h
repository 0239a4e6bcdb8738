// The type strings under which a saved game names the engine's state classes.
#pragma once

namespace zorvi::model {

class ModelTypes {
public:
    // Registers every state class below the game root with Tavik::TypeRegistry; doing it again is harmless.
    static void registerAll();
};

}  // namespace zorvi::model
