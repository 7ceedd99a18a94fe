// Inside the level bot: putting a kit into the world, and the pilot that turns what it sees
// of the battle on screen into the player's touches, frame by frame.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Geometry.h"

class Enemy;
class GameWorld;
class HTMXTiledMap;
class HudLayer;
class StageScene;

namespace levelbot {

struct Kit;
struct Result;

void applyKit(const Kit& kit, GameWorld* world);

// Plays the battle of StageScene::stageScene: call step() once after every frame.
class BattlePilot {
public:
    // Ids of the pilot's own fingers, apart from those a touch script may use.
    static constexpr int kMoveFinger = 101;
    static constexpr int kFireFinger = 102;

    BattlePilot();
    ~BattlePilot();
    BattlePilot(const BattlePilot&) = delete;
    BattlePilot& operator=(const BattlePilot&) = delete;

    // Returns false until the battle is on screen.
    bool step(int frame);
    // The fingers let go (the battle is over).
    void release();

    int firstBattleFrame() const { return firstBattleFrame_; }
    float damageTaken() const { return damageTaken_; }
    uint64_t fingerprint() const { return fingerprint_; }

private:
    void steer(StageScene* stage);
    void makeOpenTiles(const HTMXTiledMap* map);
    engine::Vec2 waypointToward(const HTMXTiledMap* map, const engine::Vec2& at, const engine::Vec2& goal);
    engine::Vec2 waypointToFiringSpot(const HTMXTiledMap* map, const engine::Vec2& at, const engine::Vec2& target);
    void aim(StageScene* stage);
    void useButtons(StageScene* stage, HudLayer* hud);
    void answerDialogs(HudLayer* hud);
    void chooseAngerBoons(HudLayer* hud);
    void holdMoveStick(bool hold, float radians);
    void holdFireStick(bool hold, float radians);
    void record(StageScene* stage);

    int frame_ = 0;
    int firstBattleFrame_ = -1;
    bool moveHeld_ = false, fireHeld_ = false;
    int keepWayUntil_ = 0;  // the move stick keeps its way until this frame
    float moveRadians_ = 0, fireRadians_ = 0;
    int nextReloadTap_ = 0, nextSkillTap_ = 0, nextDialogTap_ = 0, nextAngerTap_ = 0;
    bool reloadTapped_ = false;  // the empty gun in hand was tapped for a reload already
    float lastHP_ = -1;
    float damageTaken_ = 0;
    uint64_t fingerprint_ = 1469598103934665603ull;
    int crowd_ = 0;        // enemies near the hero this frame
    bool bossNear_ = false;
    bool haveGoal_ = false;  // a target that cannot be shot from here, to walk to
    bool goalIsStructure_ = false;
    bool stalled_ = false;  // the shots have not taken hit points off for a while
    const Enemy* watchedStructure_ = nullptr;  // the nearest door or turret, and its hit points then
    int watchedStructureHP_ = 0;
    int framesShotAtStructure_ = 0;  // frames aimed at it since its hit points last fell
    struct MissedStructure {
        const Enemy* structure;
        int untilFrame;  // left alone until then
    };
    std::vector<MissedStructure> missedStructures_;  // turrets the shots missed
    bool walkUpToStructure_ = false;  // a door the shots from here miss
    const Enemy* watchedEnemy_ = nullptr;  // an enemy at point-blank range, and its hit points then
    int watchedEnemyHP_ = 0;
    int framesShotAtEnemy_ = 0;
    bool backOff_ = false;  // it stands behind the muzzle: step away from backOffFrom_
    engine::Vec2 backOffFrom_;
    float leastHPLeft_ = 0;
    int lastProgressFrame_ = 0;
    engine::Vec2 goal_;
    std::vector<engine::Rect> walls_;  // reused: the walls between the hero and an enemy
    // The tile search of waypointToward: open tiles, steps from the goal, the queue.
    std::vector<uint8_t> openTiles_;
    std::vector<int> tileSteps_, searchQueue_;
    int searchedGoalCell_ = -1, nextSearch_ = 0;
    std::vector<int> spotParent_;  // the firing-spot search: where each tile was reached from
    int spotStep_ = -1, nextSpotSearch_ = 0;
};

} // namespace levelbot
