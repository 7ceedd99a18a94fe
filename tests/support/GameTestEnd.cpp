// Linked into the test programs of the game: the game's shared data and caches go at the
// end of the program (see TestMain.h).
#include "GameSingletons.h"
#include "TestMain.h"

#include "data/GameWorld.h"
#include "extension/animation/MigAnimationCache.h"

namespace {

const bool registered = testsupport::atTestProgramEnd([] {
    GameWorld::purgeGameData();
    testsupport::purgeGameSingletons();
    MigAnimationCache::purgeAll();
});

} // namespace
