/*
 * Moves properties from the values they have when the tween begins to their end values.
 * toAccessors() checks the input and builds the tween, and begin() runs at once or from a delay
 * timer; after that step() sets values on frame ticks and finish() sets the end values from a
 * timer. The scheduler's callbacks keep the tween alive, while the tween holds its owner weakly
 * and ends itself when a callback finds the owner gone.
 */
#include "runtime/time/Tween.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Errors.h"

namespace runtime {

namespace {

// Every tween that may still be active, for killTweensOf; expired entries are pruned as tweens start.
std::vector<std::weak_ptr<Tween>>& liveTweens() {
    static std::vector<std::weak_ptr<Tween>> tweens;
    return tweens;
}

// Callers loop over strong references in a list of their own, so the tweens stay alive while
// others are killed or started.
std::vector<TweenPtr> lockLiveTweens() {
    std::vector<TweenPtr> tweens;
    for (const auto& weak : liveTweens()) {
        if (auto tween = weak.lock()) tweens.push_back(std::move(tween));
    }
    return tweens;
}

// Negative and non-numeric times count as zero.
double toMilliseconds(double seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds * 1000 : 0; }

}  // namespace

TweenPtr Tween::to(const std::shared_ptr<TweenTarget>& target, double seconds, const EndValues& endValues,
                   TweenOptions options) {
    if (!target) throw ArgumentError("A tween needs a target.");
    std::vector<TweenProperty> properties;
    TweenTarget* object = target.get();  // valid whenever the owner, the same object, is alive
    for (const auto& [name, end] : endValues) {
        object->tweenProperty(name);  // refuses an unknown name now, not later on a tick
        properties.push_back(TweenProperty{
            name,
            [object, name = name] { return object->tweenProperty(name); },
            [object, name = name](double value) { object->setTweenProperty(name, value); },
            end,
        });
    }
    return toAccessors(target, seconds, std::move(properties), std::move(options));
}

TweenPtr Tween::toAccessors(const std::shared_ptr<const void>& owner, double seconds,
                            std::vector<TweenProperty> properties, TweenOptions options) {
    if (!owner) throw ArgumentError("A tween needs a target.");
    if (options.ease == nullptr) throw ArgumentError("A tween needs an easing curve.");
    for (const auto& property : properties) {
        if (!property.get || !property.set) throw ArgumentError("A tweened property needs a getter and a setter.");
    }
    TweenPtr tween(new Tween(owner, seconds, std::move(properties), std::move(options)));
    auto& live = liveTweens();
    std::erase_if(live, [](const auto& weak) { return weak.expired(); });
    live.push_back(tween);

    const double delayMs = toMilliseconds(tween->options_.delay);
    if (delayMs > 0) {
        // The callback's reference keeps a delayed tween alive even when the caller drops the
        // returned pointer.
        tween->timer_ = tween->scheduler_.after(delayMs, [tween] { tween->begin(); });
    } else {
        // Without a delay the start values are read, and conflicting tweens killed, before the
        // caller gets the tween back.
        tween->begin();
    }
    return tween;
}

void Tween::killTweensOf(const std::shared_ptr<const void>& target) {
    if (!target) return;
    for (const auto& tween : lockLiveTweens()) {
        if (tween->belongsTo(target)) tween->kill();
    }
}

void Tween::kill() {
    if (phase_ == Phase::Ended) return;
    phase_ = Phase::Ended;
    stopListening();
}

// The scheduler current at creation is kept for the tween's whole life, so a later makeCurrent()
// elsewhere does not move it; it must outlive the tween.
Tween::Tween(std::weak_ptr<const void> owner, double seconds, std::vector<TweenProperty> properties, TweenOptions options)
    : scheduler_(Scheduler::current()),
      owner_(std::move(owner)),
      durationMs_(toMilliseconds(seconds)),
      options_(std::move(options)) {
    for (auto& property : properties) tracks_.push_back(Track{std::move(property)});
}

void Tween::begin() {
    timer_ = TimerId{};
    auto owner = owner_.lock();
    if (!owner) {
        kill();
        return;
    }
    if (options_.overwrite) {
        for (const auto& other : lockLiveTweens()) {
            // One shared property name is enough to end the other tween as a whole, including its
            // other properties, and even while it still waits out its delay.
            if (other.get() != this && other->belongsTo(owner_) && ownsAPropertyOf(*other)) other->kill();
        }
    }
    phase_ = Phase::Moving;
    startTime_ = scheduler_.now();
    // Start values are read after the delay and after the overwriting, so the movement goes on
    // from wherever the properties are now.
    for (auto& track : tracks_) track.start = track.property.get();
    auto self = shared_from_this();
    frames_ = scheduler_.addFrameListener([self] { self->step(); });
    // The end has its own timer because it may fall between two frame ticks.
    timer_ = scheduler_.after(durationMs_, [self] { self->finish(); });
}

void Tween::step() {
    // Holding the owner for the whole step keeps valid the raw target pointer that the accessors
    // from to() use.
    auto owner = owner_.lock();
    if (!owner) {
        kill();
        return;
    }
    // Late ticks are capped at 1, and a zero duration counts as complete instead of dividing by
    // zero.
    const double progress = durationMs_ > 0 ? std::min((scheduler_.now() - startTime_) / durationMs_, 1.0) : 1.0;
    const double eased = options_.ease(progress);
    for (const auto& track : tracks_) {
        // From 10 to 30 over 500 ms, 250 ms gives progress 0.5; quadraticIn makes that 0.25, so
        // the value is 15.
        track.property.set(track.start + (track.property.end - track.start) * eased);
    }
    if (phase_ == Phase::Moving && options_.onUpdate) options_.onUpdate();
}

void Tween::finish() {
    timer_ = TimerId{};
    auto owner = owner_.lock();
    if (!owner) {
        kill();
        return;
    }
    for (const auto& track : tracks_) track.property.set(track.property.end);
    // A setter or the update callback may kill the tween; then it does not complete.
    if (phase_ == Phase::Moving && options_.onUpdate) options_.onUpdate();
    if (phase_ != Phase::Moving) return;
    // The tween is ended before onComplete, so the callback finds it no longer active.
    kill();
    if (options_.onComplete) options_.onComplete();
}

void Tween::stopListening() {
    // The scheduler's callbacks may hold the last references to this tween.
    auto keepAlive = shared_from_this();
    // Clearing each id before the call leaves nothing to cancel a second time.
    if (timer_) scheduler_.cancel(std::exchange(timer_, TimerId{}));
    if (frames_) scheduler_.removeFrameListener(std::exchange(frames_, FrameListenerId{}));
}

bool Tween::ownsAPropertyOf(const Tween& other) const {
    return std::any_of(tracks_.begin(), tracks_.end(), [&](const Track& mine) {
        return std::any_of(other.tracks_.begin(), other.tracks_.end(),
                           [&](const Track& theirs) { return theirs.property.name == mine.property.name; });
    });
}

// Two pointers match when neither orders before the other, meaning they share a control block.
// This works even after the owner has expired, when lock() would give nothing to compare.
bool Tween::belongsTo(const std::weak_ptr<const void>& owner) const {
    return !owner_.owner_before(owner) && !owner.owner_before(owner_);
}

}  // namespace runtime
