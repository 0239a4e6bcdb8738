// One frame of a serializator's or deserializator's stack: the record or list being written or read.
#pragma once

#include <string>

#include "runtime/core/Value.h"

namespace Tavik {

struct SerializatorFrame {
    static inline const std::string SERIALIZATOR_STATE_OBJECT = "SERIALIZATOR_STATE_OBJECT";
    static inline const std::string SERIALIZATOR_STATE_ARRAY = "SERIALIZATOR_STATE_ARRAY";
    static inline const std::string SERIALIZATOR_STATE_MAP = "SERIALIZATOR_STATE_MAP";

    runtime::Value data;
    // One of the three texts above.
    std::string context;
};

}  // namespace Tavik
