/*
 * Tests the order and reach of event dispatch: which listeners run, when changes made during a
 * dispatch take effect, and how typed listeners guard their event class. Most tests register
 * listeners that add a name to a shared list, send an event by type, and compare the list with the
 * expected calls. Handles returned on registration are the means of removal.
 */
#include "runtime/core/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Errors.h"

namespace runtime {
namespace {

class EventDispatcherTest : public ::testing::Test {
protected:
    std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
    std::vector<std::string> calls;

    ListenerHandle record(const std::string& type, const std::string& name) {
        return dispatcher->addEventListener(type, [this, name](Event&) { calls.push_back(name); });
    }
    void send(const std::string& type) {
        Event event(type);
        dispatcher->dispatchEvent(event);
    }
};

TEST_F(EventDispatcherTest, ListenersRunInTheOrderTheyWereAddedPerType) {
    record("a", "first");
    record("b", "other type");
    record("a", "second");
    send("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(dispatcher->hasEventListener("b"));
    EXPECT_FALSE(dispatcher->hasEventListener("c"));
}

TEST_F(EventDispatcherTest, AListenerRemovedDuringDispatchIsNotCalledAndOneAddedWaitsForTheNext) {
    ListenerHandle second;
    // The handle is captured by reference because it is filled in only afterwards, when the second
    // listener is registered.
    dispatcher->addEventListener("a", [&](Event&) {
        calls.push_back("first");
        dispatcher->removeEventListener(second);
        // Adds once only. In the first dispatch the list holds one name, so a listener is added
        // but waits; in the second it already holds two when this runs, so no other is added and
        // the waiting one is called.
        if (calls.size() == 1) record("a", "added");
    });
    second = record("a", "second");
    send("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    send("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "added"}));
}

TEST_F(EventDispatcherTest, ARemovedHandleIsGoneAndCannotBeRemovedTwice) {
    ListenerHandle handle = record("a", "x");
    EXPECT_TRUE(dispatcher->removeEventListener(handle));
    // Removing a spent handle reports false and does no harm, so callers may remove without
    // tracking whether they already did.
    EXPECT_FALSE(dispatcher->removeEventListener(handle));
    EXPECT_FALSE(dispatcher->hasEventListener("a"));
    send("a");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventDispatcherTest, TypedListenersSeeTheirEventClassAndTheTarget) {
    struct NamedEvent : Event {
        using Event::Event;
        std::string name;
    };
    std::string seen;
    EventDispatcher* target = nullptr;
    dispatcher->on<NamedEvent>("named", [&](NamedEvent& event) {
        seen = event.name;
        target = event.currentTarget();
    });
    NamedEvent event("named");
    event.name = "payload";
    dispatcher->dispatchEvent(event);
    EXPECT_EQ(seen, "payload");
    EXPECT_EQ(target, dispatcher.get());
    // The target is set only for the length of the dispatch; a listener that needs it later must
    // keep its own copy.
    EXPECT_EQ(event.currentTarget(), nullptr);

    // Another class sent under the same type is refused, never handed over as a NamedEvent.
    seen.clear();
    Event plain("named");
    try {
        // The refusal leaves the dispatcher as an exception, so the sender learns of the mismatch.
        dispatcher->dispatchEvent(plain);
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Event named is not of the class its listener takes.");
    }
    // The text was cleared before this dispatch, so its staying empty proves the listener's body
    // did not run.
    EXPECT_EQ(seen, "");
}

TEST_F(EventDispatcherTest, StoppingImmediatePropagationSkipsTheRemainingListeners) {
    dispatcher->addEventListener("a", [&](Event& event) {
        calls.push_back("first");
        event.stopImmediatePropagation();
    });
    record("a", "second");
    send("a");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

}  // namespace
}  // namespace runtime
