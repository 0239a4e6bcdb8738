/*
 * Copies the clip's frame into the object's attributes and fades the object by tweening its alpha
 * attribute. Both fade and appear go through tweenAlpha, but only a fade ends in completeFade,
 * which dispatches COMPLETE.
 */
#include "zorvi/model/SceneObject.h"

#include "runtime/core/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/time/Tween.h"

namespace zorvi::model {

void SceneObject::update() {
    const runtime::MovieClipPtr clip = view();
    if (clip && clip->currentFrame() != currentFrame()) currentFrame(clip->currentFrame());
}

void SceneObject::fade(double time, bool invisibleOnComplete) {
    // Without a tween, COMPLETE is dispatched before fade returns, so listeners must be attached
    // beforehand.
    if (time == 0) {
        alpha(0);
        completeFade(invisibleOnComplete);
        return;
    }
    tweenAlpha(time, 0, [this, invisibleOnComplete] { completeFade(invisibleOnComplete); });
}

void SceneObject::appear(double time) {
    // Cleared before the object becomes visible, so that it does not flash at its old alpha.
    alpha(0);
    visible(true);
    tweenAlpha(time, 1, nullptr);
}

void SceneObject::tweenAlpha(double time, double end, std::function<void()> done) {
    // The tween belongs to this object and ends silently once it is gone, so its steps may reach it plainly.
    runtime::TweenProperty property{ATTRIBUTE_ALPHA, [this] { return alpha(); }, [this](double value) { alpha(value); },
                                    end};
    runtime::Tween::toAccessors(shared_from_this(), time, {std::move(property)}, {.onComplete = std::move(done)});
}

void SceneObject::completeFade(bool invisibleOnComplete) {
    if (invisibleOnComplete) visible(false);
    runtime::Event complete(COMPLETE);
    dispatchEvent(complete);
}

}  // namespace zorvi::model
