/*
 * Hands out reusable objects, trying the cheapest source first: the stack of free indices, then a
 * circular search, then a doubled list. init() must run before the first get(). The stack is only
 * a shortcut, since an index dropped when it is full is found again by the search through
 * isObjectFree.
 */
#include "extension/advance/BasePool.h"

#include "engine/Log.h"

BasePool::BasePool()
{
    m_pObjects = engine::Array::createWithCapacity(kInitialObjects);
    m_pObjects->retain();
}

BasePool::~BasePool()
{
    engine::safeRelease(m_pObjects);
}

bool BasePool::init()
{
    for (int i = 0; i < kFreeStackSize; ++i) m_aFreeIndices[i] = i;
    m_nFreeCount = kFreeStackSize;
    m_nScanStart = 0;
    m_pObjects->removeAllObjects();
    m_pObjects->reserve(kInitialObjects);
    for (int i = 0; i < kInitialObjects; ++i) {
        engine::Ref* object = createNewObject(i);
        if (!object) continue;
        m_pObjects->addObject(object);
        object->release();  // the list's reference is the pool's
    }
    return true;
}

void BasePool::free(engine::Ref* object)
{
    if (!object) {
        engine::assertLog("obj is null!");
        return;
    }
    if (m_nFreeCount < kFreeStackSize) m_aFreeIndices[m_nFreeCount++] = indexOfObject(object);
}

engine::Ref* BasePool::takeTopOfStack()
{
    --m_nFreeCount;
    return m_pObjects->objectAtIndex(static_cast<unsigned int>(m_aFreeIndices[m_nFreeCount]));
}

engine::Ref* BasePool::get()
{
    if (m_nFreeCount >= 1) return takeTopOfStack();
    const unsigned int n = m_pObjects->count();
    for (unsigned int k = 0; k < n; ++k) {
        const unsigned int index = (k + static_cast<unsigned int>(m_nScanStart)) % n;
        engine::Ref* object = m_pObjects->objectAtIndex(index);
        if (isObjectFree(object)) {
            // The next search starts at this same object, so the caller must put it to use before
            // then, or it is handed out again.
            m_nScanStart = static_cast<int>(index);
            return object;
        }
    }
    expansion();
    // Growing from 512 to 1024 offers indices 512 to 1023 to the empty stack, which keeps the
    // first 64, so this take returns object 575.
    if (m_nFreeCount >= 1) return takeTopOfStack();
    return nullptr;
}

void BasePool::expansion()
{
    const unsigned int n = m_pObjects->count();
    const unsigned int grown = n == 0 ? static_cast<unsigned int>(kInitialObjects) : 2 * n;
    engine::Array* bigger = engine::Array::createWithCapacity(grown);
    bigger->addObjectsFromArray(m_pObjects);
    for (unsigned int i = n; i < grown; ++i) {
        engine::Ref* object = createNewObject(static_cast<int>(i));
        if (!object) continue;
        bigger->addObject(object);
        object->release();
        free(object);
    }
    bigger->retain();
    // The new list already holds its own references to the old objects, so releasing the old list
    // destroys none of them.
    m_pObjects->release();
    m_pObjects = bigger;
}
