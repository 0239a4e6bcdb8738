/*
 * Removes the stored listeners from sources still alive; a second clear finds nothing to do.
 */
#include "zorvi/gameplay/Subscriptions.h"

namespace zorvi::gameplay {

void Subscriptions::clear() {
    for (const auto& [source, handle] : entries_) {
        if (auto dispatcher = source.lock()) dispatcher->removeEventListener(handle);
    }
    entries_.clear();
}

}  // namespace zorvi::gameplay
