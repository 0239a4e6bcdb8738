// Writes the record tree as AMF3 bytes, the stored form of a saved game.
#pragma once

#include "Tavik/CommonSerializator.h"

namespace Tavik {

class AMFSerializator : public CommonSerializator {
public:
    // The top frame's data (the root record once every push is popped) as a new byte array; callable again.
    runtime::Value serializeData() override;
};

}  // namespace Tavik
