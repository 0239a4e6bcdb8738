/*
 * Ties the two clocks together: each step moves the host on by 10 virtual milliseconds, then
 * sleeps 2 real ones so that network traffic can arrive.
 */
#include "support/NetworkWait.h"

#include <chrono>
#include <thread>

#include "runtime/host/HeadlessHost.h"

namespace runtime::testing {

namespace {

constexpr double STEP_MS = 10;

void step(HeadlessHost& host) {
    host.advance(STEP_MS);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

}  // namespace

bool NetworkWait::until(HeadlessHost& host, const std::function<bool()>& condition) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        step(host);
    }
    return true;
}

void NetworkWait::aWhile(HeadlessHost& host) {
    // 300 virtual milliseconds, and at least 60 real ones.
    for (int turn = 0; turn < 30; ++turn) step(host);
}

}  // namespace runtime::testing
