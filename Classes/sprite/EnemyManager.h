// EnemyManager: everything hostile on a stage: the live enemies in creation order, one pool
// of reusable enemies per class, the wave driver and the path finder over the map. It spawns
// enemies by name (or runs the command a name stands for), advances them every frame, takes
// finished ones off the map, and decides when a cleared wave leads to the next wave, the next
// endless file or the victory. Bullets see its enemies through BulletTargets, the nearest-
// enemy arrow through StageEnemySource. The stage owns it and reaches it only through
// EnemyWorld, so it is tested without a stage on screen; nothing of it is static.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "sprite/BulletTarget.h"
#include "sprite/EnemyKinds.h"
#include "sprite/StageEnemySource.h"

namespace engine {
class Node;
} // namespace engine

class Enemy;
class EnemyBarLayer;
class EnemyPool;
class EnemyWaveManager;
class EnemyWorld;
class HTMXTiledMap;
class NextWaveFileLoader;
class RayAlgorithm;
class TempOutDoor;
class Turret;

class EnemyManager : public BulletTargets, public StageEnemySource {
public:
    // Drawing order of things standing on the map.
    static int depthForY(float y);
    static constexpr float kFreezeOverlayFade = 0.5f;
    static constexpr int kNextFileLoaderTag = 1134;
    static constexpr int kRocketBulletKind = 24;
    // Above every depth depthForY gives, so the enemies' bars show over the crowd.
    static constexpr int kBarLayerDepth = 2147483647;

    // The map is retained; the world is not owned and must outlive the manager.
    EnemyManager(HTMXTiledMap* map, EnemyWorld* world);
    ~EnemyManager() override;

    // The path finder, the 16 pools and the wave driver, with the wave file of the selected
    // story level or of the endless counters.
    void initEnemys();
    // The same with a given wave file (false when it cannot be read; the stage then has no
    // waves and is never cleared by them).
    bool initEnemysWithFile(const char* waveFile);
    static std::string waveFileName(int first, int second);
    // The turrets ("paota_point") and spawn doors ("mondoor") of the map; story mode only.
    void initStructures();

    void update(float dt);

    // ---- spawning
    // Spawns the enemy `name` waiting `delay` frames at spawn point `spawnIndex` (1-based)
    // or at `at` when it is not (0, 0); or runs the command the name stands for. The enemy,
    // or null for a command, an unknown table entry or a spawn point the map lacks.
    Enemy* createAEnemy(const char* door, float delay, const char* name, int spawnIndex, const engine::Vec2& at);
    // A second splitting boss hatched at `at` with the egg count, splitting at once.
    Enemy* createAEnemy_SPTeacherChild(float delay, const char* name, const engine::Vec2& at, int eggCount);
    void addAEnemyToPool(int enemyClass);
    void addAEnemyToPool(Enemy* enemy);
    void remvoeAEnemy(Enemy* enemy);
    EnemyPool* poolOf(int enemyClass) const;
    int pooledCount(int enemyClass) const;
    // True when the enemy table has an entry of that name.
    static bool isKnownEnemyName(const char* name);

    // ---- the tutorials' enemies: revived as `name` at `at`, tagged, added to the map and
    // the list, aimed at the hero; taken from the class's pool or made new.
    Enemy* createTutorialEnemy(const char* name, const engine::Vec2& at, int tag);
    // Advances the tagged enemy on the map (the tutorial steps); true when it was removed
    // this frame. A missing tag does nothing.
    bool updateTaggedEnemy(int tag, float dt);

    // ---- queries and area effects
    bool getNearestEnemyOfPoint(const engine::Vec2& point, engine::Vec2& out, float limit, bool& isStructure) override;
    void hurtEnemy_from_rpg(const engine::Vec2& point, float radius) override;
    void hurtEnemy_from_fullScreenBomb(const engine::Vec2& point, float radius);
    bool isEnemyStillInStage(int enemyClass) const;
    // Drop decisions: true with the number to drop.
    bool createCoins(const Enemy* enemy, int& count) const;
    bool createSunshine(const Enemy* enemy, int& count) const;

    // ---- freeze
    void initPauseEnemy();
    void pauseAllEnemy();
    void resumeAllEnemy();

    // ---- endless mode's next wave file (five steps on five frames)
    void initNextPlistEnemy();
    void nextFileStep(int step);
    void nextFileDone();
    // Advances the endless file counters: second + 1, past 7 back to 0 with first + 1, and
    // past 5 back to 3.
    static void advanceEndlessFile(int& first, int& second);

    // ---- BulletTargets and StageEnemySource
    const std::vector<BulletTarget*>& bulletEnemies() const override { return m_vBulletEnemies; }
    const std::vector<BulletTarget*>& bulletTurrets() const override { return m_vBulletTurrets; }
    const std::vector<BulletTarget*>& bulletDoors() const override { return m_vBulletDoors; }
    int stageEnemyCount() const override { return static_cast<int>(m_pEnemys.size()); }
    engine::Vec2 stageEnemyPosition(int index) const override;
    int stageEnemyActionState(int index) const override;

    // ---- fields
    const std::vector<Enemy*>& getm_pEnemys() const { return m_pEnemys; }
    EnemyWaveManager* getm_pEnemyWaveManager() const { return m_pEnemyWaveManager; }
    const std::map<std::string, Turret*>& getm_pPTEnemys() const { return m_pPTEnemys; }
    const std::map<std::string, TempOutDoor*>& getm_pTempOutDoors() const { return m_pTempOutDoors; }
    RayAlgorithm* getm_pRayAlgorithm() const { return m_pRayAlgorithm; }
    float getm_nGamePauseTime() const { return m_nGamePauseTime; }
    void setm_nGamePauseTime(float seconds) { m_nGamePauseTime = seconds; }
    HTMXTiledMap* getMap() const { return map_; }
    EnemyWorld* getWorld() const { return world_; }
    // Anger an enemy of this stage gives on death (the level table's "angerofenemy").
    float angerPerEnemy() const { return angerPerEnemy_; }
    void generateEnemy(const char*, int) {}

private:
    void makePools();
    void releaseWavesAndPools();
    void appendEnemy(Enemy* enemy);
    // An enemy of the class from its pool (or new), reborn as `name` at `at`, on the map and
    // in the list.
    Enemy* reviveAt(int enemyClass, float delay, const char* name, const engine::Vec2& at);
    bool isAnyDoorSending() const;
    void checkWaveEnd();
    void runCommand(const char* name, float delay);

    HTMXTiledMap* map_;  // retained
    EnemyWorld* world_;
    RayAlgorithm* m_pRayAlgorithm = nullptr;  // owned
    EnemyBarLayer* barLayer_ = nullptr;       // retained; a child of the map
    std::vector<Enemy*> m_pEnemys;              // a reference each
    std::vector<BulletTarget*> m_vBulletEnemies;  // the same, as bullets see them
    std::vector<BulletTarget*> m_vBulletTurrets;
    std::vector<BulletTarget*> m_vBulletDoors;
    std::map<std::string, Turret*> m_pPTEnemys;          // a reference each; by name
    std::map<std::string, TempOutDoor*> m_pTempOutDoors;  // a reference each; by name
    EnemyWaveManager* m_pEnemyWaveManager = nullptr;  // a reference
    float m_nGamePauseTime = 0;
    EnemyPool* pools_[kEnemyClassCount] = {};  // a reference each
    float angerPerEnemy_ = 0;
    NextWaveFileLoader* nextFileLoader_ = nullptr;  // a reference while loading
    bool stageClearedReported_ = false;
};
