/*
 * Checks the observable list: what each operation leaves in it, what it returns and which events
 * it sends. The fixture records each add, remove and replace event in order, so a test compares
 * the whole sequence and not just the final content. Much of it concerns an object held more than
 * once, where removal goes by the object and takes its first occurrence. The methods ending in
 * Unsafe change the list in the same way but send no events.
 */
#include "Tavik/ManagedArray.h"

#include <gtest/gtest.h>

#include "Tavik/ManagedArrayEvent.h"
#include "runtime/core/Errors.h"

namespace Tavik {
namespace {

struct Announcement {
    std::string type;
    std::int32_t index;
    ManagedObjectPtr object;
    ManagedObjectPtr oldObject;
    friend bool operator==(const Announcement&, const Announcement&) = default;
};

// GoogleTest finds this function by its name and uses it in failure messages, which then show for
// example add@3 in place of raw bytes.
void PrintTo(const Announcement& announcement, std::ostream* stream) {
    *stream << announcement.type << "@" << announcement.index;
}

class ManagedArrayTest : public ::testing::Test {
protected:
    ManagedArrayPtr array = std::make_shared<ManagedArray>();
    ManagedObjectPtr a = std::make_shared<ManagedObject>();
    ManagedObjectPtr b = std::make_shared<ManagedObject>();
    ManagedObjectPtr c = std::make_shared<ManagedObject>();
    std::vector<Announcement> announcements;

    void SetUp() override {
        // Listens before the test body runs, so the silence of the Unsafe methods is seen as well.
        for (const auto& type : {ManagedArrayEvent::ADD, ManagedArrayEvent::REMOVE, ManagedArrayEvent::REPLACE}) {
            array->on<ManagedArrayEvent>(type, [this](ManagedArrayEvent& event) {
                EXPECT_EQ(event.owner, array.get());
                announcements.push_back({event.type(), event.index, event.object, event.oldObject});
            });
        }
    }
    // Appends without events and drops the announcements recorded so far. It does not empty the
    // list, so a test that fills twice must clear it in between.
    void fill(std::initializer_list<ManagedObjectPtr> elements) {
        array->pushMultipleUnsafe(elements);
        announcements.clear();
    }
    ManagedArray::Elements elements() const { return array->arrayCopy(); }
};

TEST_F(ManagedArrayTest, PushAnnouncesTheLengthBeforeAsIndex) {
    fill({a, b, c});
    // The same object may be held twice; its index is 3, the length before the push.
    array->push(a);
    EXPECT_EQ(announcements, (std::vector<Announcement>{{"add", 3, a, nullptr}}));
    // Sends one event for each element, b at 4 and c at 5, which with the earlier push makes
    // three.
    array->pushMultiple({b, c});
    EXPECT_EQ(announcements.size(), 3u);
    EXPECT_EQ(announcements.back(), (Announcement{"add", 5, c, nullptr}));
}

TEST_F(ManagedArrayTest, PopOfAnObjectHeldTwiceRemovesItsFirstOccurrence) {
    fill({a, b, a});
    // The last element is a, but the removal searches for it from the front: index 0 goes, and b,
    // a remain.
    EXPECT_EQ(array->pop(), a);
    EXPECT_EQ(elements(), (ManagedArray::Elements{b, a}));
    EXPECT_EQ(announcements, (std::vector<Announcement>{{"remove", 0, a, nullptr}}));
    EXPECT_EQ(array->shift(), b);
    EXPECT_EQ(announcements.back(), (Announcement{"remove", 0, b, nullptr}));
}

TEST_F(ManagedArrayTest, AnEmptyListGivesNoneWithoutAnError) {
    EXPECT_EQ(array->pop(), nullptr);
    EXPECT_EQ(array->shift(), nullptr);
    EXPECT_EQ(array->first(), nullptr);
    EXPECT_EQ(array->last(), nullptr);
    EXPECT_FALSE(array->remove(a));
    EXPECT_TRUE(announcements.empty());
}

TEST_F(ManagedArrayTest, SpliceRemovesEachElementAtTheStartAndAnnouncesEach) {
    fill({a, b, c});
    // Both events carry index 1, because c moves down to 1 once b is gone.
    EXPECT_EQ(array->splice(1, 2), (ManagedArray::Elements{b, c}));
    EXPECT_EQ(announcements, (std::vector<Announcement>{{"remove", 1, b, nullptr}, {"remove", 1, c, nullptr}}));
    EXPECT_EQ(elements(), (ManagedArray::Elements{a}));
}

TEST_F(ManagedArrayTest, SpliceOfADuplicateTakesItsFirstOccurrence) {
    fill({a, b, a});
    // Index 2 holds a, whose first occurrence is at 0, so that one goes and the event says 0.
    EXPECT_EQ(array->splice(2, 1), (ManagedArray::Elements{a}));
    EXPECT_EQ(announcements, (std::vector<Announcement>{{"remove", 0, a, nullptr}}));
    EXPECT_EQ(elements(), (ManagedArray::Elements{b, a}));
}

TEST_F(ManagedArrayTest, SpliceOutsideTheBoundsIsARangeErrorThatChangesNothing) {
    struct Case {
        std::initializer_list<ManagedObjectPtr> elements;
        std::int32_t startIndex;
        std::int32_t deleteCount;
    };
    // The start must name an existing element even when nothing is to be deleted, so an empty list
    // refuses 0, 0 and a list of two refuses 2, 0. In the last case 1 + 2147483647 does not fit in
    // 32 signed bits, so a bounds check that simply added the two could wrap to a negative end and
    // let it pass.
    const Case cases[] = {
        {{}, 0, 0}, {{a, b}, 2, 0}, {{a, b}, 1, 2}, {{a, b}, -1, 1}, {{a, b}, 0, -1}, {{a, b}, 1, 2147483647},
    };
    for (const auto& test : cases) {
        // Silent, so that the check for no announcements at the end covers only the splices.
        array->removeAllObjectsUnsafe();
        fill(test.elements);
        // Both twins must refuse the same arguments with the same text.
        for (bool safe : {true, false}) {
            try {
                safe ? array->splice(test.startIndex, test.deleteCount) : array->spliceUnsafe(test.startIndex, test.deleteCount);
                ADD_FAILURE() << test.startIndex << ", " << test.deleteCount;
            } catch (const runtime::RangeError& error) {
                EXPECT_STREQ(error.what(),
                             "startIndex and deleteCount arguments specify an index to be deleted that's outside the "
                             "ManagedArray's bounds.");
            }
        }
        EXPECT_EQ(array->length(), static_cast<std::int32_t>(test.elements.size()));
    }
    EXPECT_TRUE(announcements.empty());
}

TEST_F(ManagedArrayTest, RemoveAllObjectsPopsFromTheEnd) {
    fill({a, b, c});
    array->removeAllObjects();
    EXPECT_EQ(announcements, (std::vector<Announcement>{
                                 {"remove", 2, c, nullptr}, {"remove", 1, b, nullptr}, {"remove", 0, a, nullptr}}));
    EXPECT_EQ(array->length(), 0);
}

TEST_F(ManagedArrayTest, ReplacingAnnouncesTheNewAndTheOldElement) {
    fill({a, b, a});
    EXPECT_TRUE(array->replaceObjectAt(0, b));
    // The list is now b, b, a, so the search finds a at 2; the old a at 0 is already gone.
    array->replaceObject(a, c);
    EXPECT_EQ(announcements, (std::vector<Announcement>{{"replace", 0, b, a}, {"replace", 2, c, a}}));
    EXPECT_EQ(elements(), (ManagedArray::Elements{b, b, c}));
}

TEST_F(ManagedArrayTest, BadIndicesAndAbsentObjectsAreRefused) {
    fill({a});
    // The nearest indices outside a list of one element, on either side.
    for (std::int32_t index : {-1, 1}) {
        EXPECT_THROW(array->objectAt(index), runtime::RangeError);
        EXPECT_THROW(array->replaceObjectAt(index, b), runtime::RangeError);
        EXPECT_THROW(array->replaceObjectAtUnsafe(index, b), runtime::RangeError);
    }
    try {
        array->objectAt(1);
    } catch (const runtime::RangeError& error) {
        EXPECT_STREQ(error.what(), "Index out of bounds.");
    }
    try {
        array->replaceObject(b, c);
        FAIL();
    } catch (const runtime::Error& error) {
        EXPECT_STREQ(error.what(), "Object [object ManagedObject] you are trying to replace is not stored in ManagedArray!");
    }
    // Null is looked up like an object, and since the list does not hold it, the replacement is
    // refused.
    EXPECT_THROW(array->replaceObjectUnsafe(nullptr, c), runtime::Error);
    EXPECT_THROW(array->each(nullptr), runtime::ArgumentError);
    EXPECT_EQ(elements(), (ManagedArray::Elements{a}));
    EXPECT_TRUE(announcements.empty());
}

TEST_F(ManagedArrayTest, UnsafeTwinsDoTheSameAndSendNothing) {
    fill({a, b, c, a});
    // Gives a, b, c, a, b. The pop takes the b at 1, the shift the a in front, and the removal the
    // other a, which leaves c, b.
    array->pushUnsafe(b);
    EXPECT_EQ(array->popUnsafe(), b);  // first b, at 1
    EXPECT_EQ(array->shiftUnsafe(), a);
    EXPECT_TRUE(array->removeUnsafe(a));
    EXPECT_FALSE(array->removeUnsafe(a));
    EXPECT_EQ(elements(), (ManagedArray::Elements{c, b}));
    array->replaceObjectUnsafe(b, a);
    EXPECT_TRUE(array->replaceObjectAtUnsafe(0, b));
    // The two replacements have made the list b, a, so this takes b from the front.
    EXPECT_EQ(array->spliceUnsafe(0, 1), (ManagedArray::Elements{b}));
    array->pushMultipleUnsafe({c, c});
    array->removeAllObjectsUnsafe();
    EXPECT_EQ(array->length(), 0);
    EXPECT_TRUE(announcements.empty());
}

TEST_F(ManagedArrayTest, EachReadsTheLengthAnewAtEveryStep) {
    fill({a, b, c});
    std::vector<ManagedObjectPtr> visited;
    // Removing a moves b to index 0 while the walk goes on to index 1, which now holds c; b is
    // therefore not visited.
    array->each([&](const ManagedObjectPtr& element) {
        visited.push_back(element);
        array->remove(element);
    });
    EXPECT_EQ(visited, (std::vector<ManagedObjectPtr>{a, c}));

    array->removeAllObjectsUnsafe();
    fill({a});
    visited.clear();
    array->each([&](const ManagedObjectPtr& element) {
        visited.push_back(element);
        // Grows the list during the walk, and the new elements are visited too. The limit of three
        // ends it, since otherwise each visit would add another.
        if (visited.size() < 3) array->pushUnsafe(b);
    });
    EXPECT_EQ(visited, (std::vector<ManagedObjectPtr>{a, b, b}));
}

TEST_F(ManagedArrayTest, SearchesCountNegativeStartsFromTheEnd) {
    fill({a, b, a, c});
    EXPECT_EQ(array->indexOf(a), 0);
    EXPECT_EQ(array->indexOf(a, 1), 2);
    // In a list of four, -2 means index 2, where the second a is.
    EXPECT_EQ(array->indexOf(a, -2), 2);
    // A start before the front is moved to 0 when searching forwards; searching backwards from
    // there finds nothing, as the -100 below shows.
    EXPECT_EQ(array->indexOf(a, -100), 0);
    EXPECT_EQ(array->indexOf(b, 2), -1);
    EXPECT_EQ(array->lastIndexOf(a), 2);
    EXPECT_EQ(array->lastIndexOf(a, 1), 0);
    // -3 means index 1, and going back from there the first a met is at 0.
    EXPECT_EQ(array->lastIndexOf(a, -3), 0);
    EXPECT_EQ(array->lastIndexOf(c, -100), -1);
    EXPECT_TRUE(array->contains(c));
    // A new object of the same class does not count as held: the search goes by the instance.
    EXPECT_FALSE(array->contains(std::make_shared<ManagedObject>()));
    EXPECT_EQ(array->first(), a);
    EXPECT_EQ(array->last(), c);
}

TEST_F(ManagedArrayTest, ACloneSharesElementsButNotChangesOrListeners) {
    array->childType("zorvi.model.Item");
    fill({a, b});
    ManagedArrayPtr copy = array->clone();
    EXPECT_EQ(copy->childType(), "zorvi.model.Item");
    // These two would send events on the original; the empty record below shows that the listeners
    // stayed behind.
    copy->push(c);
    copy->replaceObjectAt(0, b);
    EXPECT_EQ(elements(), (ManagedArray::Elements{a, b}));
    EXPECT_EQ(copy->arrayCopy(), (ManagedArray::Elements{b, b, c}));
    EXPECT_TRUE(announcements.empty());
}

TEST_F(ManagedArrayTest, TheTextFormJoinsTheElementsTextForms) {
    // A null element is allowed and appears as the word null in the text.
    fill({a, nullptr, b});
    EXPECT_EQ(array->toString(), "[object ManagedObject],null,[object ManagedObject]");
    EXPECT_EQ(ManagedArray().childType(), "Tavik.ManagedObject");
}

}  // namespace
}  // namespace Tavik
