/*
 * Checks an identifier that wraps a text such as id12: the number read from it, whether it is
 * concrete, and comparison by text. A text without the id prefix gives -1 and a trace message, not
 * an exception.
 */
#include "Tavik/ManagedObjectId.h"

#include <gtest/gtest.h>

#include "runtime/core/Trace.h"

namespace Tavik {
namespace {

TEST(ManagedObjectIdTest, ExtractIndexReadsTheNumberAfterIdAndTracesAnythingElse) {
    struct Case {
        const char* text;
        std::int32_t index;
        bool traced;
    };
    // The prefix is case-sensitive and digits are read up to the first other character, so id7.9
    // gives 7. The prefix alone is enough to avoid the trace: id and idx both give 0, the same as
    // id0.
    const Case cases[] = {
        {"id12", 12, false}, {"id0", 0, false},  {"id", 0, false},      {"idx", 0, false},
        {"id7.9", 7, false}, {"none", -1, true}, {"ID3", -1, true},     {"", -1, true},
    };
    for (const auto& c : cases) {
        runtime::Trace::Capture trace;
        EXPECT_EQ(ManagedObjectId(c.text).extractIndex(), c.index) << c.text;
        EXPECT_EQ(trace.contains(std::string("Id is possibly malformed: ") + c.text), c.traced) << c.text;
    }
}

TEST(ManagedObjectIdTest, NoneAndTheEmptyTextAreNotConcrete) {
    EXPECT_FALSE(ManagedObjectId().isConcrete());
    EXPECT_FALSE(ManagedObjectId("").isConcrete());
    EXPECT_TRUE(ManagedObjectId("id0").isConcrete());
    EXPECT_EQ(ManagedObjectId::UNDEFINED->objectId(), "none");
    EXPECT_FALSE(ManagedObjectId::UNDEFINED->isConcrete());
}

TEST(ManagedObjectIdTest, EqualTextsAreEqualButDistinctObjects) {
    auto first = std::make_shared<ManagedObjectId>("id4");
    auto second = std::make_shared<ManagedObjectId>("id4");
    EXPECT_TRUE(first->equals(*second));
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->equals(ManagedObjectId("id5")));
    EXPECT_TRUE(first->registeredAttributes().empty());
}

}  // namespace
}  // namespace Tavik
