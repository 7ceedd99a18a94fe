// For game tests of a returning player: the progress of one who has won level 1-1 with 3
// hits (level 1-2 and the first machine gun are open, the store's tutorial is done, so its
// start button takes a tap), written to the saves of the test.
#pragma once

#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "data/PlayerData.h"

namespace testsupport {

// Adds that progress to the world in memory (a fresh one, or one read from the saves), saves
// both records and lets the game data go.
inline void saveFirstLevelWon()
{
    GameWorld* world = GameWorld::shared();
    world->m_bFirstEnterGame = false;
    world->openLevelsAfterWin(3);
    PlayerData::shared()->doUnClockAGun(GUN_JIQIANG_1);
    for (int step : {101, 102, 103, 104, 105, 106, 107, 108, 109, 113}) world->doCompleteTeachingType(step);
    GameRecord::writeRMS();
    GameWorld::purgeGameData();
}

} // namespace testsupport
