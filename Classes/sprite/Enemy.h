// Enemy: one attacker on the stage map. It walks to the hero around walls and other enemies,
// strikes at its attack key frame when its red box meets the hero's body, takes hits (with
// critical hits, the flat bonus and the stun chance), can be knocked back and frozen, waits
// hidden before a delayed entry, and on death drops coins and diamonds and gives anger.
// Enemies are pooled and driven by their EnemyManager, which is their way to the stage.
#pragma once

#include <string>
#include <vector>

#include "data/EnemyStats.h"
#include "data/GameTypes.h"
#include "engine/Geometry.h"
#include "extension/animation/KeyFrameEvent.h"
#include "sprite/ActionSprite.h"
#include "sprite/BulletTarget.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
} // namespace engine

class EnemyManager;
class MigSpriteNode;

enum ActionState_Enemy {
    ENEMY_IDLE = 0,
    ENEMY_WALK = 1,
    ENEMY_ATTACK = 2,
    ENEMY_HURT = 3,
    ENEMY_DIE = 4,
    ENEMY_DISAPPEAR = 5,
    B_GUARD_attack1 = 6,
    B_GUARD_attack2 = 7,
    B_GUARD_EQUIP = 8,
    B_GUARD_EQUIPWALK = 9,
    B_GUARD_EQUIPATTACK = 10,
    B_GUARD_UNLOAD = 11,
    B_Teacher_Change = 12,
    B_Teacher_Troops = 13,
    B_Teacher_TroopsWait = 14,
    B_Teacher_Resume = 15,
    B_Teacher_ToEgg = 16,
    B_Teacher_Egg = 17,
    B_Teacher_ExitEgg = 18,
    B_Teacher_FenLie = 19,
    ENEMY_UNSET = 20,
};

class Enemy : public ActionSprite, public EnemyStats, public KeyFrameEventProtocol, public BulletTarget {
public:
    // Bullet kind of the full-screen bomb's damage.
    static constexpr int kBombDamageKind = 26;
    static constexpr int kStunFrames = 60;

    static Enemy* create(int enemyClass);
    Enemy();
    ~Enemy() override;
    bool init() override { return ActionSprite::init(); }
    virtual bool init(int enemyClass);

    // The manager whose list, map, path finder and stage this enemy uses (not owned; the
    // manager owns the pools that keep its enemies).
    void setManager(EnemyManager* manager) { manager_ = manager; }
    EnemyManager* getManager() const { return manager_; }
    // The place in its class's pool.
    int getIndex() const { return poolIndex_; }
    void setIndex(int index) { poolIndex_ = index; }

    // ---- accessors
    virtual ActionState_Enemy getm_ePreActionState() const { return m_ePreActionState; }
    virtual void setm_ePreActionState(ActionState_Enemy s) { m_ePreActionState = s; }
    virtual ActionState_Enemy getm_eCurActionState() const { return m_eCurActionState; }
    virtual void setm_eCurActionState(ActionState_Enemy s) { m_eCurActionState = s; }
    virtual EightDirection getm_eDirection() const { return m_eDirection; }
    virtual void setm_eDirection(EightDirection d) { m_eDirection = d; }
    virtual MigSpriteNode* getm_pAnim() const { return m_pAnim; }
    virtual bool getm_bRemove() const { return m_bRemove; }
    virtual void setm_bRemove(bool remove) { m_bRemove = remove; }
    virtual engine::Vec2 getm_pPrePosition() const { return m_pPrePosition; }
    virtual void setm_pPrePosition(const engine::Vec2& p) { m_pPrePosition = p; }
    virtual engine::Vec2 getm_pNextPoint() const { return m_pNextPoint; }
    virtual void setm_pNextPoint(const engine::Vec2& p) { m_pNextPoint = p; }
    virtual float getm_fRadians() const { return m_fRadians; }
    virtual void setm_fRadians(float r) { m_fRadians = r; }
    virtual engine::Rect getm_rRedRect() const { return m_rRedRect; }
    virtual void setm_rRedRect(const engine::Rect& r) { m_rRedRect = r; }
    engine::Rect getm_rGreenRect() const override { return m_rGreenRect; }
    virtual void setm_rGreenRect(const engine::Rect& r) { m_rGreenRect = r; }
    virtual int getm_nEnemyPauseCount() const { return m_nEnemyPauseCount; }
    virtual void setm_nEnemyPauseCount(int frames) { m_nEnemyPauseCount = frames; }
    virtual bool getm_bMoveBackFromGun() const { return m_bMoveBackFromGun; }
    virtual int getm_fMoveBackAllCount() const { return m_fMoveBackAllCount; }
    virtual float getm_fHasAnger() const { return m_fHasAnger; }
    virtual void setm_fHasAnger(float anger) { m_fHasAnger = anger; }
    virtual int getm_nHP() const { return m_nHP; }
    void setm_nHP(int hp) override;
    virtual int getm_nIDInEnemyInfo() const { return m_nIDInEnemyInfo; }
    virtual void setm_nIDInEnemyInfo(int id) { m_nIDInEnemyInfo = id; }
    int getm_nMaxHP() const { return m_nMaxHP; }
    int getm_nPreHP() const { return m_nPreHP; }
    float getm_fMoveSpeed() const { return m_fMoveSpeed; }
    float getm_fHurtHPToHero() const { return m_fHurtHPToHero; }
    float getm_fBodyRadius() const { return m_fBodyRadius; }
    float getm_fSleepWalkTime() const { return m_fSleepWalkTime; }
    bool getm_bFromTempDoor() const { return m_bFromTempDoor; }
    const std::string& getm_pTempDoorName() const { return m_pTempDoorName; }
    void setFromTempDoor(const char* door);
    engine::Sprite* getm_pLightCircle() const { return m_pLightCircle; }
    engine::Sprite* getm_pHP_green() const { return m_pHP_green; }
    engine::Sprite* getm_pHP_red() const { return m_pHP_red; }
    // The node holding both bars: a child of the enemy until an EnemyBarLayer draws it.
    engine::Node* hpBarHolder() const { return m_pHPHolder; }

    int getm_nClass_Id() const override { return m_nClass_Id; }
    int getBulletActionState() const override { return m_eCurActionState; }

    int getm_nEggCount() const { return m_nEggCount; }
    void setm_nEggCount(int eggs) { m_nEggCount = eggs; }
    float getm_fBossTimer() const { return m_fBossTimer; }

    // ---- life
    // (Re)starts a pooled enemy with the table entry `name`, hidden for `delayFrames` frames.
    void rebirth(float delayFrames, const char* name);
    void update(float dt) override;

    // ---- states and facing
    void changeAction(ActionState_Enemy state, EightDirection direction, bool force);
    void changeDir(float radians);
    void changeActionToNext(const engine::Vec2& target, const engine::Vec2& from);

    // ---- hits
    void changeToHurt(int bulletKind) override;
    bool bCanNotHurt() const override;
    void initMoveBackFromGun(float radians, int frames, float speed) override;
    void alter_m_nHP(int delta);
    bool isHpFromPass70() const { return crossedPercent(70); }
    bool isHpFromPass40() const { return crossedPercent(40); }
    bool isHpFromPass10() const { return crossedPercent(10); }

    // ---- walking
    void findHero(bool aroundWalls);
    void moveToNext(float dt);
    // Checks every few seconds that a walker far from a standing hero came nearer than ever;
    // one caught where the detours lead back and forth first wanders off, and at last is put
    // on open ground that sees the hero.
    void watchWalkingProgress(float dt);
    bool moveToOpenGroundNearHero();
    bool isHeadingForDetour() const;  // the walker's point is a waypoint, not the hero
    bool isHeroInSight() const;       // no people wall on the straight way to the hero
    bool isEnemyPointCanGet(const engine::Vec2& point, bool push);
    bool isCollideWall(const engine::Vec2& point) const;
    bool isGoOut(const engine::Vec2& point) const;
    // True while the enemy is in play and so blocks others.
    bool bStopOthers() const;
    void pushMeFromOtherEnemy(Enemy* other, float distance);
    void initSleepWalking(float time, float span);
    bool getARandomPointArroundEnemyNotInCollides(const engine::Vec2& center, float radius, engine::Vec2& out) const;

    // ---- freeze look
    static void pauseAEnemy(Enemy* enemy);
    static void resumeAEnemy(Enemy* enemy);

    // ---- death
    void createProp();
    void addAngerToHero();

    // ---- animation events
    void KeyFrameEvent(MigSpriteNode* node, const KeyFrameEventParameter& parameter) override;
    void animationDone(MigSpriteNode* node) override;

    // Closer than 5 points to an edge of the map: nothing there can be hit.
    static bool isNearMapEdge(const engine::Vec2& point);
    // A point `minimum` + (random mod `range`) away at a random whole-degree angle.
    static engine::Vec2 randomPointInCircle(const engine::Vec2& centre, int range, int minimum);

protected:
    void init_normal();
    void initHPRect();
    void updateHPBar();
    void ai_normal(float dt);
    void ai_dama(float dt);
    // The bosses' routines (EnemyBosses.cpp).
    void ai_big_guard(float dt);
    void ai_big_teacher(float dt);
    void ai_big_spTeacher(float dt);
    void bossHurtOutcome(int bulletKind);
    void bossAnimationDone();
    void bossDies();
    void guardStrike();
    void summonSpider();
    void teacherContact();
    void hatch();
    bool isArmoured() const;
    void do_walk(float dt);
    void do_attack(float dt);
    void checkMoveBack(float dt);
    void appear();
    bool isHeroInRange() const;
    bool crossedPercent(int percent) const;
    float hitDamage(int bulletKind, bool& critical) const;
    // A door's or turret's damage: no critical hits, no player bonuses.
    float structureDamage(int bulletKind) const;
    void updateGreenRect();
    void playStateAnimation();

    EnemyManager* manager_ = nullptr;
    int poolIndex_ = -1;

    ActionState_Enemy m_ePreActionState = ENEMY_UNSET;
    ActionState_Enemy m_eCurActionState = ENEMY_UNSET;
    EightDirection m_eDirection = DIR_ZXIA;
    MigSpriteNode* m_pAnim = nullptr;  // retained
    bool m_bRemove = false;
    engine::Vec2 m_pPrePosition;
    engine::Vec2 m_pNextPoint;
    float m_fRadians = 0;
    float m_fRadiansSin = 0;
    float m_fRadiansCos = 1;
    engine::Rect m_rRedRect;
    engine::Rect m_rGreenRect;
    engine::Sprite* m_pHP_red = nullptr;       // retained
    engine::Sprite* m_pHP_green = nullptr;     // retained
    engine::Node* m_pHPHolder = nullptr;       // retained
    engine::Sprite* m_pLightCircle = nullptr;  // retained
    float m_fGreenRectWidth = 0;
    float m_fHPHeight = 70;
    int m_nEnemyPauseCount = -1;
    bool m_bMoveBackFromGun = false;
    float m_fMoveBackRadians = 0;
    int m_fMoveBackAllCount = 0;
    float m_fMoveBackSpeed = 0;
    float m_fHasAnger = 0;
    int m_nPreHP = 0;
    int m_nIDInEnemyInfo = 0;
    float m_fSleepWalkTime = 0;
    float m_fBodyRadius = 12;
    bool m_bFromTempDoor = false;
    std::string m_pTempDoorName;
    bool m_bHasFindHeroThisFrame = false;
    float m_fBossTimer = 0;
    float m_fBossTick = 0;
    float m_fHurtFlashTime = 0;
    int m_nEggCount = 0;
    float m_fReAimTime = 1;
    float attackRange_ = 45;
    bool pendingClipEnd_ = false;  // a play-once clip could not start
    // The last waypoint the walker reached: a detour leading back to it goes on round the
    // wall's next corner instead.
    engine::Vec2 m_pReachedWaypoint;
    bool m_bHasReachedWaypoint = false;
    // The progress watch: where the hero stood when it began, the walker's nearest distance
    // to it since, where the walker stood when the window began, whether the hero moved in
    // the window, the time into the window and how many windows in a row found no progress.
    engine::Vec2 m_pWatchHeroFrom;
    engine::Vec2 m_pWatchWalkerFrom;
    bool m_bWatchHeroMoved = false;
    float m_fWatchNearest = 0;
    float m_fWatchTime = -1;
    int m_nStalledWatches = 0;
    mutable std::vector<engine::Rect> wallScratch_;  // storage kept between wall tests
};
