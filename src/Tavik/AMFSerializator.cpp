/*
 * Encodes the tree held by the base class into AMF3 in one call.
 */
#include "Tavik/AMFSerializator.h"

#include "runtime/data/amf3/Encoder.h"

namespace Tavik {

runtime::Value AMFSerializator::serializeData() {
    return runtime::Value(std::make_shared<runtime::ByteArray>(runtime::amf3::Encoder::encode(topData())));
}

}  // namespace Tavik
