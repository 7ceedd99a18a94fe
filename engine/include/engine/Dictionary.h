// Dictionary: a map from string keys or from int keys (one kind per dictionary) to engine
// objects, retaining its values. Iteration and allKeys() follow SORTED key order: string
// keys by byte order (strcmp), int keys numerically. Property-list dictionaries are read
// into it with createWithContentsOfFile.
#pragma once

#include "engine/Ref.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Array;
class String;

class Dictionary : public Ref {
public:
    enum class KeyType { None, String, Int };

    // One key; for a string dictionary intKey is 0, for an int dictionary strKey is empty,
    // so the ordering of the pair is the ordering of the dictionary's own key kind.
    struct Key {
        int intKey = 0;
        std::string strKey;
        const std::string& getStrKey() const { return strKey; }
        int getIntKey() const { return intKey; }
    };
    // Orders keys and lets lookups use a string_view, so finding a key never allocates.
    struct KeyView {
        int intKey = 0;
        std::string_view strKey;
    };
    struct KeyLess {
        using is_transparent = void;
        static bool less(int ai, std::string_view as, int bi, std::string_view bs)
        {
            return ai != bi ? ai < bi : as < bs;
        }
        bool operator()(const Key& a, const Key& b) const { return less(a.intKey, a.strKey, b.intKey, b.strKey); }
        bool operator()(const Key& a, const KeyView& b) const { return less(a.intKey, a.strKey, b.intKey, b.strKey); }
        bool operator()(const KeyView& a, const Key& b) const { return less(a.intKey, a.strKey, b.intKey, b.strKey); }
    };
    using Map = std::map<Key, Ref*, KeyLess>;
    using const_iterator = Map::const_iterator;

    Dictionary() = default;
    ~Dictionary() override;
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    static Dictionary* create();
    // A new dictionary holding the same values (shallow).
    static Dictionary* createWithDictionary(const Dictionary* other);
    // Reads an XML property list whose root is a dict. The argument is an asset name
    // (resolved through FileUtils) or an absolute path. A missing, unparsable or non-dict
    // file gives null and one log line naming it.
    static Dictionary* createWithContentsOfFile(const std::string& path);

    bool init() { return true; }

    KeyType getKeyType() const { return keyType_; }
    unsigned int count() const { return static_cast<unsigned int>(map_.size()); }

    // Null when missing.
    Ref* objectForKey(std::string_view key) const;
    Ref* objectForKey(int key) const;
    // The value as a String; a missing key (or a value that is not a String) gives the
    // shared empty String, never null. The result must not be released by the caller.
    String* valueForKey(std::string_view key) const;
    String* valueForKey(int key) const;

    // Retains the new value and releases the old one. A null value is refused; a key of
    // the other kind than the dictionary already holds is refused (both logged).
    void setObject(Ref* object, const std::string& key);
    void setObject(Ref* object, int key);
    void removeObjectForKey(std::string_view key);
    void removeObjectForKey(int key);
    void removeAllObjects();  // also forgets the key kind

    // Keys in iteration order as Strings (int keys as their decimal text); empty when empty.
    Array* allKeys() const;
    std::vector<int> allIntKeys() const;

    // it->first.getStrKey() / getIntKey(), it->second is the value. Removing the current
    // element during a walk invalidates only that iterator.
    const_iterator begin() const { return map_.begin(); }
    const_iterator end() const { return map_.end(); }

private:
    bool acceptKey(KeyType type);
    void setValue(Key key, Ref* object);
    void removeValue(const KeyView& key);
    Ref* lookup(const KeyView& key) const;

    Map map_;
    KeyType keyType_ = KeyType::None;
};

} // namespace engine
