/*
 * Maps string or int keys to reference-counted objects, holding one reference to each stored
 * value. The first key stored fixes the key type; a key of the other type is then refused on
 * storing and finds nothing on lookup or removal. Lookups use a light key view, and the key's text
 * is copied just for storing. Values are unlinked or replaced in the map before their release,
 * because a release can run a destructor that comes back here.
 */
#include "engine/Dictionary.h"

#include "engine/Array.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/String.h"

#include <new>
#include <string>

namespace engine {

namespace {

// The value of every missing key: one String that lives as long as the program, so
// valueForKey never allocates and never returns null.
String* emptyString()
{
    static String* empty = new String();
    return empty;
}

Dictionary::KeyView stringKey(std::string_view key)
{
    Dictionary::KeyView k;
    k.strKey = key;
    return k;
}

Dictionary::KeyView intKey(int key)
{
    Dictionary::KeyView k;
    k.intKey = key;
    return k;
}

// Copies the viewed characters into a std::string, so the stored key does not depend on the
// caller's buffer.
Dictionary::Key ownedKey(const Dictionary::KeyView& view)
{
    Dictionary::Key k;
    k.intKey = view.intKey;
    k.strKey = std::string(view.strKey);
    return k;
}

} // namespace

Dictionary::~Dictionary()
{
    removeAllObjects();
}

Dictionary* Dictionary::create()
{
    Dictionary* dictionary = new (std::nothrow) Dictionary();
    if (dictionary) dictionary->autorelease();
    return dictionary;
}

Dictionary* Dictionary::createWithDictionary(const Dictionary* other)
{
    Dictionary* dictionary = create();
    if (!dictionary || !other) return dictionary;
    // The key type is copied directly because setValue does not set it. The copy is shallow: both
    // dictionaries hold a reference to the same objects.
    dictionary->keyType_ = other->keyType_;
    for (const auto& entry : other->map_) dictionary->setValue(entry.first, entry.second);
    return dictionary;
}

Dictionary* Dictionary::createWithContentsOfFile(const std::string& path)
{
    return plist::dictionaryFromFile(path);
}

// The first key settles the type, even before its value is stored. A mismatch is logged and
// returns false, leaving the map untouched.
bool Dictionary::acceptKey(KeyType type)
{
    if (keyType_ == KeyType::None) keyType_ = type;
    if (keyType_ == type) return true;
    assertLog(type == KeyType::Int ? "Dictionary: int key used in a dictionary with string keys"
                                   : "Dictionary: string key used in a dictionary with int keys");
    return false;
}

Ref* Dictionary::lookup(const KeyView& key) const
{
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : it->second;
}

Ref* Dictionary::objectForKey(std::string_view key) const
{
    return keyType_ == KeyType::String ? lookup(stringKey(key)) : nullptr;
}

Ref* Dictionary::objectForKey(int key) const
{
    return keyType_ == KeyType::Int ? lookup(intKey(key)) : nullptr;
}

String* Dictionary::valueForKey(std::string_view key) const
{
    // The cast gives null both for a missing key and for a value that is no String, so both cases
    // end in the shared empty String.
    String* value = dynamic_cast<String*>(objectForKey(key));
    return value ? value : emptyString();
}

String* Dictionary::valueForKey(int key) const
{
    String* value = dynamic_cast<String*>(objectForKey(key));
    return value ? value : emptyString();
}

// Callers must pass a non-null object and have passed acceptKey, since neither is checked here.
// The map takes its own reference, so the caller keeps its own.
void Dictionary::setValue(Key key, Ref* object)
{
    object->retain();  // before releasing an old value that may be the same object
    auto it = map_.find(key);
    if (it == map_.end()) {
        map_.emplace(std::move(key), object);
        return;
    }
    Ref* old = it->second;
    // The new value is in place before the old one is released, so a destructor reading this key
    // sees the new object.
    it->second = object;
    old->release();
}

void Dictionary::setObject(Ref* object, const std::string& key)
{
    if (!object) {
        assertLog("Dictionary::setObject: object is null");
        return;
    }
    if (acceptKey(KeyType::String)) setValue(ownedKey(stringKey(key)), object);
}

void Dictionary::setObject(Ref* object, int key)
{
    if (!object) {
        assertLog("Dictionary::setObject: object is null");
        return;
    }
    if (acceptKey(KeyType::Int)) setValue(ownedKey(intKey(key)), object);
}

void Dictionary::removeValue(const KeyView& key)
{
    auto it = map_.find(key);
    if (it == map_.end()) return;
    Ref* object = it->second;
    // Erasing leaves keyType_ as it is, so a dictionary emptied key by key still refuses the other
    // key type.
    map_.erase(it);
    object->release();
}

void Dictionary::removeObjectForKey(std::string_view key)
{
    if (keyType_ == KeyType::String) removeValue(stringKey(key));
}

void Dictionary::removeObjectForKey(int key)
{
    if (keyType_ == KeyType::Int) removeValue(intKey(key));
}

void Dictionary::removeAllObjects()
{
    // One at a time, unlinked before release, so a value's destructor sees a valid map.
    while (!map_.empty()) {
        auto it = map_.begin();
        Ref* object = it->second;
        map_.erase(it);
        object->release();
    }
    // Once emptied here, the dictionary can take either key type again.
    keyType_ = KeyType::None;
}

Array* Dictionary::allKeys() const
{
    Array* keys = Array::createWithCapacity(count());
    for (const auto& entry : map_) {
        // Int keys are returned as decimal text, so key 7 becomes "7"; allIntKeys gives them as
        // numbers.
        if (keyType_ == KeyType::Int)
            keys->addObject(String::create(std::to_string(entry.first.intKey)));
        else
            keys->addObject(String::create(entry.first.strKey));
    }
    return keys;
}

std::vector<int> Dictionary::allIntKeys() const
{
    std::vector<int> keys;
    if (keyType_ != KeyType::Int) return keys;
    keys.reserve(map_.size());
    for (const auto& entry : map_) keys.push_back(entry.first.intKey);
    return keys;
}

} // namespace engine
