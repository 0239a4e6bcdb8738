/*
 * Searches each table in order, own entries before the base's, and ends with null past the root.
 */
#include "runtime/display/PropertyTable.h"

namespace runtime {

const PropertyTable::Entry* PropertyTable::find(std::string_view name) const {
    for (const PropertyTable* table = this; table != nullptr; table = table->base_) {
        for (const Entry& entry : table->entries_) {
            if (entry.name == name) return &entry;
        }
    }
    return nullptr;
}

}  // namespace runtime
