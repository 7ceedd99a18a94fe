/*
 * Runs the enemies of a stage from spawning to removal. A name given to createAEnemy() either
 * revives a pooled enemy or runs a stage command. Live enemies stand in two lists that match index
 * for index; update() walks them, takes out the finished ones and lets checkWaveEnd() start the
 * next wave, load endless mode's next file or report the stage cleared. The freeze timer set by
 * initPauseEnemy() holds all of this back while it runs. An init call has to come first, because
 * it creates the wave manager.
 */
#include "sprite/EnemyManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "data/GameWorld.h"
#include "data/PlayerData.h"
#include "data/PlistDataManager.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/String.h"
#include "engine/Sprite.h"
#include "map/HTMXTiledMap.h"
#include "map/RayAlgorithm.h"
#include "sprite/Enemy.h"
#include "sprite/EnemyBarLayer.h"
#include "sprite/EnemyPool.h"
#include "sprite/EnemyPorts.h"
#include "engine/TMXObjectGroup.h"
#include "engine/TMXTiledMap.h"
#include "sprite/EnemyWaveManager.h"
#include "sprite/TempOutDoor.h"
#include "sprite/Turret.h"

// The prompt of endless mode's next wave file; it runs the manager's five loading steps on
// five successive frames, then hands back.
class NextWaveFileLoader : public engine::Node {
public:
    static NextWaveFileLoader* create(EnemyManager* manager)
    {
        auto* loader = new NextWaveFileLoader(manager);
        loader->init();
        // The manager and the parent node take references of their own, so the creating one is
        // given up here.
        loader->autorelease();
        return loader;
    }
    bool init() override
    {
        if (!engine::Node::init()) return false;
        engine::Sprite* prompt = engine::Sprite::createWithSpriteFrameName("tishikuang04.png");
        prompt->setPosition(engine::Vec2(400, 240));
        addChild(prompt);
        scheduleUpdate();
        return true;
    }
    void update(float) override
    {
        // After step 5, or once the manager has let go, a frame that still reaches this node does
        // nothing.
        if (step_ >= 5 || !manager_) return;
        manager_->nextFileStep(++step_);
        // nextFileDone() calls forget() on this very node, so manager_ is null afterwards and must
        // not be used below this line.
        if (step_ == 5) manager_->nextFileDone();
    }
    // Called when loading ends and when the manager is destroyed, so a loader that lives a little
    // longer cannot call into it.
    void forget() { manager_ = nullptr; }

private:
    explicit NextWaveFileLoader(EnemyManager* manager) : manager_(manager) {}
    EnemyManager* manager_;
    int step_ = 0;
};

namespace {

constexpr int kEnemiesReserve = 256;

bool contains(const char* text, const char* part) { return std::strstr(text, part) != nullptr; }

} // namespace

// Gives a smaller y a higher depth, so whoever stands lower on the map is drawn in front: y 100
// gives 2147483547 and y 200 gives 2147483447. The subtraction is done unsigned because a negative
// y would overflow a signed int.
int EnemyManager::depthForY(float y)
{
    const int32_t depth = static_cast<int32_t>(2147483647u - static_cast<uint32_t>(static_cast<int32_t>(y)));
    return depth < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(depth)) : depth;
}

// Takes a reference to the map and hangs the bar layer on it. Without a map there is no bar layer
// and no ray helper, which is why later code tests for them.
EnemyManager::EnemyManager(HTMXTiledMap* map, EnemyWorld* world) : map_(map), world_(world)
{
    m_pEnemys.reserve(kEnemiesReserve);
    m_vBulletEnemies.reserve(kEnemiesReserve);
    if (map_) {
        map_->retain();  // its enemies, turrets and doors stand on it until they are gone
        m_pRayAlgorithm = new RayAlgorithm(map_);
        // The bar layer is held twice, by this reference and by the map as its parent; the
        // destructor undoes both.
        engine::retainAssign(barLayer_, EnemyBarLayer::create());
        barLayer_->reserve(kEnemiesReserve);
        map_->addChild(barLayer_, kBarLayerDepth);
    }
}

// Takes things down in the reverse of their dependence: the loader is cut off first, then enemies
// and structures leave the map, then the pools go, and the map is released last because the others
// stood on it.
EnemyManager::~EnemyManager()
{
    if (nextFileLoader_) {
        nextFileLoader_->forget();
        nextFileLoader_->removeFromParentAndCleanup(true);
        engine::safeRelease(nextFileLoader_);
    }
    while (!m_pEnemys.empty()) remvoeAEnemy(m_pEnemys.back());
    for (auto& entry : m_pTempOutDoors) {
        entry.second->removeFromParentAndCleanup(true);
        entry.second->release();
    }
    for (auto& entry : m_pPTEnemys) {
        entry.second->removeFromParentAndCleanup(true);
        entry.second->release();
    }
    engine::safeRelease(m_pEnemyWaveManager);
    if (barLayer_) barLayer_->removeFromParentAndCleanup(true);
    engine::safeRelease(barLayer_);
    for (EnemyPool*& pool : pools_) engine::safeRelease(pool);
    delete m_pRayAlgorithm;
    engine::safeRelease(map_);
}

// Joins the two numbers without a separator: 1 and 3 give "out/out13.plist". Callers pass the
// stored indices plus one, since those count from zero.
std::string EnemyManager::waveFileName(int first, int second)
{
    char file[48];
    std::snprintf(file, sizeof file, "out/out%d%d.plist", first, second);
    return file;
}

// Endless mode reads its own pair of indices and gets no turrets or doors; a normal stage uses the
// current level and places its structures after the wave file is read.
void EnemyManager::initEnemys()
{
    GameWorld* world = GameWorld::shared();
    const bool endless = world->m_nGamingMode == 1;
    const std::string file = endless ? waveFileName(world->m_nInfiniteBigIndex + 1, world->m_nInfiniteSmallIndex + 1)
                                     : waveFileName(world->m_nCurBigLevel + 1, world->m_nCurSmallLevel + 1);
    initEnemysWithFile(file.c_str());
    if (!endless) initStructures();
}

// Builds turrets and doors from two object groups of the tile map, keyed by the object's name so
// that runCommand() can find them later. A missing tile map or group simply yields none.
void EnemyManager::initStructures()
{
    engine::TMXTiledMap* tiles = map_ ? map_->getm_pTileMap() : nullptr;
    if (!tiles) return;
    auto eachObject = [tiles](const char* group, auto make) {
        engine::TMXObjectGroup* objects = tiles->objectGroupNamed(group);
        if (!objects || !objects->getObjects()) return;
        for (engine::Ref* item : *objects->getObjects())
            if (auto* object = dynamic_cast<engine::Dictionary*>(item)) make(object);
    };
    auto place = [this](Enemy* structure, engine::Dictionary* object, int depth) {
        structure->setPosition(engine::Vec2(object->valueForKey("x")->floatValue(), object->valueForKey("y")->floatValue()));
        map_->addChild(structure, depth);
        // This reference belongs to the name table that the caller fills next; the destructor
        // releases it there.
        structure->retain();
    };
    eachObject("paota_point", [&](engine::Dictionary* object) {
        const std::string name = object->valueForKey("name")->getString();
        Turret* turret = Turret::create(object->valueForKey("plist")->getCString(), this);
        // A second object with a name already taken is dropped before it is placed, so the first
        // one stays in the table.
        if (!turret || m_pPTEnemys.count(name)) return;
        // 2147473647 is 2147483647 less 10000, the same lowering that update() applies to turrets,
        // so the drawing order does not jump on the first frame.
        place(turret, object, 2147473647 - static_cast<int>(object->valueForKey("y")->floatValue()));
        m_pPTEnemys[name] = turret;
    });
    eachObject("mondoor", [&](engine::Dictionary* object) {
        const std::string name = object->valueForKey("name")->getString();
        TempOutDoor* door = TempOutDoor::create(object, this);
        if (!door || m_pTempOutDoors.count(name)) return;
        place(door, object, depthForY(object->valueForKey("y")->floatValue()));
        m_pTempOutDoors[name] = door;
    });
    // The flat lists are rebuilt from the name tables and take no references, so they stay valid
    // only as long as the tables hold the structures.
    m_vBulletTurrets.clear();
    m_vBulletDoors.clear();
    for (auto& entry : m_pPTEnemys) m_vBulletTurrets.push_back(entry.second);
    for (auto& entry : m_pTempOutDoors) m_vBulletDoors.push_back(entry.second);
}

bool EnemyManager::initEnemysWithFile(const char* waveFile)
{
    GameWorld* world = GameWorld::shared();
    makePools();

    char key[32];
    // Level indices 0 and 2 give "lev_1_1_3". If the table or the entry is missing, angerPerEnemy_
    // keeps the value it had.
    std::snprintf(key, sizeof key, "lev_%d_%d_%d", 1, world->m_nCurBigLevel + 1, world->m_nCurSmallLevel + 1);
    if (engine::Dictionary* table = PlistDataManager::shared()->loadPlist("plist/levelInfo.plist"))
        if (auto* level = dynamic_cast<engine::Dictionary*>(table->objectForKey(key)))
            angerPerEnemy_ = level->valueForKey("angerofenemy")->floatValue();

    engine::retainAssign(m_pEnemyWaveManager, EnemyWaveManager::create(this));
    return m_pEnemyWaveManager->initFile(waveFile);
}

// Fills only the empty slots, so it can be called before any use of the pools without losing what
// they hold.
void EnemyManager::makePools()
{
    for (EnemyPool*& pool : pools_)
        if (!pool) engine::retainAssign(pool, EnemyPool::create());
}

// Null for a class outside the table, which includes the -1 that classOfName() returns; callers
// have to test it.
EnemyPool* EnemyManager::poolOf(int enemyClass) const
{
    return enemyClass >= 0 && enemyClass < kEnemyClassCount ? pools_[enemyClass] : nullptr;
}

int EnemyManager::pooledCount(int enemyClass) const
{
    EnemyPool* pool = poolOf(enemyClass);
    return pool ? pool->size() : 0;
}

// A name counts as known only if its entry in the enemy table is itself a dictionary.
bool EnemyManager::isKnownEnemyName(const char* name)
{
    GameWorld* world = GameWorld::shared();
    return name && world->m_pEnemyInfoDict && dynamic_cast<engine::Dictionary*>(world->m_pEnemyInfoDict->objectForKey(name));
}

// ---------------------------------------------------------------- pools and spawning

void EnemyManager::addAEnemyToPool(int enemyClass)
{
    if (enemyClass < 0 || enemyClass >= kEnemyClassCount) return;
    // Class 13 brings 20 enemies of class 14 along, and class 15 is stocked eight at a time. The
    // stock is no upper limit, as reviveAt() creates another enemy when a pool has none free.
    if (enemyClass == ENEMY_CLASS_BOSS_TEACHER) {
        addAEnemyToPool(Enemy::create(enemyClass));
        for (int i = 0; i < 20; ++i) addAEnemyToPool(Enemy::create(ENEMY_CLASS_SPIDER));
    } else if (enemyClass == ENEMY_CLASS_BOSS_SPLITTER) {
        for (int i = 0; i < 8; ++i) addAEnemyToPool(Enemy::create(enemyClass));
    } else {
        addAEnemyToPool(Enemy::create(enemyClass));
    }
}

// Ignores null, so the result of a failed create can be passed straight in. The enemy's own class
// number picks the pool.
void EnemyManager::addAEnemyToPool(Enemy* enemy)
{
    if (!enemy) return;
    makePools();
    enemy->setManager(this);
    if (EnemyPool* pool = poolOf(enemy->getm_nClass_Id())) pool->putAEnemy(enemy);
}

// Adds to both lists in one go, because remvoeAEnemy() uses an index found in one to erase from
// the other. Only one reference is taken for the pair.
void EnemyManager::appendEnemy(Enemy* enemy)
{
    enemy->retain();
    m_pEnemys.push_back(enemy);
    m_vBulletEnemies.push_back(enemy);
}

// Returns null for a command as well as for a failed spawn, so null alone does not tell the caller
// that something went wrong.
Enemy* EnemyManager::createAEnemy(const char* door, float delay, const char* name, int spawnIndex, const engine::Vec2& at)
{
    if (!name) return nullptr;
    const int enemyClass = EnemyKinds::classOfName(name);
    if (enemyClass < 0) {
        runCommand(name, delay);
        return nullptr;
    }
    // Unknown names and missing spawn points are reported once when the wave file is read.
    if (!isKnownEnemyName(name)) return nullptr;
    engine::Vec2 position = at;
    // The point (0, 0) means "no position given". Spawn indices then count from 1, so index 1
    // takes the first entry of the map and 0 is refused.
    if (at.x == 0 && at.y == 0) {
        if (!map_ || spawnIndex < 1 || spawnIndex > static_cast<int>(map_->entries().size())) return nullptr;
        position = map_->entries()[static_cast<size_t>(spawnIndex - 1)];
    }

    Enemy* enemy = reviveAt(enemyClass, delay, name, position);
    if (!enemy) return nullptr;
    enemy->setFromTempDoor(door);
    enemy->setm_nEggCount(0);  // a pooled splitter starts its line afresh
    return enemy;
}

// The shared path of every spawn: take or create, place, rebirth, add to the map and bar layer,
// then list it. enemyClass indexes the pools unchecked, so the caller must pass one from 0 to 15.
Enemy* EnemyManager::reviveAt(int enemyClass, float delay, const char* name, const engine::Vec2& at)
{
    makePools();
    Enemy* enemy = pools_[enemyClass]->getAEnemy();
    if (!enemy) {
        enemy = Enemy::create(enemyClass);
        if (!enemy) return nullptr;
        // The new enemy joins the pool before it is used, so the pool holds a reference to it for
        // later lives, and it gets its manager here.
        addAEnemyToPool(enemy);
    }
    // Placed before the rebirth, so an enemy that shows at once aims from where it stands.
    enemy->setPosition(at);
    enemy->rebirth(delay, name);
    if (map_) map_->addChild(enemy, depthForY(at.y));
    if (barLayer_) barLayer_->follow(enemy);
    appendEnemy(enemy);
    return enemy;
}

// Spawns a class 15 enemy that acts at once: it is shown, resumed, sent to find the hero and put
// into its B_Teacher_FenLie action. The egg count is set after the rebirth because the enemy may
// come from the pool with an old one.
Enemy* EnemyManager::createAEnemy_SPTeacherChild(float delay, const char* name, const engine::Vec2& at, int eggCount)
{
    Enemy* enemy = reviveAt(ENEMY_CLASS_BOSS_SPLITTER, delay, name, at);
    if (!enemy) return nullptr;
    enemy->setm_nEggCount(eggCount);
    enemy->setVisible(true);
    Enemy::resumeAEnemy(enemy);
    enemy->findHero(false);
    enemy->changeAction(B_Teacher_FenLie, enemy->getm_eDirection(), true);
    return enemy;
}

// Handles spawn names that name no enemy class. The order of the tests matters, as a name holding
// two of the markers is taken by the first.
void EnemyManager::runCommand(const char* name, float delay)
{
    const bool endless = GameWorld::shared()->m_nGamingMode == 1;
    // Endless mode places no structures, and here it skips the dialogs too.
    if (contains(name, "drop") || endless) return;
    if (contains(name, "pt_")) {
        // The whole name is the key, so the wave file and the map object must spell it alike; an
        // unknown name is ignored.
        auto it = m_pPTEnemys.find(name);
        if (it != m_pPTEnemys.end()) it->second->activeThisTurret(delay);
    } else if (contains(name, "td_")) {
        auto it = m_pTempOutDoors.find(name);
        if (it != m_pTempOutDoors.end()) it->second->activeThis(delay);
    } else if (const char* dialog = std::strstr(name, "showdialog_")) {
        // The number follows the marker directly: "showdialog_12" asks for dialog 12.
        if (world_) world_->showTextDialog(std::atoi(dialog + std::strlen("showdialog_")));
    }
}

// Takes an enemy out of both lists, off the map, and drops the reference of appendEnemy(). An
// enemy that is not listed is left alone, so a second call does no harm.
void EnemyManager::remvoeAEnemy(Enemy* enemy)
{
    auto it = std::find(m_pEnemys.begin(), m_pEnemys.end(), enemy);
    if (it == m_pEnemys.end()) return;
    // Must come before the erase from m_pEnemys, which would make the iterator used for the index
    // invalid.
    m_vBulletEnemies.erase(m_vBulletEnemies.begin() + (it - m_pEnemys.begin()));
    m_pEnemys.erase(it);
    // Detached without clean-up: its actions stay for its next life; the pool keeps it.
    enemy->removeFromParentAndCleanup(false);
    enemy->release();
}

// Skips the checks of createAEnemy(): the position is used as given, even (0, 0), and a name
// without a class gives null instead of running a command.
Enemy* EnemyManager::createTutorialEnemy(const char* name, const engine::Vec2& at, int tag)
{
    const int enemyClass = EnemyKinds::classOfName(name);
    Enemy* enemy = enemyClass < 0 ? nullptr : reviveAt(enemyClass, 0, name, at);
    if (enemy) enemy->setTag(tag);
    return enemy;
}

// Steps a single enemy found by its tag. True comes only on the frame that removes it; false means
// either that it is still there or that no such enemy exists.
bool EnemyManager::updateTaggedEnemy(int tag, float dt)
{
    auto* enemy = map_ ? dynamic_cast<Enemy*>(map_->getChildByTag(tag)) : nullptr;
    if (!enemy) return false;
    enemy->update(dt);
    map_->reorderChild(enemy, depthForY(enemy->getPositionY()));
    if (!enemy->getm_bRemove()) return false;
    // Cleared because the enemy goes on living in its pool and could return to the map with the
    // old tag.
    enemy->setTag(-1);
    remvoeAEnemy(enemy);
    return true;
}

// ---------------------------------------------------------------- the frame

void EnemyManager::update(float dt)
{
    // During a freeze neither waves, enemies, turrets nor doors are stepped, and the frame that
    // ends it still returns early, so normal updates start on the next one.
    if (m_nGamePauseTime > 0) {
        m_nGamePauseTime -= dt;
        for (Enemy* enemy : m_pEnemys) {
            if (enemy->isRunning()) Enemy::pauseAEnemy(enemy);
            // A dying enemy is resumed even now, so its death can play on; its removal waits for
            // the walk below.
            if (enemy->getm_eCurActionState() == ENEMY_DIE) Enemy::resumeAEnemy(enemy);
        }
        if (m_nGamePauseTime <= 0) resumeAllEnemy();
        return;
    }

    // The wave manager can be absent for some frames while endless mode loads its next file.
    if (m_pEnemyWaveManager) m_pEnemyWaveManager->update(dt);

    // Enemies spawned during the walk (summons) start next frame.
    size_t end = m_pEnemys.size();
    // An index is used because a spawn may grow the list and move its storage. On removal the next
    // enemy slides into slot i, so i stays and end shrinks by one.
    for (size_t i = 0; i < end;) {
        Enemy* enemy = m_pEnemys[i];
        enemy->update(dt);
        if (map_ && enemy->getParent() == map_) map_->reorderChild(enemy, depthForY(enemy->getPositionY()));
        if (enemy->getm_bRemove()) {
            // Counted down whatever the door does now, so its count stays true.
            if (enemy->getm_bFromTempDoor()) {
                auto door = m_pTempOutDoors.find(enemy->getm_pTempDoorName());
                if (door != m_pTempOutDoors.end()) door->second->enemyRemoved();
            }
            remvoeAEnemy(enemy);
            --end;
        } else {
            ++i;
        }
    }

    // Checked after the walk, so the wave can end on the same frame in which its last enemy is
    // removed.
    checkWaveEnd();

    for (auto& entry : m_pPTEnemys) {
        Turret* turret = entry.second;
        turret->update(dt);
        // A turret's base state never leaves 20, so it is always drawn 10000 lower.
        int depth = std::abs(2147483647 - static_cast<int>(turret->getPositionY()));
        const int base = turret->getm_eCurActionState();
        if (base == 0 || base == 7 || base == 20) depth -= 10000;
        if (turret->getParent() == map_) map_->reorderChild(turret, depth);
    }
    for (auto& entry : m_pTempOutDoors) entry.second->update(dt);
}

// While a door is still sending, an empty enemy list does not mean that the wave is over.
bool EnemyManager::isAnyDoorSending() const
{
    for (const auto& entry : m_pTempOutDoors)
        if (entry.second->getm_nActionState() == TempOutDoor::SENDING) return true;
    return false;
}

// Decides what follows once the stage is empty and the wave manager waits. The early returns also
// keep it from acting again while a file is loading or after the stage was reported.
void EnemyManager::checkWaveEnd()
{
    if (isAnyDoorSending() || nextFileLoader_ || stageClearedReported_) return;
    if (!m_pEnemys.empty() || !m_pEnemyWaveManager || !m_pEnemyWaveManager->getm_bWaitForNextWave()) return;
    const bool endless = GameWorld::shared()->m_nGamingMode == 1;
    // Equal numbers mean that the file's last wave is done. With three waves, 3 against 3 ends the
    // file, while 2 against 3 goes on to the next wave below.
    if (m_pEnemyWaveManager->getm_nCurWave() == m_pEnemyWaveManager->getm_nWaveNum()) {
        if (endless) {
            PlayerData* player = PlayerData::shared();
            player->setInfiniteWave(player->getInfiniteWave() + 1);
            if (world_) world_->waveCounterChanged();
            initNextPlistEnemy();
        } else {
            // Reported once: the stage leaves the running state, but nothing here relies on it.
            stageClearedReported_ = true;
            if (world_) world_->stageCleared();
        }
        return;
    }
    PlayerData* player = PlayerData::shared();
    player->setInfiniteWave(player->getInfiniteWave() + 1);
    if (world_) world_->waveCounterChanged();
    // The counter is raised and shown first, then the new wave's data is prepared, and only then
    // is the world told that a wave is coming.
    m_pEnemyWaveManager->initWaveData();
    if (world_) world_->nextWaveComing();
}

// ---------------------------------------------------------------- queries and area effects

engine::Vec2 EnemyManager::stageEnemyPosition(int index) const
{
    // An index out of range gives the zero vector, which looks the same as an enemy standing at
    // the origin, so check it against stageEnemyCount() first.
    return index >= 0 && index < stageEnemyCount() ? m_pEnemys[static_cast<size_t>(index)]->getPosition() : engine::Vec2();
}

int EnemyManager::stageEnemyActionState(int index) const
{
    // An index out of range reads as an enemy that has disappeared.
    return index >= 0 && index < stageEnemyCount() ? m_pEnemys[static_cast<size_t>(index)]->getm_eCurActionState()
                                                   : ENEMY_DISAPPEAR;
}

// Looks through enemies, turrets and doors for the closest one nearer than limit that can be hurt.
// isStructure is written only when something is found, so read it only after a true result.
bool EnemyManager::getNearestEnemyOfPoint(const engine::Vec2& point, engine::Vec2& out, float limit, bool& isStructure)
{
    out = engine::Vec2();
    if (m_pEnemys.empty()) return false;
    bool found = false;
    float best = limit;
    auto consider = [&](BulletTarget* target, const engine::Vec2& position, bool structure) {
        const float d = point.distance(position);
        if (d < limit && d <= best) {
            // The kept distance is cut to a whole number: after a target at 12.7 a later one
            // replaces it only at 12 or less. On an equal distance the later one wins, so enemies
            // are considered before structures.
            best = static_cast<float>(static_cast<int>(d));
            out = position;
            isStructure = structure;
            found = true;
        }
        (void)target;
    };
    for (Enemy* enemy : m_pEnemys)
        if (!enemy->bCanNotHurt()) consider(enemy, enemy->getPosition(), false);
    for (const auto& entry : m_pPTEnemys)
        if (!entry.second->bCanNotHurtPT()) consider(entry.second, entry.second->getPosition(), true);
    for (const auto& entry : m_pTempOutDoors)
        if (!entry.second->bCanNotHurtPT()) consider(entry.second, entry.second->getPosition(), true);
    return found;
}

// Hits everything within the radius, its edge included, with the rocket's damage kind. Turrets and
// doors are asked through Enemy's own version of the test, not through the one that
// getNearestEnemyOfPoint() uses.
void EnemyManager::hurtEnemy_from_rpg(const engine::Vec2& point, float radius)
{
    // A hit enemy may die, but stays in the list until the next frame's walk.
    for (size_t i = 0; i < m_pEnemys.size(); ++i) {
        Enemy* enemy = m_pEnemys[i];
        if (!enemy->bCanNotHurt() && enemy->getPosition().distance(point) <= radius) enemy->changeToHurt(kRocketBulletKind);
    }
    // Structures by their base test; their own damage rule then decides.
    for (const auto& entry : m_pPTEnemys)
        if (!entry.second->Enemy::bCanNotHurt() && entry.second->getPosition().distance(point) <= radius)
            entry.second->changeToHurt(kRocketBulletKind);
    for (const auto& entry : m_pTempOutDoors)
        if (!entry.second->Enemy::bCanNotHurt() && entry.second->getPosition().distance(point) <= radius)
            entry.second->changeToHurt(kRocketBulletKind);
}

// Works like the rocket blast but with the bomb's damage kind, and it leaves turrets and doors
// alone.
void EnemyManager::hurtEnemy_from_fullScreenBomb(const engine::Vec2& point, float radius)
{
    for (size_t i = 0; i < m_pEnemys.size(); ++i) {
        Enemy* enemy = m_pEnemys[i];
        if (!enemy->bCanNotHurt() && enemy->getPosition().distance(point) <= radius)
            enemy->changeToHurt(Enemy::kBombDamageKind);
    }
}

// Looks only at the class, so a dying enemy still counts until update() removes it.
bool EnemyManager::isEnemyStillInStage(int enemyClass) const
{
    for (const Enemy* enemy : m_pEnemys)
        if (enemy->getm_nClass_Id() == enemyClass) return true;
    return false;
}

bool EnemyManager::createCoins(const Enemy* enemy, int& count) const
{
    count = 0;
    if (!enemy) return false;
    if (engine::lrand48() % 100 > enemy->m_nCoinsProbability) return false;
    // An entry without a coin maximum drops nothing (instead of dividing by zero).
    if (enemy->m_nCoinsMax < 1) return false;
    // A maximum of 3 gives remainders 0 to 2 and so 1 to 3 coins.
    count = static_cast<int>(engine::lrand48() % enemy->m_nCoinsMax) + 1;
    return true;
}

bool EnemyManager::createSunshine(const Enemy* enemy, int& count) const
{
    count = 0;
    if (!enemy) return false;
    // The chance is scaled by ten against a roll from 0 to 999, so tenths of a percent count: 2.5
    // becomes 25.
    if (enemy->m_fSunshineProbability * 10.0f < static_cast<float>(engine::lrand48() % 1000)) return false;
    if (enemy->m_nSunshineMax < 1) return false;
    count = static_cast<int>(engine::lrand48() % enemy->m_nSunshineMax) + 1;
    return true;
}

// ---------------------------------------------------------------- freeze

void EnemyManager::initPauseEnemy()
{
    // Sets the time anew instead of adding to it, so a second freeze replaces what was left of the
    // first. It is set before the layer test, so the freeze works without its overlay.
    m_nGamePauseTime = GameWorld::shared()->getCurSkillUpdateValue(1);
    pauseAllEnemy();
    engine::Node* layer = world_ ? world_->overlayLayer() : nullptr;
    if (!layer) return;
    engine::Sprite* overlay = engine::Sprite::createWithSpriteFrameName("fullScreen02.png");
    overlay->setPosition(engine::Vec2(400, 240));
    layer->addChild(overlay, 2147483647);
    // The pulse runs as an action of its own, because an endless repeat inside the sequence below
    // would never let it finish.
    overlay->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.01f), engine::ScaleTo::create(0.5f, 1.0f))));
    // Waits for as long as the freeze lasts, then fades and removes the overlay, which also ends
    // the pulse.
    overlay->runAction(engine::Sequence::create(engine::DelayTime::create(m_nGamePauseTime),
                                                engine::FadeOut::create(kFreezeOverlayFade), engine::RemoveSelf::create()));
}

void EnemyManager::pauseAllEnemy()
{
    for (Enemy* enemy : m_pEnemys) Enemy::pauseAEnemy(enemy);
}

void EnemyManager::resumeAllEnemy()
{
    for (Enemy* enemy : m_pEnemys) Enemy::resumeAEnemy(enemy);
}

// ---------------------------------------------------------------- endless mode's next file

void EnemyManager::advanceEndlessFile(int& first, int& second)
{
    // Works on zero-based indices: (0, 7) moves on to (1, 0), that is from out18 to out21.
    second += 1;
    if (second > 7) {
        second = 0;
        first += 1;
    }
    // Past the last group it goes back to group 3, not to the start: (5, 7) becomes (3, 0), so
    // out68 is followed by out41 and endless mode never runs out of files.
    if (first > 5) first = 3;
}

// Pauses hero and enemies, then spreads the loading over frames through a loader node on the HUD.
// A loader already at work makes the call do nothing.
void EnemyManager::initNextPlistEnemy()
{
    if (nextFileLoader_) return;
    if (world_) world_->setGameState(GAME_STATE_PAUSE_HERO_ENEMY);
    engine::Node* hud = world_ ? world_->hudLayer() : nullptr;
    if (!hud) {
        // With no HUD to carry the loader, all five steps run within this call.
        for (int step = 1; step <= 5; ++step) nextFileStep(step);
        nextFileDone();
        return;
    }
    engine::retainAssign(nextFileLoader_, NextWaveFileLoader::create(this));
    hud->addChild(nextFileLoader_, 200, kNextFileLoaderTag);
}

void EnemyManager::nextFileStep(int step)
{
    GameWorld* world = GameWorld::shared();
    switch (step) {
    // The old wave manager goes in step 1 and its successor comes in step 4, after step 3 has
    // moved the indices that name the file. Steps 2 and 5 do nothing and only let a frame pass.
    case 1: engine::safeRelease(m_pEnemyWaveManager); break;
    case 3: advanceEndlessFile(world->m_nInfiniteBigIndex, world->m_nInfiniteSmallIndex); break;
    case 4: {
        makePools();
        engine::retainAssign(m_pEnemyWaveManager, EnemyWaveManager::create(this));
        const std::string file = waveFileName(world->m_nInfiniteBigIndex + 1, world->m_nInfiniteSmallIndex + 1);
        m_pEnemyWaveManager->initFile(file.c_str());
        break;
    }
    default: break;
    }
}

void EnemyManager::nextFileDone()
{
    // There is no loader when the steps ran in one call; setting the game running again is needed
    // in both cases.
    if (nextFileLoader_) {
        nextFileLoader_->forget();
        nextFileLoader_->removeFromParentAndCleanup(true);
        // Freed after this frame: the loader is still inside its own update.
        nextFileLoader_->autorelease();
        nextFileLoader_ = nullptr;
    }
    if (world_) world_->setGameState(GAME_STATE_RUNNING);
}
