#include "Tavik/ManagedObjectId.h"

#include "runtime/core/Trace.h"

namespace Tavik {

std::int32_t ManagedObjectId::extractIndex() const {
    if (_objectId.rfind("id", 0) != 0) {
        runtime::Trace::write("Id is possibly malformed: " + _objectId);
        return -1;
    }
    return runtime::Value(runtime::Value::textToNumber(std::string_view(_objectId).substr(2))).toInt32();
}

bool ManagedObjectId::isConcrete() const { return _objectId != "none" && !_objectId.empty(); }

}  // namespace Tavik
