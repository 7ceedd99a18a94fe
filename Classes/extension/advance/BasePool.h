// BasePool: a pool of reusable objects made up front. A small stack of indices known to be
// free makes the common take constant-time; when it is empty a circular search finds a free
// object, and when none is free the pool doubles. Subclasses say how an object is made, when
// it is free (for the battle's pools: when it has no parent) and what its index is.
#pragma once

#include "engine/Array.h"
#include "engine/Ref.h"

class BasePool : public engine::Ref {
public:
    static constexpr int kFreeStackSize = 64;
    static constexpr int kInitialObjects = 512;

    BasePool();
    ~BasePool() override;

    // Records the object's index as free (dropped when the stack is full; the circular
    // search finds the object later). Null is logged as "obj is null!" and ignored.
    virtual void free(engine::Ref* object);
    // A new object for that index; its one reference passes to the pool.
    virtual engine::Ref* createNewObject(int index) = 0;
    virtual bool isObjectFree(engine::Ref* object) = 0;
    virtual int indexOfObject(engine::Ref* object) = 0;

    // Fills the free stack with 0..63 and makes the first 512 objects.
    bool init();
    // A free object: top of the free stack, else the circular search, else after doubling.
    engine::Ref* get();
    // Doubles the object list; the new objects are passed to free().
    void expansion();
    engine::Array* getArray() const { return m_pObjects; }

    int getFreeCount() const { return m_nFreeCount; }
    int getScanStart() const { return m_nScanStart; }
    const int* getFreeStack() const { return m_aFreeIndices; }

private:
    engine::Ref* takeTopOfStack();

    engine::Array* m_pObjects = nullptr;  // owned
    int m_aFreeIndices[kFreeStackSize] = {};
    int m_nFreeCount = 0;
    int m_nScanStart = 0;
};
