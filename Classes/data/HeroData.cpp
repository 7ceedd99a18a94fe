/*
 * Keeps one lazily built HeroData until purged.
 */
#include "data/HeroData.h"

namespace {
HeroData* instance = nullptr;
}

HeroData* HeroData::shared()
{
    if (!instance) instance = new HeroData();
    return instance;
}

void HeroData::purgeShared()
{
    delete instance;
    // Otherwise shared() would return a deleted object.
    instance = nullptr;
}
