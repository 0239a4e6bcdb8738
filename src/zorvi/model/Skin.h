// The look-and-layout values of the game's chrome, read once from a skin file and never saved.
#pragma once

#include <memory>
#include <string_view>

#include "zorvi/model/SkinAttributes.h"

namespace zorvi::model {

class Skin : public SkinAttributes {
public:
    // A new skin filled from a skin file: a flat YAML mapping from attribute names to values. Keys that
    // name no attribute are ignored, absent ones keep the default, and a value of the wrong kind reads
    // as 0, false or no text. A text that is no YAML mapping is a FormatError naming sourceName.
    static std::shared_ptr<Skin> fromFile(std::string_view text, std::string_view sourceName);
};

using SkinPtr = std::shared_ptr<Skin>;

}  // namespace zorvi::model
