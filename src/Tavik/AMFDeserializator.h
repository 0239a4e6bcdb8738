// Reads a record tree from AMF3 bytes, the stored form of a saved game.
#pragma once

#include "Tavik/CommonDeserializator.h"

namespace Tavik {

class AMFDeserializator : public CommonDeserializator {
public:
    // Decodes one AMF3 value from the start of the bytes (a Value holding bytes) and makes it the root.
    // A FormatError for bad bytes or a root that is not a record, an ArgumentError for data without bytes.
    void deserializeData(const runtime::Value& data) override;
    // Back at the root without decoding again.
    void reset() override;

private:
    runtime::Value root_;
};

}  // namespace Tavik
