/*
 * An ordered list of reference-counted objects that holds one reference for each entry. Adding
 * retains and removing releases, so an object listed twice is held twice. The create functions
 * return autoreleased arrays, which a caller must retain to keep beyond the next drain of the
 * pool. Bad arguments to the changing methods are mostly reported through assertLog and leave the
 * list as it was, while look-ups answer with null, false or InvalidIndex.
 */
#include "engine/Array.h"

#include "engine/Log.h"

#include <algorithm>
#include <new>
#include <utility>

namespace engine {

Array::~Array()
{
    removeAllObjects();
}

Array* Array::create()
{
    return createWithCapacity(0);
}

Array* Array::createWithCapacity(unsigned int capacity)
{
    Array* array = new (std::nothrow) Array();
    if (array && array->initWithCapacity(capacity)) {
        array->autorelease();
        return array;
    }
    delete array;
    return nullptr;
}

Array* Array::createWithObject(Ref* object)
{
    Array* array = createWithCapacity(1);
    if (array && object) array->addObject(object);
    return array;
}

Array* Array::createWithArray(const Array* other)
{
    Array* array = createWithCapacity(other ? other->count() : 0);
    // A null `other` simply gives an empty array.
    if (array) array->addObjectsFromArray(other);
    return array;
}

bool Array::initWithCapacity(unsigned int capacity)
{
    objects_.reserve(capacity);
    return true;
}

void Array::reserve(unsigned int capacity)
{
    objects_.reserve(capacity);
}

void Array::addObject(Ref* object)
{
    if (!object) {
        assertLog("Array::addObject: object is null");
        return;
    }
    object->retain();
    objects_.push_back(object);
}

void Array::addObjectsFromArray(const Array* other)
{
    if (!other || other == this) {
        if (other == this) {
            // Appending to itself: take the count first so the walk ends.
            unsigned int n = count();
            objects_.reserve(objects_.size() * 2);
            // Goes by index because the list grows during the walk: [A, B] becomes [A, B, A, B],
            // each object retained once more.
            for (unsigned int i = 0; i < n; ++i) addObject(objects_[i]);
        }
        return;
    }
    objects_.reserve(objects_.size() + other->objects_.size());
    for (Ref* object : other->objects_) addObject(object);
}

void Array::insertObject(Ref* object, unsigned int index)
{
    if (!object) {
        assertLog("Array::insertObject: object is null");
        return;
    }
    // An index equal to the count is allowed and appends.
    if (index > objects_.size()) {
        assertLog("Array::insertObject: index out of range");
        return;
    }
    object->retain();
    objects_.insert(objects_.begin() + index, object);
}

void Array::replaceObjectAtIndex(unsigned int index, Ref* object)
{
    if (!object || index >= objects_.size()) {
        assertLog("Array::replaceObjectAtIndex: bad object or index");
        return;
    }
    // The new object is retained before the old one is released. If both are the same object and
    // the list holds its last reference, the other order would destroy it while it is still
    // listed.
    object->retain();
    Ref* old = objects_[index];
    objects_[index] = object;
    old->release();
}

void Array::exchangeObjectAtIndex(unsigned int index1, unsigned int index2)
{
    if (index1 >= objects_.size() || index2 >= objects_.size()) {
        assertLog("Array::exchangeObjectAtIndex: index out of range");
        return;
    }
    // Both objects stay in the list, so no reference counts change.
    std::swap(objects_[index1], objects_[index2]);
}

void Array::removeObject(Ref* object)
{
    // Removes the first occurrence only. An object that is not listed, or null, is ignored without
    // a message.
    unsigned int index = indexOfObject(object);
    if (index != InvalidIndex) removeObjectAtIndex(index);
}

void Array::removeObjectAtIndex(unsigned int index)
{
    if (index >= objects_.size()) {
        assertLog("Array::removeObjectAtIndex: index out of range");
        return;
    }
    // Unlink first: releasing may destroy an object whose destructor uses this array.
    Ref* object = objects_[index];
    objects_.erase(objects_.begin() + index);
    object->release();
}

void Array::removeLastObject()
{
    if (objects_.empty()) return;
    Ref* object = objects_.back();
    // Unlinked before the release, for the same reason as in removeObjectAtIndex().
    objects_.pop_back();
    object->release();
}

// Empties from the back and checks again after every release, so objects that a destructor adds
// meanwhile are removed too.
void Array::removeAllObjects()
{
    while (!objects_.empty()) removeLastObject();
}

unsigned int Array::indexOfObject(const Ref* object) const
{
    // Compares pointers, not contents.
    auto it = std::find(objects_.begin(), objects_.end(), object);
    return it == objects_.end() ? InvalidIndex : static_cast<unsigned int>(it - objects_.begin());
}

bool Array::containsObject(const Ref* object) const
{
    return object && indexOfObject(object) != InvalidIndex;
}

Ref* Array::objectAtIndex(unsigned int index) const
{
    // The result is not retained for the caller; the list's own reference may be the only one
    // keeping it alive.
    return index < objects_.size() ? objects_[index] : nullptr;
}

Ref* Array::lastObject() const
{
    return objects_.empty() ? nullptr : objects_.back();
}

} // namespace engine
