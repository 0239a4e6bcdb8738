// Runs a headless host's virtual clock while real network traffic goes on, for tests that talk to a
// server of their own.
#pragma once

#include <functional>

namespace runtime {
class HeadlessHost;
}

namespace runtime::testing {

class NetworkWait {
public:
    // Moves the clock on in small steps until the condition holds; false when five real seconds pass first.
    static bool until(HeadlessHost& host, const std::function<bool()>& condition);
    // A fixed stretch of real time with the clock running, for things that must not happen.
    static void aWhile(HeadlessHost& host);
};

}  // namespace runtime::testing
