/*
 * Checks the reference-counted array: who owns the elements, their order, refused arguments, reuse
 * of storage, and changes made while it is being walked or emptied. Objects from create() belong
 * to the autorelease pool, which the fixture drains after each test, so their pointers stay usable
 * even after the array lets go. Objects made with new are released by hand, which leaves the array
 * as sole owner and makes the moment of destruction visible.
 */
#include "engine/Array.h"

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/String.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Array;
using engine::Ref;
using engine::String;

namespace {

// Counts its own destruction so tests see exactly when the array lets go.
class Tracked : public Ref {
public:
    // The counter belongs to the test and must outlive the object, since the destructor writes to
    // it.
    explicit Tracked(int* destroyed) : destroyed_(destroyed) {}
    ~Tracked() override { ++*destroyed_; }

private:
    int* destroyed_;
};

// Draining after each test frees what create() made, so one test's objects do not pile up into the
// next.
class ArrayTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

TEST_F(ArrayTest, RetainsElementsUntilRemovedOrDestroyed)
{
    int destroyed = 0;
    Array* array = new Array();
    Tracked* a = new Tracked(&destroyed);
    Tracked* b = new Tracked(&destroyed);
    array->addObject(a);
    array->addObject(b);
    // Gives up the test's own reference. The count went from 1 at creation to 2 when added and is
    // now back to 1, held by the array.
    a->release();
    b->release();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(a->getReferenceCount(), 1u);

    // The array held the last reference, so this destroys the object and a must not be used
    // afterwards. b goes the same way when the array itself is released.
    array->removeObject(a);
    EXPECT_EQ(destroyed, 1);
    array->release();
    EXPECT_EQ(destroyed, 2);
}

TEST_F(ArrayTest, KeepsOrderAcrossInsertAndRemove)
{
    Array* array = Array::create();
    String* a = String::create("a");
    String* b = String::create("b");
    String* c = String::create("c");
    array->addObject(a);
    array->addObject(c);
    array->insertObject(b, 1);   // a b c
    array->addObject(a);         // a b c a
    EXPECT_EQ(array->count(), 4u);
    EXPECT_EQ(array->indexOfObject(b), 1u);
    EXPECT_EQ(array->lastObject(), a);

    array->removeObject(a);      // first occurrence only: b c a
    ASSERT_EQ(array->count(), 3u);
    EXPECT_EQ(array->objectAtIndex(0), b);
    EXPECT_EQ(array->objectAtIndex(2), a);
    EXPECT_TRUE(array->containsObject(a));

    array->removeObjectAtIndex(0);  // c a
    array->removeLastObject();      // c
    EXPECT_EQ(array->count(), 1u);
    EXPECT_EQ(array->objectAtIndex(0), c);
    EXPECT_FALSE(array->containsObject(b));
    EXPECT_EQ(array->indexOfObject(b), Array::InvalidIndex);
    // Reading past the end gives null and does not fail, unlike the changes with bad indices
    // tested below.
    EXPECT_EQ(array->objectAtIndex(5), nullptr);

    array->removeAllObjects();
    EXPECT_EQ(array->count(), 0u);
    EXPECT_EQ(array->lastObject(), nullptr);
    array->removeLastObject();  // harmless on an empty array
}

// The four calls with bad arguments leave the array empty, but the expected total is three lines.
// A change in which calls log shows up here.
TEST_F(ArrayTest, RefusesNullsAndBadIndicesWithALogLine)
{
    engine::LogCapture capture;
    Array* array = Array::create();
    array->addObject(nullptr);
    array->insertObject(String::create("x"), 3);
    array->removeObjectAtIndex(0);
    array->removeObject(nullptr);
    EXPECT_EQ(array->count(), 0u);
    EXPECT_EQ(capture.count("Assert failed: Array::"), 3);
}

TEST_F(ArrayTest, RemovingWhileWalkingByIndexVisitsEveryOtherElementOnce)
{
    Array* array = Array::createWithCapacity(10);
    std::vector<String*> items;
    for (int i = 0; i < 6; ++i) {
        items.push_back(String::createWithFormat("%d", i));
        array->addObject(items.back());
    }
    // The game's pattern: remove the current element and do not advance.
    std::vector<int> visited;
    // The index moves on only when nothing was removed, because a removal shifts the next element
    // into the current slot. Removing 0 puts 1 at index 0; 1 is kept, so index 1 holds 2, and so
    // on until 1, 3, 5 are left.
    for (unsigned int i = 0; i < array->count();) {
        String* item = static_cast<String*>(array->objectAtIndex(i));
        visited.push_back(item->intValue());
        if (item->intValue() % 2 == 0) array->removeObjectAtIndex(i);
        else ++i;
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    ASSERT_EQ(array->count(), 3u);
    std::vector<int> left;
    for (Ref* item : *array) left.push_back(static_cast<String*>(item)->intValue());
    EXPECT_EQ(left, (std::vector<int>{1, 3, 5}));
}

TEST_F(ArrayTest, AddingWithinCapacityKeepsTheStorage)
{
    Array* array = Array::createWithCapacity(10);
    EXPECT_GE(array->capacity(), 10u);
    String* item = String::create("bullet");
    // The address of the first slot stands for the storage: if adding reallocated, begin() would
    // be expected to change.
    Ref* const* storage = array->begin();
    for (int i = 0; i < 10; ++i) array->addObject(item);
    EXPECT_EQ(array->begin(), storage);
    // Emptying drops the references but keeps the capacity, so refilling needs no new storage.
    array->removeAllObjects();
    EXPECT_GE(array->capacity(), 10u);
    for (int i = 0; i < 10; ++i) array->addObject(item);
    EXPECT_EQ(array->begin(), storage);
    // The same object sits in ten slots and each slot holds a reference. With the one the pool
    // still has, that makes 11.
    EXPECT_EQ(item->getReferenceCount(), 11u);
}

TEST_F(ArrayTest, ReleasingALastReferenceInsideRemovalIsSafe)
{
    // An element whose destructor removes another element from the same array.
    struct Chained : Ref {
        Array* owner = nullptr;
        Ref* other = nullptr;
        ~Chained() override
        {
            // Calls back into the array while the array is still busy removing this object.
            if (owner && other) owner->removeObject(other);
        }
    };
    Array* array = Array::create();
    Chained* first = new Chained();
    String* second = String::create("second");
    first->owner = array;
    first->other = second;
    array->addObject(first);
    array->addObject(second);
    first->release();
    // Removes one element, yet two leave: releasing first runs its destructor, which removes
    // second. The array must already be in a consistent state when it releases an element. second
    // itself lives on in the pool and is used again below.
    array->removeObjectAtIndex(0);
    EXPECT_EQ(array->count(), 0u);

    Chained* again = new Chained();
    again->owner = array;
    again->other = second;
    array->addObject(second);
    array->addObject(again);
    again->release();
    // The same callback, now arriving while the whole array is being emptied.
    array->removeAllObjects();
    EXPECT_EQ(array->count(), 0u);
}

TEST_F(ArrayTest, CopiesAndSelfAppendsShareElements)
{
    Array* array = Array::create();
    array->addObject(String::create("a"));
    array->addObject(String::create("b"));
    // The copy has its own slots but points to the same objects.
    Array* copy = Array::createWithArray(array);
    EXPECT_EQ(copy->count(), 2u);
    EXPECT_EQ(copy->objectAtIndex(1), array->objectAtIndex(1));
    // Appending an array to itself must stop at the original two elements and not chase its
    // growing end: a b becomes a b a b.
    array->addObjectsFromArray(array);
    ASSERT_EQ(array->count(), 4u);
    EXPECT_EQ(array->objectAtIndex(2), array->objectAtIndex(0));
    // The order is now b a a b, and replacing index 3 makes it b a a z.
    array->exchangeObjectAtIndex(0, 1);
    EXPECT_EQ(static_cast<String*>(array->objectAtIndex(0))->getString(), "b");
    array->replaceObjectAtIndex(3, String::create("z"));
    EXPECT_EQ(static_cast<String*>(array->lastObject())->getString(), "z");
}

} // namespace
