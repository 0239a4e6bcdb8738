/*
 * Keeps the position of every finger that is down and turns finger and gesture events into
 * pointer, zoom and pan actions. The first finger to touch an empty screen drives the pointer
 * until a gesture drops it, and the next pointer starts only after all fingers have lifted.
 */
#include "runtime/host/DesktopTouchInput.h"

#include <algorithm>
#include <cmath>

namespace runtime {

namespace {

using Kind = TouchAction::Kind;
using Phase = TouchAction::Phase;

// Keeps the spread positive, as it is the divisor of the next zoom scale.
constexpr double MIN_SPREAD = 1;

}  // namespace

std::vector<TouchAction> DesktopTouchInput::fingerDown(std::int64_t finger, double x, double y) {
    bool first = fingers_.empty();
    fingers_[finger] = Position{x, y};
    if (!first) return {};
    pointerFinger_ = finger;
    pointerDropped_ = false;
    return {{Kind::PointerMove, x, y}, {Kind::PointerDown, x, y}};
}

std::vector<TouchAction> DesktopTouchInput::fingerMotion(std::int64_t finger, double x, double y) {
    auto known = fingers_.find(finger);
    if (known == fingers_.end()) return {};
    known->second = Position{x, y};
    if (finger != pointerFinger_ || pointerDropped_) return {};
    return {{Kind::PointerMove, x, y}};
}

std::vector<TouchAction> DesktopTouchInput::fingerUp(std::int64_t finger, double x, double y) {
    // The finger is removed first, so the count below is of those left: a three-finger gesture
    // goes on when one lifts and ends when the second does.
    if (fingers_.erase(finger) == 0) return {};
    std::vector<TouchAction> actions;
    if (gesturing_ && fingers_.size() < 2) {
        gesturing_ = false;
        actions.push_back({Kind::Zoom, centre_.x, centre_.y, Phase::End});
        actions.push_back({Kind::Pan, centre_.x, centre_.y, Phase::End});
    }
    if (finger == pointerFinger_) {
        if (!pointerDropped_) actions.push_back({Kind::PointerUp, x, y});
        pointerFinger_.reset();
    }
    return actions;
}

std::vector<TouchAction> DesktopTouchInput::multiGesture(double centreX, double centreY, double spreadChange, int fingers) {
    if (fingers < 2) return {};
    Phase phase = Phase::Update;
    if (!gesturing_) {
        gesturing_ = true;
        pointerDropped_ = true;
        phase = Phase::Begin;
        // The fingers have already made this step's move, so the spread before it is the one measured less it.
        spread_ = std::max(measuredSpread().value_or(DEFAULT_SPREAD + spreadChange) - spreadChange, MIN_SPREAD);
        centre_ = Position{centreX, centreY};
    }
    // Each scale is relative to the step before. At a start with a measured spread of 120 and a
    // change of 20, spread_ is 100, so the scale is 120 / 100 = 1.2.
    double newSpread = std::max(spread_ + spreadChange, MIN_SPREAD);
    TouchAction zoom{Kind::Zoom, centreX, centreY, phase, newSpread / spread_};
    TouchAction pan{Kind::Pan, centreX, centreY, phase, 1, centreX - centre_.x, centreY - centre_.y};
    spread_ = newSpread;
    centre_ = Position{centreX, centreY};
    return {zoom, pan};
}

// The mean distance of the fingers from their centroid: two fingers 200 pixels apart have a spread
// of 100.
std::optional<double> DesktopTouchInput::measuredSpread() const {
    if (fingers_.size() < 2) return std::nullopt;
    Position centroid{0, 0};
    for (const auto& [finger, position] : fingers_) {
        centroid.x += position.x / static_cast<double>(fingers_.size());
        centroid.y += position.y / static_cast<double>(fingers_.size());
    }
    double total = 0;
    for (const auto& [finger, position] : fingers_) total += std::hypot(position.x - centroid.x, position.y - centroid.y);
    return total / static_cast<double>(fingers_.size());
}

}  // namespace runtime
