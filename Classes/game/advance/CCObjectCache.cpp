/*
 * Keeps objects alive by key: putObj takes a reference, getObj lends the pointer without adding
 * one, and clearAll or the destructor gives the references back.
 */
#include "game/advance/CCObjectCache.h"

#include "engine/Log.h"

CCObjectCache::~CCObjectCache()
{
    clearAll();
}

engine::Ref* CCObjectCache::getObj(int key) const
{
    auto it = objects_.find(key);
    return it == objects_.end() ? nullptr : it->second;
}

void CCObjectCache::putObj(int key, engine::Ref* object)
{
    if (!object) {
        engine::assertLog("CCObjectCache::putObj");
        return;
    }
    // Retain before release: storing the same object again must not drop its last reference.
    object->retain();
    auto it = objects_.find(key);
    if (it != objects_.end()) {
        it->second->release();
        it->second = object;
    } else {
        objects_[key] = object;
    }
}

void CCObjectCache::clearAll()
{
    // Swap first: releasing a layer may run code that looks at the cache.
    std::map<int, engine::Ref*> old;
    old.swap(objects_);
    for (auto& entry : old) entry.second->release();
}
