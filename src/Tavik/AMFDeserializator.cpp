/*
 * Decodes AMF3 bytes into a tree and keeps that tree in root_ for later resets.
 */
#include "Tavik/AMFDeserializator.h"

#include "runtime/core/Errors.h"
#include "runtime/data/amf3/Decoder.h"

namespace Tavik {

void AMFDeserializator::deserializeData(const runtime::Value& data) {
    if (!data.isBytes()) throw runtime::ArgumentError("AMFDeserializator reads bytes.");
    const runtime::ByteArray& bytes = *data.bytes();
    runtime::Value root = runtime::amf3::Decoder::decode(bytes.data(), bytes.length());
    setRoot(root);
    // Kept only once setRoot has accepted it, so a refused root leaves the earlier tree.
    root_ = std::move(root);
}

void AMFDeserializator::reset() {
    CommonDeserializator::reset();
    setRoot(root_);
}

}  // namespace Tavik
