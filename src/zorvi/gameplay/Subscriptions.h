// Listeners that an object adds on dispatchers it does not own, removed together: when it asks, and at
// the latest when it goes. So a listener may capture its owner plainly: it never outlives it.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/EventDispatcher.h"

namespace zorvi::gameplay {

class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { clear(); }

    // Adds the listener on the source, which receives the event as its class E.
    template <class E, class F>
    void on(const std::shared_ptr<runtime::EventDispatcher>& source, const std::string& type, F&& listener) {
        entries_.emplace_back(source, source->on<E>(type, std::forward<F>(listener)));
    }
    // Removes every listener added, from the sources still there.
    void clear();

private:
    std::vector<std::pair<std::weak_ptr<runtime::EventDispatcher>, runtime::ListenerHandle>> entries_;
};

}  // namespace zorvi::gameplay
