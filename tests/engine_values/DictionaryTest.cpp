/*
 * Checks the dictionary that maps either string or int keys to reference-counted objects. The
 * first key stored settles which kind it takes, and walking it gives the keys in sorted order, so
 * results do not depend on the order of insertion. The tests also cover the two ways to read a
 * value, the references held on values, and removal during a walk. Objects from create() live
 * until the fixture drains the autorelease pool; those made with new are released in the test.
 */
#include "engine/Dictionary.h"

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/String.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Array;
using engine::Dictionary;
using engine::String;

namespace {

class DictionaryTest : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

// Lists the keys in the order a walk meets them, so a comparison checks order as well as content.
// It reads string keys, so it is used on string-keyed dictionaries.
std::vector<std::string> keysOf(const Dictionary* dictionary)
{
    std::vector<std::string> keys;
    for (const auto& entry : *dictionary) keys.push_back(entry.first.getStrKey());
    return keys;
}

TEST_F(DictionaryTest, WalksStringKeysInByteOrderWhateverTheInsertionOrder)
{
    Dictionary* doors = Dictionary::create();
    for (const char* key : {"door_b", "door10", "door2", "Door", "door1", ""})
        doors->setObject(String::create(key), key);
    // Byte order and not natural order: the empty key first, then capital D before small d, a
    // prefix before its longer forms, door10 before door2 because 1 sorts before 2, and the
    // underscore after the digits.
    std::vector<std::string> expected{"", "Door", "door1", "door10", "door2", "door_b"};
    EXPECT_EQ(keysOf(doors), expected);

    // The keys come back as String objects, in the same order as the walk.
    Array* keys = doors->allKeys();
    ASSERT_EQ(keys->count(), expected.size());
    for (unsigned int i = 0; i < keys->count(); ++i)
        EXPECT_EQ(static_cast<String*>(keys->objectAtIndex(i))->getString(), expected[i]);
}

TEST_F(DictionaryTest, WalksIntKeysNumerically)
{
    Dictionary* cache = Dictionary::create();
    for (int key : {10, -3, 2, 0, 100})
        cache->setObject(String::createWithFormat("v%d", key), key);
    EXPECT_EQ(cache->getKeyType(), Dictionary::KeyType::Int);
    // Sorted as numbers. Sorted as text, 10 and 100 would come before 2.
    EXPECT_EQ(cache->allIntKeys(), (std::vector<int>{-3, 0, 2, 10, 100}));
    std::vector<int> walked;
    for (const auto& entry : *cache) walked.push_back(entry.first.getIntKey());
    EXPECT_EQ(walked, cache->allIntKeys());
    Array* keys = cache->allKeys();
    // Int keys are turned into text here; allIntKeys gives them as numbers.
    EXPECT_EQ(static_cast<String*>(keys->objectAtIndex(0))->getString(), "-3");
    EXPECT_EQ(cache->valueForKey(2)->getString(), "v2");
    EXPECT_EQ(cache->objectForKey(7), nullptr);
}

TEST_F(DictionaryTest, MissingKeysGiveNullObjectsButEmptyValues)
{
    Dictionary* entry = Dictionary::create();
    entry->setObject(String::create("12.7"), "value");
    entry->setObject(Dictionary::create(), "grade_0");

    EXPECT_EQ(entry->objectForKey("missing"), nullptr);
    // valueForKey gives an empty String where objectForKey gives null, so callers can chain
    // intValue() or getString() without a check. The cost is that a missing key and an empty value
    // look alike.
    String* missing = entry->valueForKey("missing");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getString(), "");
    EXPECT_EQ(missing->intValue(), 0);
    EXPECT_FALSE(missing->boolValue());
    // A value that is not a String also reads as empty.
    EXPECT_EQ(entry->valueForKey("grade_0")->length(), 0u);
    // Conversion to int drops the fraction: 12.7 reads as 12.
    EXPECT_EQ(entry->valueForKey("value")->intValue(), 12);
    EXPECT_FLOAT_EQ(entry->valueForKey("value")->floatValue(), 12.7f);
    // The other key kind finds nothing.
    EXPECT_EQ(entry->objectForKey(0), nullptr);
    EXPECT_EQ(entry->valueForKey(0)->length(), 0u);
    // An empty dictionary answers the same way.
    EXPECT_EQ(Dictionary::create()->valueForKey("x")->length(), 0u);
    EXPECT_EQ(Dictionary::create()->allKeys()->count(), 0u);
}

// The test keeps its own reference to both strings, so a count of 2 means the dictionary holds one
// and a count of 1 means it has let go.
TEST_F(DictionaryTest, SetReplacesAndRetainsRemoveReleases)
{
    Dictionary* dictionary = new Dictionary();
    String* first = new String("first");
    String* second = new String("second");
    dictionary->setObject(first, "k");
    EXPECT_EQ(first->getReferenceCount(), 2u);
    // Storing the value that is already there must leave the count balanced. Releasing the old
    // value before retaining the new one would destroy an object that only the dictionary held.
    dictionary->setObject(first, "k");  // the same object again changes nothing
    EXPECT_EQ(first->getReferenceCount(), 2u);
    dictionary->setObject(second, "k");
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 2u);
    EXPECT_EQ(dictionary->count(), 1u);

    dictionary->removeObjectForKey("k");
    EXPECT_EQ(second->getReferenceCount(), 1u);
    dictionary->removeObjectForKey("k");  // absent: nothing happens
    dictionary->setObject(second, "a");
    dictionary->setObject(first, "b");
    // Destroying the dictionary gives back its reference to each value, so both counts fall from 2
    // to 1.
    dictionary->release();
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release();
    second->release();
}

TEST_F(DictionaryTest, RefusesNullValuesAndMixedKeyKinds)
{
    engine::LogCapture capture;
    Dictionary* dictionary = Dictionary::create();
    dictionary->setObject(nullptr, "a");
    // The refused null left nothing under this key, so this is the first entry and it fixes the
    // key kind as string.
    dictionary->setObject(String::create("x"), "a");
    // An int key in a dictionary of string keys is refused, and the existing entry and the kind
    // stay as they were.
    dictionary->setObject(String::create("y"), 1);
    EXPECT_EQ(dictionary->count(), 1u);
    EXPECT_EQ(dictionary->getKeyType(), Dictionary::KeyType::String);
    // One line for the null value and one for the int key.
    EXPECT_EQ(capture.count("Assert failed: Dictionary"), 2);

    // Emptying it forgets the kind, so it may take int keys afterwards.
    dictionary->removeAllObjects();
    dictionary->setObject(String::create("y"), 1);
    EXPECT_EQ(dictionary->getKeyType(), Dictionary::KeyType::Int);
}

TEST_F(DictionaryTest, RemovingTheVisitedEntryDuringAWalkKeepsTheRestInOrder)
{
    Dictionary* turrets = Dictionary::create();
    for (const char* key : {"t1", "t2", "t3", "t4"}) turrets->setObject(String::create(key), key);
    std::vector<std::string> visited;
    for (auto it = turrets->begin(); it != turrets->end();) {
        // A copy and not a reference, because the key inside the entry goes away with the entry
        // when it is removed below.
        std::string key = it->first.getStrKey();
        ++it;  // step first: removal invalidates only the removed entry
        visited.push_back(key);
        // Two neighbours are removed in a row. When t2 goes the iterator already stands on t3, and
        // when t3 goes it stands on t4, so none is skipped or seen twice.
        if (key == "t2" || key == "t3") turrets->removeObjectForKey(key);
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"t1", "t2", "t3", "t4"}));
    EXPECT_EQ(keysOf(turrets), (std::vector<std::string>{"t1", "t4"}));

    // The copy has its own entries but shares the value objects.
    Dictionary* copy = Dictionary::createWithDictionary(turrets);
    EXPECT_EQ(keysOf(copy), keysOf(turrets));
    EXPECT_EQ(copy->objectForKey("t1"), turrets->objectForKey("t1"));
}

} // namespace
