// A saved game that could not be read, kept aside in its own store: every key of the save moves under
// the prefix ("save" becomes "unreadable.save"), in one write of the store, so that the save no longer
// counts while its bytes stay on disk for whoever wants to look at them. A later unreadable save takes
// the place of an earlier one.
#pragma once

#include <string>

namespace game {

class UnreadableSave {
public:
    static inline const std::string KEY_PREFIX = "unreadable.";

    static void putAside(const std::string& location);
};

}  // namespace game
