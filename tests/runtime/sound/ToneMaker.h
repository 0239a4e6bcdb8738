// Makes small Ogg Vorbis sounds in memory for the sound tests.
#pragma once

#include <memory>

#include "runtime/core/ByteArray.h"

namespace runtime::testing {

// A sine tone of the given length, mono.
std::shared_ptr<const ByteArray> makeTone(double durationMs, int sampleRate = 22050, double frequency = 440);

}  // namespace runtime::testing
