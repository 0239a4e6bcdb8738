#include "runtime/ads/AdvertService.h"

#include <exception>

#include "runtime/core/Installed.h"
#include "runtime/core/Trace.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/Stage.h"

namespace runtime {

AdvertService::AdvertService(Stage& stage, Scheduler& scheduler) : stage_(stage), scheduler_(scheduler) {
    keyDownListener_ = stage_.addEventListener(KeyboardEvent::KEY_DOWN, [this](Event& event) { onKey(event); });
    keyUpListener_ = stage_.addEventListener(KeyboardEvent::KEY_UP, [this](Event& event) { onKey(event); });
    Installed<AdvertService>::install(this);
}

AdvertService::~AdvertService() {
    Installed<AdvertService>::uninstall(this);
    stage_.removeEventListener(keyDownListener_);
    stage_.removeEventListener(keyUpListener_);
    scheduler_.cancel(loading_);
    if (shown_ != nullptr && shown_->parent() != nullptr) shown_->parent()->removeChild(shown_);
}

AdvertService& AdvertService::current() { return Installed<AdvertService>::current(); }

bool AdvertService::hasCurrent() { return Installed<AdvertService>::has(); }

void AdvertService::initialise(const std::string& unitId) {
    if (unitId.empty()) {
        Trace::write("Adverts: no advert unit given.");
        return;
    }
    unitId_ = unitId;
}

void AdvertService::loadInterstitial(const std::string& unitId) {
    if (unitId_.empty() || unitId != unitId_) {
        Trace::write("Adverts: the unit \"" + unitId + "\" was not initialised; nothing is loaded.");
        return;
    }
    if (loading_ || ready_ != nullptr) return;  // one interstitial waits at a time
    loading_ = scheduler_.after(LOAD_TIME_MS, [this] { loaded(); });
}

void AdvertService::loaded() {
    loading_ = TimerId{};
    try {
        if (pictureFactory_) ready_ = pictureFactory_();
    } catch (const std::exception& failure) {
        Trace::write(std::string("Adverts: the interstitial's picture failed: ") + failure.what());
    }
    if (ready_ == nullptr) Trace::write("Adverts: the game gave no picture; no interstitial is ready.");
}

void AdvertService::showPendingInterstitial() {
    if (ready_ == nullptr || shown_ != nullptr) {
        Trace::write("Adverts: no interstitial is ready to show.");
        return;
    }
    shown_ = std::make_shared<InterstitialScreen>(stage_.stageWidth(), stage_.stageHeight(), ready_, [this] { dismiss(); });
    ready_.reset();
    stage_.addChild(shown_);
    announceLater(SCREEN_PRESENTED);
}

void AdvertService::dismiss() {
    if (shown_ == nullptr) return;
    std::shared_ptr<InterstitialScreen> screen = std::move(shown_);
    if (screen->parent() != nullptr) screen->parent()->removeChild(screen);
    announceLater(SCREEN_DISMISSED);
}

void AdvertService::onKey(Event& event) {
    if (shown_ == nullptr) return;
    event.stopImmediatePropagation();
    const auto& key = static_cast<const KeyboardEvent&>(event);
    if (key.type() == KeyboardEvent::KEY_DOWN && key.keyCode == KeyboardEvent::ENTER) dismiss();
}

void AdvertService::announceLater(const char* type) {
    scheduler_.after(0, [this, alive = std::weak_ptr<bool>(alive_), type] {
        if (alive.expired()) return;
        Event event(type);
        dispatchEvent(event);
    });
}

}  // namespace runtime
