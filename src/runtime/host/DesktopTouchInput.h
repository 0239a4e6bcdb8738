// Turns the fingers on a touch screen into what the stage takes: one finger is the pointer; two or
// more, as SDL reports them in multi-finger gestures, are a pinch (zoom by a scale) and a pan (an offset),
// each with a begin, updates and an end. A pointer press that turns into a gesture is dropped, not released,
// so that a pinch never clicks what the first finger touched.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace runtime {

struct TouchAction {
    enum class Kind { PointerMove, PointerDown, PointerUp, Zoom, Pan };
    enum class Phase { Begin, Update, End };

    Kind kind;
    double x;  // in window pixels; a gesture's centre
    double y;
    Phase phase = Phase::Update;
    double scale = 1;  // Zoom: the spread now over the spread at the step before
    double offsetX = 0;  // Pan: how far the centre moved since the previous step
    double offsetY = 0;

    friend bool operator==(const TouchAction&, const TouchAction&) = default;
};

class DesktopTouchInput {
public:
    // The spread assumed when a gesture starts without its fingers known.
    static constexpr double DEFAULT_SPREAD = 100;

    std::vector<TouchAction> fingerDown(std::int64_t finger, double x, double y);
    std::vector<TouchAction> fingerMotion(std::int64_t finger, double x, double y);
    std::vector<TouchAction> fingerUp(std::int64_t finger, double x, double y);
    // spreadChange: how much the fingers moved apart (negative: together), in pixels.
    std::vector<TouchAction> multiGesture(double centreX, double centreY, double spreadChange, int fingers);

private:
    struct Position {
        double x;
        double y;
    };
    std::optional<double> measuredSpread() const;

    std::map<std::int64_t, Position> fingers_;
    std::optional<std::int64_t> pointerFinger_;
    bool pointerDropped_ = false;
    bool gesturing_ = false;
    double spread_ = DEFAULT_SPREAD;
    Position centre_{0, 0};
};

}  // namespace runtime
