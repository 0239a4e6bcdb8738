// What a movie file defines for one exported symbol: its frames, the pictures and instances each frame
// shows back to front, its stops, and the placement of every nested instance.
//
// Runtime-internal: the movie reader fills it, symbol clips are built from it.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/ChildFramesTimeline.h"
#include "runtime/movie/ArtRun.h"
#include "runtime/movie/KeyFrames.h"

namespace runtime {

// A placed instance of a symbol, in a symbol or at the top of the document.
struct InstanceDefinition {
    std::size_t symbol = 0;
    // Empty: the runtime names it.
    std::string name;
    ChildFramesTimeline::Placement placement;
    bool visible = true;
    KeyFrames keys;
    pugi::xml_node element;
};

struct SymbolDefinition {
    // What a frame shows at one depth: a picture or an instance, by index.
    struct Entry {
        enum class Kind { Picture, Instance } kind;
        std::size_t index;
    };

    // As the symbol table lists it ("pkg.Door"), and as the engine reads a clip's class ("pkg::Door").
    std::string listedName;
    std::string qualifiedName;
    pugi::xml_node element;
    int totalFrames = 1;
    std::vector<int> stops;
    // Frames a second; none: the stage's.
    std::optional<int> frameRate;
    std::vector<std::unique_ptr<ArtRun>> pictures;
    std::vector<InstanceDefinition> instances;
    // One list per frame, from frame 1.
    std::vector<std::vector<Entry>> frames;
};

}  // namespace runtime
