// Reads a record tree that is already decoded in memory, such as a skin file from the YAML reader.
#pragma once

#include "Tavik/CommonDeserializator.h"

namespace Tavik {

class ObjectDeserializator : public CommonDeserializator {
public:
    // The given record itself (no copy) becomes the root; a FormatError when it is not a record.
    void deserializeData(const runtime::Value& data) override { setRoot(data); }
};

}  // namespace Tavik
