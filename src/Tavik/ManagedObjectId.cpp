/*
 * Interprets identifier texts, which are compared and stored as plain strings, for the context
 * that continues its numbering from them.
 */
#include "Tavik/ManagedObjectId.h"

#include "runtime/core/Trace.h"

namespace Tavik {

std::int32_t ManagedObjectId::extractIndex() const {
    if (objectId_.rfind("id", 0) != 0) {
        runtime::Trace::write("Id is possibly malformed: " + objectId_);
        return -1;
    }
    // Skips the two letters of the prefix: "id12" gives 12.
    return runtime::Value(runtime::Value::textToNumber(std::string_view(objectId_).substr(2))).toInt32();
}

bool ManagedObjectId::isConcrete() const { return objectId_ != "none" && !objectId_.empty(); }

}  // namespace Tavik
