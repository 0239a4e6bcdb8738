// Moves numeric properties from their current values to end values over a duration, on frame ticks.
//
// A tween steps on every frame tick and ends on a timer at exactly its duration, so on the virtual
// clock it holds its end values and has completed at that moment. It holds its target weakly: a target
// that is gone ends its tweens silently. The scheduler keeps a running tween alive; the handle that
// to() returns is only needed to kill that one tween. The scheduler must outlive its tweens.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/time/Scheduler.h"
#include "runtime/time/TweenOptions.h"
#include "runtime/time/TweenProperty.h"
#include "runtime/time/TweenTarget.h"

namespace runtime {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using EndValues = std::vector<std::pair<std::string, double>>;

    // Named properties of a target; the target's ArgumentError for a name it does not have.
    static TweenPtr to(const std::shared_ptr<TweenTarget>& target, double seconds, const EndValues& endValues,
                       TweenOptions options = {});
    // Properties given as getter and setter pairs, belonging to owner: killTweensOf(owner) stops them,
    // and they end silently once the owner is gone.
    static TweenPtr toAccessors(const std::shared_ptr<const void>& owner, double seconds,
                                std::vector<TweenProperty> properties, TweenOptions options = {});

    // Stops every tween of the target (its owner) where it is, without calling completions.
    static void killTweensOf(const std::shared_ptr<const void>& target);

    // Stops this tween where it is, without calling its completion.
    void kill();
    // Waiting for its delay or moving.
    bool active() const { return phase_ != Phase::Ended; }

    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

private:
    enum class Phase { Waiting, Moving, Ended };
    struct Track {
        TweenProperty property;
        double start = 0;
    };

    Tween(std::weak_ptr<const void> owner, double seconds, std::vector<TweenProperty> properties,
          TweenOptions options);

    void begin();
    void step();
    void finish();
    void stopListening();
    bool ownsAPropertyOf(const Tween& other) const;
    bool belongsTo(const std::weak_ptr<const void>& owner) const;

    Scheduler& scheduler_;
    std::weak_ptr<const void> owner_;
    double durationMs_;
    std::vector<Track> tracks_;
    TweenOptions options_;
    Phase phase_ = Phase::Waiting;
    double startTime_ = 0;
    TimerId timer_;
    FrameListenerId frames_;
};

}  // namespace runtime
