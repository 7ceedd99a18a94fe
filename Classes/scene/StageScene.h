// StageScene: the battle layer. It chooses the game state, runs the frame routine of that
// state, hands the battle's win and defeat to the dialogs and leaves the battle through the
// short loading screen back to the menus. Every battle object reaches it through
// StageScene::stageScene.
#pragma once

#include <map>
#include <memory>

#include "data/GameTypes.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "scene/SimpleDPadDelegate.h"

class HTMXTiledMap;
class Hero;
class StageEnemySource;
class HudLayer;
class WeaponManager;
class Bullet;
class StageHeroPorts;
class StageEnemyWorld;
class EnemyManager;
class EnemyWorld;
class PropManager;
class PropWorld;
class StagePropWorld;
class ScreenShake;

// One timed boost of the stage: its kind and the seconds it has left.
struct AutoSkill {
    DropGoodsType m_eType = DROP_NONE;
    float m_fLeftTime = 0;
};

// An empty base the stage carries for the level's data.
class GameLevelData {
public:
    virtual ~GameLevelData() = default;
};

class StageScene : public engine::Layer, public SimpleDPadDelegate, public GameLevelData {
public:
    // Map tags of the tutorials' enemies: the shooting step's one, the bomb tutorial's eight.
    static constexpr int kTeachingEnemyTag = 10000;
    static constexpr int kBombTutorialFirstTag = 1120;
    static constexpr int kBombTutorialEnemies = 8;

    ENGINE_CREATE_FUNC(StageScene)
    StageScene();
    ~StageScene() override;
    bool init() override;
    void update(float dt) override;
    // The stage draws nothing of its own; its children do.
    void draw(engine::Renderer&, const engine::AffineTransform&) override {}

    virtual Hero* getm_pHero() const { return m_pHero; }
    // Also hands the hero its ports on this stage (StageHeroPorts).
    virtual void setm_pHero(Hero* hero);
    virtual HTMXTiledMap* getm_pHTMXTiledMap() const { return m_pHTMXTiledMap; }
    virtual void setm_pHTMXTiledMap(HTMXTiledMap* map);
    virtual HudLayer* getm_pHud() const { return m_pHud; }
    virtual void setm_pHud(HudLayer* hud);
    virtual EnemyManager* getm_pEnemyManager() const { return m_pEnemyManager; }
    // The stage owns the manager from here on (the previous one is deleted); its enemies
    // become the bullets' targets, the auto-aim's and the arrow's enemies.
    virtual void setm_pEnemyManager(EnemyManager* enemies);
    // What the enemies see of this stage; it outlives the enemy and weapon managers.
    EnemyWorld* enemyWorld();
    virtual PropManager* getm_pPropManager() const { return m_pPropManager; }
    // The stage owns the manager from here on (the previous one is deleted).
    virtual void setm_pPropManager(PropManager* drops);
    // What the drops see of this stage; it outlives the drop manager.
    PropWorld* propWorld();
    virtual WeaponManager* getm_pWeaponManager() const { return m_pWeaponManager; }
    // The stage owns the manager from here on (the previous one is deleted); its bullets
    // meet the enemy manager's enemies.
    virtual void setm_pWeaponManager(WeaponManager* weapons);
    // Destroys the bullet, takes it out of the weapon manager's list and the map, and gives
    // it back to the bullet pool.
    void removeABullet(Bullet* bullet);
    virtual bool getm_bIsZhengPing() const { return m_bIsZhengPing; }
    virtual void setm_bIsZhengPing(bool shaking) { m_bIsZhengPing = shaking; }
    virtual int getm_nGameState() const { return m_nGameState; }
    virtual void setm_nGameState(int state) { m_nGameState = state; }

    // ---- the sticks (SimpleDPadDelegate): the hero walks, stands and turns
    void didChangeDirectionTo(HudLayer* hud, EightDirection direction, float radians) override;
    void isHoldingDirection(HudLayer* hud, EightDirection direction, float radians) override;
    void simpleDPadTouchEnded(HudLayer* hud) override;
    void didChangeShootingDir(HudLayer* hud, const engine::Vec2& point) override;
    void isHoldingShooting(HudLayer* hud, const engine::Vec2& point) override;
    void stopShooting(HudLayer* hud) override;
    void didChangeShootingDir(HudLayer* hud, float radians) override;
    void isHoldingShooting(HudLayer* hud, float radians) override;

    // ---- what the hero and the HUD ask of the stage
    // A hurt shake of the battle scene; never a second one while one runs.
    void doZhengPing();
    // The hero's hit points reached 0: the failed state and its dialog.
    void do_GameFailed();
    // The stage is cleared: the win state, the records and the win dialog.
    void do_GameWin();
    // Revival after a defeat: full hit points, three seconds of invincibility, running.
    void rebirthHero();
    void onPause();
    void onResume();
    // The nearest enemy, turret or door within `range` of `from` (the enemy manager's
    // query); false while none is near or the stage has no enemy manager.
    bool findNearestEnemy(const engine::Vec2& from, float range, engine::Vec2& out) const;
    // The enemies the nearest-enemy arrow and the cries read (setm_pEnemyManager sets it).
    void setEnemySource(const StageEnemySource* enemies);
    // Step k: the arrow on the view's edge toward the first live enemy when none is on screen.
    void updateNearestEnemyDir();
    // The walking tutorial: the hero reached the ring.
    void onTeachingRingReached();
    // The shooting step is over (its enemy was killed): on to the reload step with its hint.
    void onTeachingEnemyKilled();
    // The bomb tutorial's eight enemies in a ring 120 points around the hero (map tags
    // 1120..1127), standing still until the bomb.
    void createBombTutorialEnemies();
    // The bomb tutorial is over (one of its enemies was removed): running, tutorial done.
    void onBombTutorialEnemyKilled();
    // Every tutorial marker off the map and the HUD (ring, arrows, fingers, texts).
    void removeTeachingMarkers();

    // ---- the two active skills (their HUD buttons call these with themselves)
    void onBombSkillClick(engine::Ref* sender);
    void onFrozenSkillClick(engine::Ref* sender);
    void onBombSkillCoolDown(engine::Ref* sender);
    void onFrozenSkillCoolDown(engine::Ref* sender);
    // The full-screen bomb: the flash, one blast 0.5 s later on every enemy within 500 of
    // the hero, and 1..3 rings of falling bombs by the skill's grade.
    void doFullScreenBomb();
    void playOneFullBomb();
    void hurtEnemyFromBombCallBack();
    void fullScreenBombCallBack(engine::Node* flash);
    void playBombEffect();
    // Every enemy stands still for the skill's seconds (not in the bomb tutorial).
    void doFullScreenFrozen();
    // The bomb sequencer's step at the start of every frame routine but won and failed.
    void updateBombSequence(float dt);
    bool isBombRunning() const { return m_bBombRunning; }
    int getBombRingsDone() const { return m_nBombRingsDone; }
    int getBombRingCount() const { return m_nBombRingCount; }
    // Radius of a bomb ring 1..3: 180, 270, 360.
    static float bombRingRadius(int ring) { return static_cast<float>((ring + 1) * 90); }
    static constexpr float kBombBlastRadius = 500.0f;
    static constexpr int kBombFlashTag = 1141;

    // ---- timed boosts (auto-skills), slots 0..3
    void addAutoSkill(int type);
    bool isHasAutoSkill(int type) const;
    void updateAutoSkillAI(float dt);
    void updateAutoSkillShow();
    const AutoSkill& getAutoSkill(int slot) const { return m_mapAutoSkill.at(slot); }

    // The first state of a battle from the mode, the selected level and the completed tutorials.
    static int chooseFirstGameState();
    // Gives a map child the depth |2147483647 - trunc(y)|: lower on the map draws in front.
    static void resetZOrder(engine::Node* map, engine::Node* node);

    void onEnterDialogHandler(engine::Ref* sender);
    void onExitDialogHandler(engine::Ref* sender);

    // Leaves the battle through the short loading screen; `target` picks the screen after it.
    void doSmtFromGameToUIAndReplace(int target);
    // The loading screen's steps run after the battle scene (and this stage) is gone, so
    // they keep no reference to the stage.
    static void doSmtFromGametoUI_updateCallBack(int step);
    static void doSmtFromGametoUI_completeCallBack();

    // A cry when enemies are on the stage, and the next one 3 to 7 seconds from now.
    void randomPlayCorpseYell(engine::Node* node);

    static StageScene* stageScene;
    static engine::Size winSize;
    static float m_FMapWidth;
    static float m_FMapHeight;

private:
    // Step c of the shooting step: its enemy (map tag 10000) until it is removed.
    void followTeachingEnemy(float dt);
    // Step g of the bomb tutorial: its eight enemies (map tags 1120..1127).
    void followBombTutorialEnemies(float dt);
    // Step h of the running routines: the map centres on the hero.
    void followHeroWithCamera();

    std::unique_ptr<StageHeroPorts> m_pHeroPorts;  // what the hero sees of this stage
    std::unique_ptr<StageEnemyWorld> m_pEnemyWorld;  // what the enemies see; outlives the managers
    std::unique_ptr<StagePropWorld> m_pPropWorld;    // what the drops see; outlives their manager
    Hero* m_pHero = nullptr;                  // retained
    HTMXTiledMap* m_pHTMXTiledMap = nullptr;  // retained
    HudLayer* m_pHud = nullptr;               // retained
    EnemyManager* m_pEnemyManager = nullptr;    // owned
    WeaponManager* m_pWeaponManager = nullptr;  // owned
    PropManager* m_pPropManager = nullptr;      // owned
    const StageEnemySource* m_pEnemySource = nullptr;  // not owned
    bool m_bIsZhengPing = false;
    // The bomb sequencer.
    bool m_bBombRunning = false;
    int m_nBombRingsDone = 0;
    float m_fBombTimer = 0;
    int m_nBombRingCount = 0;
    float m_fBombInterval = 0;
    ScreenShake* m_pScreenShake = nullptr;  // child, made at the first hit
    int m_nGameState = GAME_STATE_NONE;
    engine::Node* m_pCorpseYellNode = nullptr;  // child
    float m_fCorpseYellLeft = 0;                // seconds to the next cry
    std::map<int, AutoSkill> m_mapAutoSkill{{0, AutoSkill()}, {1, AutoSkill()}, {2, AutoSkill()}, {3, AutoSkill()}};
};
