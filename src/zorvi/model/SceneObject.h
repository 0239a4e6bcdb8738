// A shown child of a scene movie: its picture's placement, visibility, touchability and frame.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "zorvi/model/SceneChild.h"
#include "zorvi/model/SceneObjectAttributes.h"

namespace zorvi::model {

class SceneObject : public SceneChild<SceneObjectAttributes> {
public:
    static inline const std::string TYPE_NAME = "zorvi.model.SceneObject";
    // Announced, without payload, when a fade has ended.
    static inline const std::string COMPLETE = "complete";
    // Seconds of a fade or an appearance when none is given.
    static constexpr double DEFAULT_FADE_TIME = 0.05;

    // Copies the frame that the picture shows into currentFrame when the two differ. Called for every
    // object on every frame tick, so that a save holds every picture's frame.
    void update();
    // Fades alpha to 0 over time seconds, every step through the evented setter, then (when
    // invisibleOnComplete) hides the object and announces "complete"; with time 0 all of it within the
    // call. The object must be owned by a shared_ptr.
    void fade(double time = DEFAULT_FADE_TIME, bool invisibleOnComplete = true);
    // Shows the object at alpha 0 and fades it in to 1 over time seconds; nothing is announced.
    void appear(double time = DEFAULT_FADE_TIME);

private:
    // Tweens the alpha attribute to the value, calling done at the end.
    void tweenAlpha(double time, double alpha, std::function<void()> done);
    void completeFade(bool invisibleOnComplete);
};

using SceneObjectPtr = std::shared_ptr<SceneObject>;

}  // namespace zorvi::model
