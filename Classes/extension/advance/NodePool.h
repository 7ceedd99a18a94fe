// NodePool<T>: a BasePool of nodes that carry their pool index (getIndex/setIndex), and
// SharedPool<P>, the process-wide instance of one such pool. A node is free exactly when it
// has no parent, so giving one back only records its index for the next take.
//
// Two ways to fill a pool:
// - with a factory: init() makes the first 512 objects and get()/take() hand them out (free
//   stack, circular search, doubling); the bullets and the damage numbers work this way;
// - without one: objects come in through put() and lastFree() hands out the last free one
//   (or nothing), as the per-class enemy pools do.
#pragma once

#include <new>

#include "engine/Log.h"
#include "extension/advance/BasePool.h"

template <class T>
class NodePool : public BasePool {
public:
    // The object for a pool index, with one reference that passes to the pool (or null).
    using Factory = T* (*)(int index);

    // `nullText` and `attachedText` are logged by give() for a null object and for one
    // that still has a parent.
    NodePool(Factory make, const char* nullText, const char* attachedText)
        : m_make(make), m_nullText(nullText), m_attachedText(attachedText)
    {
    }

    engine::Ref* createNewObject(int index) override { return m_make ? m_make(index) : nullptr; }
    bool isObjectFree(engine::Ref* object) override { return static_cast<T*>(object)->getParent() == nullptr; }
    int indexOfObject(engine::Ref* object) override { return static_cast<T*>(object)->getIndex(); }

    // get(); an object that still has a parent is logged as "error!" and handed out anyway.
    T* take()
    {
        T* object = static_cast<T*>(get());
        if (object && object->getParent()) engine::assertLog("error!");
        return object;
    }

    // The caller detaches the object first.
    void give(T* object)
    {
        if (!object) {
            engine::assertLog(m_nullText);
            return;
        }
        if (object->getParent()) engine::assertLog(m_attachedText);
        free(object);
    }

    // Null past the end.
    T* objectAt(int index) const
    {
        if (index < 0) return nullptr;
        return static_cast<T*>(getArray()->objectAtIndex(static_cast<unsigned int>(index)));
    }

    // Appends an object made elsewhere; its index becomes its place. The pool retains it.
    void put(T* object)
    {
        if (!object) {
            engine::assertLog(m_nullText);
            return;
        }
        object->setIndex(static_cast<int>(getArray()->count()));
        getArray()->addObject(object);
    }

    // The last object in the list that has no parent, or null.
    T* lastFree() const
    {
        for (unsigned int i = getArray()->count(); i-- > 0;) {
            T* object = static_cast<T*>(getArray()->objectAtIndex(i));
            if (!object->getParent()) return object;
        }
        return nullptr;
    }

private:
    Factory m_make;
    const char* m_nullText;
    const char* m_attachedText;
};

// The one process-wide P (a NodePool subclass): made and filled with init() on first use.
template <class P>
class SharedPool {
public:
    static P* shared()
    {
        if (!s_pool) {
            s_pool = new (std::nothrow) P();
            if (s_pool) s_pool->init();
        }
        return s_pool;
    }
    static bool exists() { return s_pool != nullptr; }
    static void purgeData()
    {
        P* pool = s_pool;
        s_pool = nullptr;
        engine::safeRelease(pool);
    }

private:
    static inline P* s_pool = nullptr;
};
