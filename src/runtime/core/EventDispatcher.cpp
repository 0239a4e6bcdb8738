#include "runtime/core/EventDispatcher.h"

#include <algorithm>
#include <atomic>

#include "runtime/core/Errors.h"

namespace runtime {

namespace {
std::atomic<std::uint64_t> nextListenerId{1};
}

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

ListenerHandle EventDispatcher::addEventListener(const std::string& type, Listener listener, bool useCapture) {
    auto entry = std::make_shared<Entry>(Entry{nextListenerId++, std::move(listener), useCapture});
    listeners_[type].push_back(entry);
    return ListenerHandle{entry->id};
}

bool EventDispatcher::removeEventListener(ListenerHandle handle) {
    if (!handle) return false;
    for (auto typeIt = listeners_.begin(); typeIt != listeners_.end(); ++typeIt) {
        auto& entries = typeIt->second;
        auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry->id == handle.id; });
        if (it == entries.end()) continue;
        (*it)->removed = true;
        entries.erase(it);
        if (entries.empty()) listeners_.erase(typeIt);
        return true;
    }
    return false;
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& [type, entries] : listeners_) {
        for (auto& entry : entries) entry->removed = true;
    }
    listeners_.clear();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    auto it = listeners_.find(std::string(type));
    return it != listeners_.end() && !it->second.empty();
}

bool EventDispatcher::dispatchEvent(Event& event) {
    beginDelivery(event, this);
    setDeliveryState(event, this, EventPhase::AtTarget);
    notifyListeners(event, false);
    setDeliveryState(event, nullptr, EventPhase::None);
    return !event.isDefaultPrevented();
}

void EventDispatcher::notifyListeners(Event& event, bool capturePhase) {
    auto found = listeners_.find(event.type());
    if (found == listeners_.end()) return;
    const std::vector<std::shared_ptr<Entry>> snapshot = found->second;
    // A listener may drop the last reference to this object; keep it alive until the loop ends.
    auto keepAlive = weak_from_this().lock();
    for (const auto& entry : snapshot) {
        if (entry->removed || entry->useCapture != capturePhase) continue;
        entry->listener(event);
        if (event.isImmediatePropagationStopped()) break;
    }
}

void EventDispatcher::refuseEventClass(const Event& event) {
    throw ArgumentError("Event " + event.type() + " is not of the class its listener takes.");
}

void EventDispatcher::beginDelivery(Event& event, EventDispatcher* target) {
    event.target_ = target;
    event.propagationStopped_ = false;
    event.immediatePropagationStopped_ = false;
}

void EventDispatcher::setDeliveryState(Event& event, EventDispatcher* currentTarget, EventPhase phase) {
    event.currentTarget_ = currentTarget;
    event.phase_ = phase;
}

}  // namespace runtime
