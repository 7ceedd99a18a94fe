// For game tests: forgets the game's shared data objects (world, money, player, hero and the
// plist tables), so the next use reads them again from the files of the test.
#pragma once

#include "data/GameWorld.h"
#include "data/HeroData.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "data/PlistDataManager.h"

namespace testsupport {

inline void purgeGameSingletons()
{
    GameWorld::purgeShared();
    MoneyData::purgeShared();
    PlayerData::purgeShared();
    HeroData::purgeShared();
    PlistDataManager::purgeShared();
}

} // namespace testsupport
