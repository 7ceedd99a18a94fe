// Array: an ordered list of engine objects that retains its elements. Callers that remove
// while walking use indices; adding within the capacity never allocates.
#pragma once

#include "engine/Ref.h"

#include <vector>

namespace engine {

class Array : public Ref {
public:
    static constexpr unsigned int InvalidIndex = ~0u;

    Array() = default;
    ~Array() override;
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

    static Array* create();
    static Array* createWithCapacity(unsigned int capacity);
    // An array holding one object (null gives an empty array).
    static Array* createWithObject(Ref* object);
    // A new array holding the same objects (shallow: the elements are shared).
    static Array* createWithArray(const Array* other);

    bool init() { return true; }
    bool initWithCapacity(unsigned int capacity);

    unsigned int count() const { return static_cast<unsigned int>(objects_.size()); }
    unsigned int capacity() const { return static_cast<unsigned int>(objects_.capacity()); }
    // Grows the storage to hold at least capacity elements without reallocating.
    void reserve(unsigned int capacity);

    // Null objects are refused (logged); an index past the end is refused.
    void addObject(Ref* object);
    void addObjectsFromArray(const Array* other);
    void insertObject(Ref* object, unsigned int index);
    void replaceObjectAtIndex(unsigned int index, Ref* object);
    void exchangeObjectAtIndex(unsigned int index1, unsigned int index2);

    // Removes the first occurrence; nothing happens when it is absent.
    void removeObject(Ref* object);
    void removeObjectAtIndex(unsigned int index);
    void removeLastObject();
    void removeAllObjects();  // keeps the capacity

    unsigned int indexOfObject(const Ref* object) const;  // InvalidIndex when absent
    bool containsObject(const Ref* object) const;
    Ref* objectAtIndex(unsigned int index) const;  // null past the end
    Ref* lastObject() const;                       // null when empty

    // Read-only walk over the elements; do not add or remove during a range-for.
    Ref* const* begin() const { return objects_.data(); }
    Ref* const* end() const { return objects_.data() + objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace engine
