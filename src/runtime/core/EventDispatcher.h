// Listeners per type text, called synchronously in the order they were added.
//
// Dispatch works on a snapshot of the listener list: a listener added during a dispatch is first called
// by the next one, and a listener removed during a dispatch is not called again, not even by that one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/core/Event.h"
#include "runtime/core/Object.h"

namespace runtime {

// Names one added listener; the zero handle names none.
struct ListenerHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(ListenerHandle, ListenerHandle) = default;
};

class EventDispatcher : public Object {
public:
    using Listener = std::function<void(Event&)>;

    EventDispatcher() = default;
    ~EventDispatcher() override;

    ListenerHandle addEventListener(const std::string& type, Listener listener, bool useCapture = false);

    // Adds a listener that receives the event as its class E. An event of the type that is no E (another
    // class sent under the same type text) is an ArgumentError at its dispatch; the listener is not called.
    template <class E, class F>
    ListenerHandle on(const std::string& type, F&& listener) {
        return addEventListener(type, [call = std::forward<F>(listener)](Event& event) {
            auto* typed = dynamic_cast<E*>(&event);
            if (typed == nullptr) refuseEventClass(event);
            call(*typed);
        });
    }

    // Removes the listener; false when the handle names none of this object's listeners.
    bool removeEventListener(ListenerHandle handle);
    void removeAllEventListeners();
    bool hasEventListener(std::string_view type) const;

    // Delivers the event to this object's listeners and returns whether its default was not prevented.
    // Display objects override it to add the capture and bubble phases through their containers.
    virtual bool dispatchEvent(Event& event);

    std::string className() const override { return "EventDispatcher"; }

protected:
    // Calls this object's listeners registered for the given phase (capture or not) with the event.
    void notifyListeners(Event& event, bool capturePhase);
    static void beginDelivery(Event& event, EventDispatcher* target);
    static void setDeliveryState(Event& event, EventDispatcher* currentTarget, EventPhase phase);

private:
    [[noreturn]] static void refuseEventClass(const Event& event);

    struct Entry {
        std::uint64_t id;
        Listener listener;
        bool useCapture;
        bool removed = false;
    };
    std::unordered_map<std::string, std::vector<std::shared_ptr<Entry>>> listeners_;
};

}  // namespace runtime
