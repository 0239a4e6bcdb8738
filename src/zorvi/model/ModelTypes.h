// The type strings under which a saved game names the engine's state classes.
#pragma once

namespace zorvi::model {

class ModelTypes {
public:
    // Registers every state class below the game root with Tavik::TypeRegistry, leaving a type string that
    // is already registered as it is (a test's own factory, say).
    static void registerAll();
};

}  // namespace zorvi::model
