/*
 * Loads property lists on demand and keeps the parsed dictionaries in one shared cache, so later
 * requests for the same name return the same object. A returned dictionary is borrowed:
 * releaseAllPList and purgeShared drop the cache's reference to it.
 */
#include "data/PlistDataManager.h"

namespace {
PlistDataManager* instance = nullptr;
}

PlistDataManager* PlistDataManager::shared()
{
    if (!instance) instance = new PlistDataManager();
    return instance;
}

void PlistDataManager::purgeShared()
{
    delete instance;
    instance = nullptr;
}

PlistDataManager::PlistDataManager()
{
    cache_ = engine::Dictionary::create();
    // This reference is given back in the destructor.
    cache_->retain();
}

PlistDataManager::~PlistDataManager()
{
    engine::safeRelease(cache_);
}

engine::Dictionary* PlistDataManager::loadPlist(const char* fileName)
{
    if (!fileName) return nullptr;
    if (auto* cached = dynamic_cast<engine::Dictionary*>(cache_->objectForKey(fileName))) return cached;
    engine::Dictionary* dict = engine::Dictionary::createWithContentsOfFile(fileName);
    if (!dict) return nullptr;
    cache_->setObject(dict, fileName);  // the cache holds the only reference
    return dict;
}

void PlistDataManager::releaseAllPList()
{
    cache_->removeAllObjects();
}
