// Looks through what is shown on the stage, topmost first, as a player's eye finds it.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace runtime {
class DisplayObject;
}

namespace play {

class TreeSearch {
public:
    using Predicate = std::function<bool(const runtime::DisplayObject&)>;

    // The topmost shown object that answers the predicate: later children before earlier ones, a
    // container's children before the container; hidden objects and everything inside them are skipped.
    static std::shared_ptr<runtime::DisplayObject> topmost(const runtime::DisplayObject& root, const Predicate& predicate);
    // Whether a shown text field inside the object reads the text.
    static bool showsText(const runtime::DisplayObject& object, const std::string& text);
};

}  // namespace play
