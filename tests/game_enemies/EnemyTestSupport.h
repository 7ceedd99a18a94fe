// Shared set-up of the enemy tests: the built and committed assets with the battle atlases, a
// fixed clock and seed, the arena map in a running scene, a stage double answering EnemyWorld,
// and a small enemy animation written for every class at set-up (so the tests do not depend
// on the enemy art): walk and hurt clips, an attack whose middle frame is the key frame with
// a red box reaching 50 points to each side, death and disappearance.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "ArenaTest.h"
#include "GameSingletons.h"
#include "TempFolder.h"
#include "data/GameWorld.h"
#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "extension/animation/MigAnimationCache.h"
#include "extension/animation/MigAnimationFormat.h"
#include "map/HTMXTiledMap.h"
#include "sprite/Enemy.h"
#include "sprite/EnemyHurtFSPool.h"
#include "sprite/EnemyKinds.h"
#include "sprite/EnemyManager.h"
#include "sprite/EnemyPool.h"
#include "sprite/EnemyPorts.h"
#include "sprite/EnemyWaveManager.h"

namespace enemytest {

constexpr float kFrame = 1.0f / 60.0f;

struct FakeStage : EnemyWorld {
    engine::Vec2 hero{900.0f, 400.0f};
    engine::Vec2 bodyShift;  // moves the body box away from the hero's point
    int state = GAME_STATE_RUNNING;
    bool autoSkills[9] = {};
    GunType gun = GUN_SHOUQIANG_1;
    engine::Node* overlay = nullptr;
    engine::Node* hud = nullptr;
    float damageTaken = 0;
    int strikes = 0;
    float anger = 0;
    int coins = 0;
    int diamonds = 0;
    int supplyBoxes = 0;
    std::vector<int> tasks;
    std::vector<int> dialogs;
    int cleared = 0;
    int waveCounterChanges = 0;
    int wavesAnnounced = 0;
    std::vector<int> states;
    struct Shot {
        engine::Vec2 muzzle;
        float damage, radians, speed;
    };
    std::vector<Shot> shots;

    engine::Vec2 heroPosition() const override { return hero; }
    // A 30 x 50 body standing on the hero's point.
    engine::Rect heroBodyGreenRect() const override
    {
        return engine::Rect(hero.x + bodyShift.x - 15, hero.y + bodyShift.y, 30, 50);
    }
    void hurtHero(float damage) override
    {
        if (state != GAME_STATE_RUNNING) return;
        damageTaken += damage;
        ++strikes;
    }
    void addHeroAnger(float amount) override { anger += amount; }
    int gameState() const override { return state; }
    bool isHasAutoSkill(int kind) const override { return kind >= 0 && kind < 9 && autoSkills[kind]; }
    GunType currentGunType() const override { return gun; }
    engine::Node* overlayLayer() override { return overlay; }
    void fireTurretShot(const engine::Vec2& muzzle, float damage, float radians, float speed) override
    {
        shots.push_back({muzzle, damage, radians, speed});
    }
    void createCoins(const engine::Vec2&, const engine::Vec2&) override { ++coins; }
    void createSunShine(const engine::Vec2&, const engine::Vec2&) override { ++diamonds; }
    void dropSupplyBox(const engine::Vec2&, int, int) override { ++supplyBoxes; }
    void reportTask(int kind) override { tasks.push_back(kind); }
    void showTextDialog(int id) override { dialogs.push_back(id); }
    void stageCleared() override { ++cleared; }
    void waveCounterChanged() override { ++waveCounterChanges; }
    void nextWaveComing() override { ++wavesAnnounced; }
    void setGameState(int s) override
    {
        state = s;
        states.push_back(s);
    }
    engine::Node* hudLayer() override { return hud; }
};

// The test animation of every enemy class, written into `folder`/anim/.
inline void writeEnemyAnimations(const std::string& folder)
{
    namespace fs = std::filesystem;
    const std::string anim = folder + "/anim";
    fs::create_directories(anim);
    const std::string atlas = std::string(TEST_FIXTURES_DIR) + "/game_animation/anim/test_atlas";
    fs::copy_file(atlas + ".png", anim + "/test_atlas.png", fs::copy_options::overwrite_existing);

    auto frame = [](int flag, bool strikes) {
        migformat::FrameRecord f;
        f.flag = flag;
        f.modules.push_back({"m10x10.png", -5, -10, 0, 0});
        f.green = {-10, -40, 20, 40};
        if (strikes) f.red = {-50, -40, 100, 40};
        return f;
    };
    auto clip = [&](const char* name, std::vector<migformat::FrameRecord> frames) {
        migformat::ClipRecord c;
        c.name = name;
        c.frames = std::move(frames);
        return c;
    };
    migformat::AnimationRecord record;
    record.header = migformat::kDatHeader;
    record.name = "test_enemy";
    for (const char* dir : {"up", "down"}) {
        const std::string d = dir;
        record.clips.push_back(clip(("walk_" + d).c_str(), {frame(0, false), frame(0, false)}));
        record.clips.push_back(clip(("attack_" + d).c_str(), {frame(0, false), frame(1, true), frame(0, false)}));
        record.clips.push_back(clip(("hurt_" + d).c_str(), {frame(0, false), frame(0, false)}));
        record.clips.push_back(clip(("die_" + d).c_str(), {frame(0, false), frame(0, false)}));
    }
    record.clips.push_back(clip("die", {frame(0, false), frame(0, false)}));
    record.clips.push_back(clip("diappear", {frame(0, false)}));
    // The bosses' phases: strikes carry the key frame, the rest plays twice as long.
    for (const char* name : {"attack_up_01", "attack_down_01", "attack_up_02", "attack_down_02", "max_attack_up_01",
                             "max_attack_down_01", "max_attack_up_02", "max_attack_down_02"})
        record.clips.push_back(clip(name, {frame(0, false), frame(1, true), frame(0, false)}));
    for (const char* name : {"max_up", "max_down", "max_walk_up", "max_walk_down", "maxback_up", "maxback_down",
                             "bianshen_1", "bianshen_2", "paxia_up", "paxia_down", "baochi_up", "baochi_down",
                             "qilai_up", "qilai_down", "fenlie"})
        record.clips.push_back(clip(name, {frame(0, false), frame(0, false), frame(0, false), frame(0, false)}));
    record.clips.push_back(clip("men", {frame(0, true), frame(0, true)}));  // the summoner's reach

    // The turret: rises, stands, fires on its attack's key frame (muzzle at the red box's
    // top-left corner), is hurt, dies and disappears.
    migformat::AnimationRecord turret;
    turret.header = migformat::kDatHeader;
    turret.name = "test_turret";
    for (const char* name : {"init", "stand", "show", "hurt", "die", "diappear"})
        turret.clips.push_back(clip(name, {frame(0, false), frame(0, false)}));
    turret.clips.push_back(clip("attack", {frame(0, false), frame(1, true), frame(0, false)}));

    auto write = [&](const std::string& file, const std::string& atlasFile, migformat::AnimationRecord& a) {
        FILE* out = std::fopen((anim + "/" + file).c_str(), "wb");
        ASSERT_NE(out, nullptr);
        migformat::DatWriter writer(out);
        migformat::transferAnimation(writer, a);
        std::fclose(out);
        fs::copy_file(atlas + ".plist", anim + "/" + atlasFile, fs::copy_options::overwrite_existing);
    };
    for (int c = 0; c < kEnemyClassCount; ++c) write(EnemyKinds::kind(c).animFile, EnemyKinds::kind(c).atlasFile, record);
    write("mondoor.dat", "mondoor.plist", record);  // the door uses walk, attack and die
    write("lianye.dat", "lianye.plist", turret);
}

class EnemyTest : public testsupport::ArenaTest {
protected:
    void SetUp() override
    {
        useArenaFiles("enemies", writeEnemyAnimations, TEST_FIXTURES_DIR "/game_enemies", 7);
        GameWorld* world = GameWorld::shared();
        world->setGamingMode(0);
        world->m_nCurDifficulty = 0;
        world->m_nCurBigLevel = 0;
        world->m_nCurSmallLevel = 0;
        // No critical hits or stuns unless a test asks for them.
        world->m_aSkillGrade[5] = 0;
        world->m_aSkillGrade[8] = 0;

        runArenaMap("arena.tmx");
        stage_.overlay = scene_;
        manager_ = new EnemyManager(map_, &stage_);
    }

    void TearDown() override
    {
        delete manager_;
        manager_ = nullptr;
        releaseArenaScene();
        EnemyHurtFSPool::purgeData();
        forgetArenaFiles();
    }

    // One battle frame: the manager's step, then the engine's (animations, actions).
    void frame()
    {
        manager_->update(kFrame);
        engine::Director::getInstance()->mainLoop(kFrame);
        engine::Clock::advance(kFrame);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) frame();
    }

    // An enemy of the table entry `name` standing at `at`, in play at once.
    Enemy* spawn(const char* name, const engine::Vec2& at)
    {
        Enemy* e = manager_->createAEnemy(nullptr, 0, name, 0, at);
        EXPECT_NE(e, nullptr) << name;
        return e;
    }

    // Puts the map of story level big-small (1-based) on the scene with a new manager.
    bool useStoryMap(int big, int small)
    {
        HTMXTiledMap* map = HTMXTiledMap::create("map/level" + std::to_string(big) + std::to_string(small) + ".tmx");
        if (!map) return false;
        delete manager_;
        scene_->removeChild(map_);
        engine::safeRelease(map_);
        map_ = map;
        map_->retain();
        scene_->addChild(map_);
        manager_ = new EnemyManager(map_, &stage_);
        stage_.hero = map_->getm_pHeroPos();
        return true;
    }

    // Takes an enemy in play down to `hp` and hits it once with the pistol.
    static void finish(Enemy* e)
    {
        e->setm_nHP(1);
        e->changeToHurt(20);
    }

    EnemyManager* manager_ = nullptr;
    FakeStage stage_;
};

} // namespace enemytest
