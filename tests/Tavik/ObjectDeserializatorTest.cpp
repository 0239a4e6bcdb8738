/*
 * Checks how a plain record fills a state object without a context or a binary format. YAML text
 * becomes a mapping, the reader takes it as its root, and the object then reads its registered
 * attributes from it. The order of setters and events therefore follows the registration, not the
 * text.
 */
#include "Tavik/ObjectDeserializator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Tavik/ManagedObjectEvent.h"
#include "Tavik/example/Lamp.h"
#include "runtime/core/Errors.h"
#include "runtime/data/YamlReader.h"

namespace Tavik {
namespace {

using example::Lamp;

// A flat YAML mapping read into a record the way skins are filled.
std::shared_ptr<Lamp> lampFromYaml(std::string_view text, std::vector<std::string>* events = nullptr) {
    auto lamp = std::make_shared<Lamp>();
    if (events) {
        for (const auto& attribute : Lamp::ATTRIBUTES) {
            // The listener keeps a plain pointer to the caller's vector, which must therefore live
            // as long as the returned lamp can raise events.
            lamp->addEventListener(attribute, [events](runtime::Event& event) { events->push_back(event.type()); });
        }
    }
    ObjectDeserializator reader;
    reader.deserializeData(runtime::Value(runtime::YamlReader::readMapping(text, "lamp.yaml")));
    lamp->deserialize(reader);
    return lamp;
}

TEST(ObjectDeserializatorTest, ReadsOnlyRegisteredKeysInRegistrationOrder) {
    std::vector<std::string> events;
    auto lamp = lampFromYaml("# Lamp\nwatts: 75\nname: \"desk\"\nunknown: 3\nLit: false\nscaleX: 0.4\n", &events);
    EXPECT_EQ(events, (std::vector<std::string>{"name", "watts", "scaleX"}));
    EXPECT_EQ(lamp->name(), "desk");
    EXPECT_EQ(lamp->watts(), 75);
    EXPECT_EQ(lamp->scaleX(), 0.4);
    EXPECT_TRUE(lamp->lit());  // "Lit" names no attribute
    EXPECT_TRUE(std::isnan(lamp->brightness()));
}

TEST(ObjectDeserializatorTest, AValueOfTheWrongKindReadsAsNoneZeroOrFalse) {
    // Values are not converted between kinds: the text 0.5 is no number and 2.5 is no integer. A
    // key that is present overwrites the default even so, as the empty scaleX shows, whereas an
    // absent key would keep it.
    auto lamp = lampFromYaml("name: 12\nbrightness: \"0.5\"\nwatts: 2.5\nlit: \"true\"\nscaleX: \n");
    EXPECT_EQ(lamp->name(), std::nullopt);
    EXPECT_EQ(lamp->brightness(), 0);
    EXPECT_EQ(lamp->watts(), 0);
    EXPECT_FALSE(lamp->lit());
    EXPECT_EQ(lamp->scaleX(), 0);
}

TEST(ObjectDeserializatorTest, AnEmptyMappingKeepsEveryDefaultAndAnIdBecomesTheIdentifier) {
    auto lamp = lampFromYaml("{}\n");
    EXPECT_EQ(lamp->watts(), 60);
    EXPECT_EQ(lamp->contextId(), nullptr);
    // The id key is no registered attribute, yet a full read takes it as the identifier, even with
    // no context around.
    auto identified = lampFromYaml("id: \"id4\"\n");
    ASSERT_TRUE(identified->contextId());
    EXPECT_EQ(identified->contextId()->objectId(), "id4");
}

TEST(ObjectDeserializatorTest, TheGivenRecordIsTheRootAndADocumentThatIsNoMappingIsRefused) {
    auto root = runtime::Value::newRecord({{"watts", 5}});
    ObjectDeserializator reader;
    reader.deserializeData(root);
    root.record()->set("watts", 6);  // not a copy
    Lamp lamp;
    lamp.deserialize(reader);
    EXPECT_EQ(lamp.watts(), 6);
    EXPECT_THROW(reader.deserializeData(runtime::YamlReader::read("- 1\n", "list.yaml")), runtime::FormatError);
}

}  // namespace
}  // namespace Tavik
