/*
 * Checks how a subclass extends a state class that already has attributes, and how change events
 * reach listeners. The test class registers one more attribute and overrides the read and write
 * hooks, through which getAttribute and setAttribute find an attribute by its name. Events are
 * delivered synchronously, so a setter called inside a listener finishes its own events first.
 */
#include "Tavik/ManagedObject.h"

#include <gtest/gtest.h>

#include "Tavik/ManagedObjectEvent.h"
#include "Tavik/example/Lamp.h"

namespace Tavik {
namespace {

// A chain of classes: the base's attributes come first.
class ColouredLamp : public example::Lamp {
public:
    // The base constructor has already registered its six attributes, so hue becomes the seventh.
    // Names and types are parallel lists and need the same order.
    ColouredLamp() { registerAttributes({"hue"}, {"Number"}); }

    using ManagedObject::dispatchChangeEvent;

protected:
    bool readAttribute(std::string_view name, runtime::Value& value) const override {
        // Passing other names on keeps the base's attributes reachable by name; without it, watts
        // could not be set through setAttribute below.
        if (name != "hue") return Lamp::readAttribute(name, value);
        value = hue;
        return true;
    }
    bool writeAttribute(std::string_view name, const runtime::Value& value) override {
        if (name != "hue") return Lamp::writeAttribute(name, value);
        hue = value.toNumber();
        return true;
    }

private:
    double hue = 0;
};

TEST(ManagedObjectTest, LaterRegistrationsAppendAfterTheBase) {
    ColouredLamp lamp;
    EXPECT_EQ(lamp.registeredAttributes(),
              (std::vector<std::string>{"name", "brightness", "watts", "serialNumber", "lit", "scaleX", "hue"}));
    EXPECT_EQ(lamp.registeredAttributeTypes().back(), "Number");
    lamp.setAttribute("hue", 0.25);
    lamp.setAttribute("watts", 40);
    EXPECT_EQ(lamp.getAttribute("hue"), runtime::Value(0.25));
    EXPECT_EQ(lamp.watts(), 40);
}

TEST(ManagedObjectTest, ChangeEventsCarryOwnerAndValuesAndNestSynchronously) {
    auto lamp = std::make_shared<ColouredLamp>();
    std::vector<std::string> order;
    lamp->on<ManagedObjectEvent>("lit", [&](ManagedObjectEvent& event) {
        EXPECT_EQ(event.owner, lamp.get());
        EXPECT_FALSE(event.bubbles());
        order.push_back("lit");
        lamp->watts(10);  // a nested event, delivered before this setter returns
        order.push_back("lit done");
    });
    lamp->on<ManagedObjectEvent>("watts", [&](ManagedObjectEvent&) { order.push_back("watts"); });
    lamp->lit(false);
    EXPECT_EQ(order, (std::vector<std::string>{"lit", "watts", "lit done"}));

    runtime::Value seen;
    lamp->on<ManagedObjectEvent>("anything", [&](ManagedObjectEvent& event) { seen = event.newValue; });
    // The event type is just a text: it need not be a registered attribute, and the two values may
    // be of different kinds.
    lamp->dispatchChangeEvent("anything", 1, "two");
    EXPECT_EQ(seen, runtime::Value("two"));
}

}  // namespace
}  // namespace Tavik
