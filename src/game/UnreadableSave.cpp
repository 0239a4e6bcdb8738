#include "game/UnreadableSave.h"

#include "runtime/data/LocalStore.h"
#include "zorvi/util/Utility.h"

namespace game {

void UnreadableSave::putAside(const std::string& location) {
    auto store = runtime::LocalStore::open(location);
    for (const std::string& key : store->data()->keys()) {
        if (key.starts_with(KEY_PREFIX)) continue;
        store->set(KEY_PREFIX + key, store->get(key));
        store->remove(key);
    }
    zorvi::util::Utility::safeFlush(*store);
}

}  // namespace game
