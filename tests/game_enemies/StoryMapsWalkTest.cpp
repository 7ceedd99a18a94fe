// Every enemy finds its way to the hero on the shipped maps: the story levels' waves run
// against a hero standing at the map's start; an enemy that comes within reach is finished
// at once (so the waves go on), and one that walks for too long without arriving is stuck.
// A stuck enemy would hold its wave, and the whole battle, for ever.
#include "EnemyTestSupport.h"

#include <cstdio>
#include <map>
#include <string>

#include "sprite/EnemyKinds.h"

namespace enemytest {
namespace {

constexpr float kReach = 90.0f;             // close enough to strike the hero
constexpr int kLongestWalkFrames = 60 * 60;  // a minute of walking without arriving
constexpr int kLongestBattleFrames = 60 * 60 * 12;

struct WalkOutcome {
    bool cleared = false;
    int enemies = 0;
    int stuck = 0;
    int longestWalkFrames = 0;
    engine::Vec2 stuckAt;
};

class StoryMapsWalkTest : public EnemyTest {
protected:
    // Runs frames until the stage is cleared or `limit` frames went by, finishing every
    // enemy within reach of the hero, and notes enemies that walked too long.
    WalkOutcome walkUntilCleared(int limit)
    {
        WalkOutcome outcome;
        std::map<Enemy*, int> walkingSince;
        for (int f = 0; f < limit && stage_.cleared == 0; ++f) {
            frame();
            std::map<Enemy*, int> seen;
            for (Enemy* e : manager_->getm_pEnemys()) {
                if (!e->bStopOthers() || e->getm_eCurActionState() == ENEMY_DIE) continue;
                auto known = walkingSince.find(e);
                const int since = known == walkingSince.end() ? f : known->second;
                if (known == walkingSince.end()) ++outcome.enemies;
                if (e->getPosition().distance(stage_.hero) < kReach) {
                    finish(e);
                    continue;
                }
                const int walked = f - since;
                outcome.longestWalkFrames = std::max(outcome.longestWalkFrames, walked);
                if (walked == kLongestWalkFrames) {
                    ++outcome.stuck;
                    outcome.stuckAt = e->getPosition();
                }
                seen[e] = since;
            }
            walkingSince.swap(seen);
        }
        outcome.cleared = stage_.cleared > 0;
        return outcome;
    }
};

TEST_F(StoryMapsWalkTest, EveryStoryLevelsWavesAllReachAHeroStandingAtTheStart)
{
    std::string table = "level  enemies  stuck  longest walk (s)  cleared\n";
    for (int big = 1; big <= 6; ++big) {
        for (int small = 1; small <= 8; ++small) {
            const std::string level = std::to_string(big) + "-" + std::to_string(small);
            ASSERT_TRUE(useStoryMap(big, small)) << level;
            ASSERT_TRUE(manager_->initEnemysWithFile(EnemyManager::waveFileName(big, small).c_str())) << level;
            stage_.cleared = 0;
            const WalkOutcome o = walkUntilCleared(kLongestBattleFrames);
            char row[128];
            std::snprintf(row, sizeof row, "%-6s %7d %6d %17.1f  %s\n", level.c_str(), o.enemies, o.stuck,
                          static_cast<float>(o.longestWalkFrames) / 60.0f, o.cleared ? "yes" : "no");
            table += row;
            EXPECT_EQ(o.stuck, 0) << level << ": one stuck at " << o.stuckAt.x << ", " << o.stuckAt.y;
            EXPECT_TRUE(o.cleared) << level;
        }
    }
    std::printf("%s", table.c_str());
}

} // namespace
} // namespace enemytest
