/*
 * Turns a held trigger into bullets and steps the live ones each frame. update asks the HUD
 * whether to fire or reload; bulletLogic paces the shots, and createABullet picks flash, sound and
 * bullet pattern by gun type. The patterns end in addBullet, which takes a bullet from the pool
 * and lists it in m_pBullets until removeABullet hands it back. Bullets see the hero, map, ray and
 * enemy boxes through the shared m_world, so its pointers must be kept in step with this class's
 * own. Ammunition is counted in GameWorld's slot attributes.
 */
#include "sprite/WeaponManager.h"

#include <climits>
#include <cmath>
#include <string>

#include "data/GameWorld.h"
#include "engine/Random.h"
#include "sprite/BulletPool.h"
#include "game/utils/Tools.h"
#include "map/HTMXTiledMap.h"
#include "map/RayAlgorithm.h"
#include "platform/MusicHelper.h"
#include "sprite/MuzzleFlash.h"

namespace {

// Index of the rounds left in a slot's attribute row. kFireRateSkill has the same number but is a
// skill id, so the two are not interchangeable.
constexpr int kLoaded = 7;
constexpr int kCapacity = GUN_ATTR_CAPACITY;
constexpr int kSpeed = GUN_ATTR_SHOOT_SPEED;
constexpr int kInterval = GUN_ATTR_BULLET_INTERVAL;
constexpr int kFireRateSkill = 7;
constexpr float kDegree = 0.017453292f;
constexpr float kBillSlack = 1e-3f;  // coins
constexpr float kHalfPi = 1.5707963f;

bool validSlot(int slot) { return slot >= 0 && slot < kEquipSlotCount; }

// Runs from 0 to 1 with 1 itself possible, because the largest 31-bit values round up to
// 2147483648 as floats.
float randomUnit() { return static_cast<float>(engine::lrand48()) / 2147483648.0f; }

// The lowest slot holding a gun, or -1.
int defaultGunSlot(const std::map<int, GunType>& slots)
{
    // std::map walks its keys in ascending order, so the first gun met is in the lowest slot.
    for (const auto& entry : slots) {
        if (entry.second != GUN_NONE) return entry.first;
    }
    return -1;
}

} // namespace

WeaponManager::WeaponManager()
{
    m_pBullets = engine::Array::createWithCapacity(10);
    // The factory's array is autoreleased, so this reference keeps it until the destructor
    // releases it.
    m_pBullets->retain();
    BulletPool::shared();
    m_nCurGun = defaultGunSlot(GameWorld::shared()->m_mapEquipGun);
}

WeaponManager::~WeaponManager()
{
    for (MuzzleFlash* flash : m_vFlashes) {
        flash->removeFromParentAndCleanup(true);
        flash->release();
    }
    if (BulletPool::exists()) BulletPool::shared()->clear();
    BulletPool::purgeData();
    engine::safeRelease(m_pBullets);
    delete m_pRay;
}

void WeaponManager::setHero(WeaponHero* hero)
{
    m_pHero = hero;
    m_world.hero = hero;
}

void WeaponManager::adoptHud(std::unique_ptr<WeaponHud> hud)
{
    m_pOwnedHud = std::move(hud);
    setHud(m_pOwnedHud.get());
}

void WeaponManager::adoptHero(std::unique_ptr<WeaponHero> hero)
{
    m_pOwnedHero = std::move(hero);
    // Must follow the assignment at once: that has destroyed any hero adopted earlier, and both
    // m_pHero and m_world.hero may still point at it.
    setHero(m_pOwnedHero.get());
}

void WeaponManager::setMap(HTMXTiledMap* map)
{
    m_world.map = map;
    delete m_pRay;
    m_pRay = map ? new RayAlgorithm(map) : nullptr;
    // The ray helper belongs to one map and was just replaced, so bullets must get the new
    // pointer; without a map they get null.
    m_world.ray = m_pRay;
}

// ---- per frame

void WeaponManager::update(float dt)
{
    const bool shooting = m_pHud && m_pHud->isShooting();
    const bool reloading = m_pHud && m_pHud->isGunReloading(m_nCurGun);
    if (shooting && !isCurIdBulletIsNULL() && !reloading) {
        bulletLogic(dt);
    } else if (shooting && isCurIdBulletIsNULL() && !reloading) {
        // m_pHud needs no test here, since shooting is true only when there is a HUD.
        m_pHud->startReload();
    }

    // The enemies' boxes once for all bullets (reused storage: no allocation once grown).
    m_world.enemyBoxes.clear();
    // Runs after bulletLogic, so a bullet fired this frame already counts and finds the boxes
    // filled. With no bullets in flight the list stays empty and the enemies are not asked.
    if (m_world.targets && m_pBullets->count() > 0)
        for (BulletTarget* target : m_world.targets->bulletEnemies())
            if (target) {
                const engine::Rect box = target->getm_rGreenRect();
                m_world.enemyBoxes.push_back(BulletEnemyBox{target, box.getMinX(), box.getMaxX(), box.getMinY(), box.getMaxY()});
            }

    m_world.streakLength = Bullet::streakLengthFor(static_cast<int>(m_pBullets->count()));

    // Indices, not iterators: a removal shifts the rest down and the walk stays on them.
    for (unsigned int i = 0; i < m_pBullets->count();) {
        Bullet* bullet = static_cast<Bullet*>(m_pBullets->objectAtIndex(i));
        bullet->update();
        bullet->stepEffects(dt);
        int z = kMaxZ;
        if (bullet->getm_eCurActionState() != BULLET_EXPLODING) {
            const float y = bullet->getPositionY();
            if (y >= 10.0f) {
                // Bullets higher on the map are drawn further back: y 110.7 gives kMaxZ - 100.
                // Exploding bullets and those below y 10 keep kMaxZ. The floor at INT_MIN is there
                // because converting an out-of-range double to int is undefined.
                const double depth = static_cast<double>(kMaxZ) - std::trunc(static_cast<double>(y) - 10.0);
                z = depth < static_cast<double>(INT_MIN) ? INT_MIN : static_cast<int>(depth);
            }
        }
        bullet->setZOrder(z);
        if (bullet->getm_bRemove()) {
            removeABullet(bullet);
        } else {
            ++i;
        }
    }
}

// Decides whether a shot is due, by two clocks. m_fTimeSinceShot grows only in frames that reach
// this method, so after a pause it lags behind real time. While m_nCurHasShootNum is 0 the wall
// clock may therefore allow the shot instead: with an interval of 0.2 s and the last shot 500 ms
// ago, 500 > 200 fires at once.
void WeaponManager::bulletLogic(float dt)
{
    m_fTimeSinceShot += dt;
    const int64_t now = engine::Clock::nowMicros();
    bool fire = m_fTimeSinceShot > m_fTimeBulletInterval;
    if (!fire && m_nCurHasShootNum == 0) {
        fire = static_cast<double>(now - m_tLastShot) / 1000.0 > m_fTimeBulletInterval * 1000.0f;
    }
    if (!fire) return;
    // The overshoot is dropped, not carried over: with an interval of 0.1 s and frames of 0.03 s,
    // a shot comes every fourth frame, 0.12 s apart.
    m_fTimeSinceShot = 0.0f;
    if (m_pHero) m_pHero->showFirePose(m_pHud && m_pHud->isMoveHeld() ? HERO_WALK_FIRE : HERO_STAND_FIRE);
    createABullet(getCurGunType());
    ++m_nCurHasShootNum;
    m_tLastShot = now;
}

// ---- trigger pulls

void WeaponManager::createABullet(GunType gun)
{
    const bool known = Tools::isShouQiang(gun) || Tools::isJujiQiang(gun) || Tools::isSanDanQiang(gun) ||
                       Tools::isJiaTeLing(gun) || Tools::isHuojian(gun) || Tools::isJiQiang(gun);
    // A type outside the six families leaves before any flash, sound or ammunition is spent; the
    // last else below relies on this to mean isJiQiang.
    if (!known || !m_pHero) return;
    // Brings the gun's box up to date before it is read, or the muzzle would be taken from an
    // older pose.
    m_pHero->updateGunBoundingBox();
    const engine::Rect box = m_pHero->getm_rGunRedRect();
    const engine::Vec2 muzzle(box.origin.x, box.origin.y + box.size.height);
    const float a = m_pHero->getm_fRadians();

    MusicHelper* music = MusicHelper::shared();
    if (Tools::isShouQiang(gun)) {
        showMuzzleFlash(muzzle, a, "kaihuo1.png", false, gun);
        music->playEffect("raw/shouqiang.mp3");
        createAShouQiangB(muzzle, a);
    } else if (Tools::isJujiQiang(gun)) {
        showMuzzleFlash(muzzle, a, "kaihuo2.png", false, gun);
        music->playEffect("raw/baretter.mp3");
        createAJuJiQiangB(muzzle, a);
    } else if (Tools::isSanDanQiang(gun)) {
        showMuzzleFlash(muzzle, a, "kaihuo1.png", false, gun);
        music->playEffect("raw/shotgun.mp3");
        createASanDanQiangB(muzzle, a);
    } else if (Tools::isJiaTeLing(gun)) {
        showMuzzleFlash(muzzle, a, "kaihuo1.png", false, gun);
        music->playEffect("raw/m16.mp3");
        createAJiaTeLingB(muzzle, a);
    } else if (Tools::isHuojian(gun)) {
        showMuzzleFlash(muzzle, a, "kaihuo2.png", true, gun);
        music->playEffect("raw/daodan.mp3");
        createAHuoJianB(muzzle, a);
    } else {
        showMuzzleFlash(muzzle, a, "kaihuo1.png", false, gun);
        music->playEffect("raw/m16.mp3");
        createAJiQiangB(muzzle, a);
    }
    // Comes last because an emptied gun may be swapped here, while addBullet reads speed and tint
    // from the gun in hand. One round is taken per pull, even for seven pellets.
    minusCurGunBulletOnce();
}

void WeaponManager::showMuzzleFlash(const engine::Vec2& muzzle, float angle, const char* frame, bool big, GunType gun)
{
    // Both scales are drawn whether or not a map is there, so the random sequence is the same.
    const float base = big ? 0.4f : 0.3f;
    // A small flash gets an x scale of 0.3, 0.4 or 0.5 and a y scale of 0.3, 0.33 or 0.36; a big
    // one starts from 0.4.
    const float sx = base + static_cast<float>(engine::lrand48() % 3) * 0.1f;
    const float sy = base + static_cast<float>(engine::lrand48() % 3) * 0.03f;
    if (!m_world.map) return;
    MuzzleFlash* flash = nullptr;
    // Finished flashes are used again, so the list grows only when all of its flashes are busy.
    // The entries stay owned here until the destructor.
    for (MuzzleFlash* f : m_vFlashes) {
        if (f->isFree()) {
            flash = f;
            break;
        }
    }
    if (!flash) {
        flash = MuzzleFlash::createOwned();
        if (!flash) return;
        m_vFlashes.push_back(flash);
    }
    static const std::string kSmall("kaihuo1.png"), kBig("kaihuo2.png");
    // Character 6 is the digit in "kaihuo1.png", so a frame name passed in must keep that layout.
    flash->fire(frame[6] == '2' ? kBig : kSmall, muzzle, angle, sx, sy, MuzzleFlash::tintOfGun(gun));
    m_pLastFlash = flash;
    // The offset of 60, against 10 for bullets, puts a flash 50 layers in front of a bullet at the
    // same height. Below y 60 the result would pass kMaxZ and is held there.
    const double depth = static_cast<double>(kMaxZ) - std::trunc(static_cast<double>(muzzle.y) - 60.0);
    m_world.map->addChild(flash, depth > kMaxZ ? kMaxZ : static_cast<int>(depth));
}

int WeaponManager::liveFlashCount() const
{
    int n = 0;
    for (MuzzleFlash* f : m_vFlashes) n += f->isFree() ? 0 : 1;
    return n;
}

float WeaponManager::curSpeed() const { return getAttributeOfCurGunByID(m_nCurGun, kSpeed); }

void WeaponManager::addBullet(int kind, const engine::Vec2& pos, float angle, float speed, float hurtToHero)
{
    Bullet* bullet = getABulletFromBulletPool();
    if (!bullet) return;
    bullet->setWorld(&m_world);
    // A turret's shot does not come from the hero's gun, so it gets no tint from it.
    if (kind != BULLET_KIND_TURRET) bullet->setTint(MuzzleFlash::tintOfGun(getCurGunType()));
    bullet->init(kind, pos, angle, 0, speed, hurtToHero);
    if (m_world.map) m_world.map->addChild(bullet, kMaxZ);
    // Listed even without a map, so the bullet is still stepped and removed by update.
    m_pBullets->addObject(bullet);
    ++m_nBulletsMade;
}

void WeaponManager::createAShouQiangB(const engine::Vec2& m, float a) { addBullet(BULLET_KIND_PISTOL, m, a, curSpeed(), 0); }

void WeaponManager::createAJuJiQiangB(const engine::Vec2& m, float a) { addBullet(BULLET_KIND_SNIPER, m, a, curSpeed(), 0); }

void WeaponManager::createAHuoJianB(const engine::Vec2& m, float a) { addBullet(BULLET_KIND_ROCKET, m, a, curSpeed(), 0); }

void WeaponManager::createASanDanQiangB(const engine::Vec2& m, float a)
{
    engine::Vec2 points[7];
    createOrderPointFromStartPos(m, a, 7, 2.0f, points);
    for (int i = 0; i < 7; ++i) {
        float e = randomUnit() * 2.0f * kDegree;
        if (engine::lrand48() % 2 == 0) e = -e;
        // Lanes are taken from the far end so that each pellet turns toward its own side and paths
        // spread instead of crossing. The turns are -15, -10, -5, 0, 5, 10 and 15 degrees, each
        // shifted by up to 2, which keeps neighbours at least about 1 degree apart.
        addBullet(BULLET_KIND_PELLET, points[6 - i], a + static_cast<float>(i - 3) * 5.0f * kDegree + e, curSpeed(), 0);
    }
}

void WeaponManager::createAJiQiangB(const engine::Vec2& m, float a)
{
    m_nPatternShotCount += 1;
    m_nPatternStep += 1;
    // The step is shared with createAJiaTeLingB, which counts to 4, so after a change of gun it
    // may be well past 2; the test must stay a greater-than.
    if (m_nPatternStep > 2) m_nPatternStep = 0;
    engine::Vec2 p[3];
    createOrderPointFromStartPos(m, a, 3, 5.0f, p);
    const float d = getRandomDEGREEN1_2();
    // Step has a cycle of three and parity one of two, so the pattern repeats after six shots.
    // Starting from step 0 on an even count the lanes are 2, 1, 0, 0, 1, 2, with the outer ones
    // turned outward by d.
    const bool even = m_nPatternShotCount % 2 == 0;
    engine::Vec2 at = p[1];
    float angle = a;
    if (m_nPatternStep == 0) {
        at = even ? p[2] : p[0];
        angle = even ? a - d : a + d;
    } else if (m_nPatternStep == 2) {
        at = even ? p[0] : p[2];
        angle = even ? a + d : a - d;
    }
    addBullet(BULLET_KIND_MACHINE_GUN, at, angle, curSpeed(), 0);
}

void WeaponManager::createAJiaTeLingB(const engine::Vec2& m, float a)
{
    m_nPatternShotCount += 1;
    m_nPatternStep += 1;
    if (m_nPatternStep > 4) m_nPatternStep = 0;
    engine::Vec2 q[5];
    createOrderPointFromStartPos(m, a, 5, 8.0f, q);
    const float d = getRandomDEGREEN1_2();
    const bool even = m_nPatternShotCount % 2 == 0;
    // Lane offsets of each step for an even shot count; odd counts mirror them.
    static const int kLane[5] = {4, 3, 2, 1, 0};
    static const float kTurn[5] = {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f};
    const int step = m_nPatternStep;
    // Parity flips with each shot, so the mirror applies to every other step: from step 0 on an
    // even count the lanes run 4, 1, 2, 3, 0, then 0, 3, 2, 1, 4. The turn works out as 2 - lane
    // times d, so outer lanes lean outward, by at most 4 degrees.
    const int lane = even ? kLane[step] : 4 - kLane[step];
    const float turn = even ? kTurn[step] : -kTurn[step];
    addBullet(BULLET_KIND_MACHINE_GUN, q[lane], a + turn * d, curSpeed(), 0);
}

void WeaponManager::createAPaoTaB(const engine::Vec2& point, float hurt, float angle, float speed)
{
    addBullet(BULLET_KIND_TURRET, point, angle, speed, hurt);
}

void WeaponManager::createAPaoTaB(const engine::Vec2& point, HTMXTiledMap* map, float hurt, float angle, float speed)
{
    // Changing the map here also changes it, and the ray, for bullets already in flight. A null
    // map keeps the current one.
    if (map && map != m_world.map) setMap(map);
    createAPaoTaB(point, hurt, angle, speed);
}

Bullet* WeaponManager::getABulletFromBulletPool()
{
    Bullet* bullet = BulletPool::shared()->getBullet();
    // A pooled bullet carries values from its last flight, so it is reset before addBullet sets it
    // up.
    if (bullet) bullet->initData();
    return bullet;
}

void WeaponManager::removeABullet(Bullet* bullet)
{
    if (!bullet) return;
    // Held through the steps below, since leaving the list and the map can drop the references
    // that keep the bullet alive; the matching release is the last step.
    bullet->retain();
    bullet->destroy();
    if (m_pBullets->containsObject(bullet)) ++m_nBulletsRemoved;
    m_pBullets->removeObject(bullet);
    bullet->removeFromParentAndCleanup(true);
    BulletPool::shared()->freeBullet(bullet);
    bullet->release();
}

bool WeaponManager::planReload(float loaded, float capacity, float coins, float coinsPerBullet, float& bullets,
                               float& cost)
{
    bullets = 0;
    cost = 0;
    if (loaded >= capacity) return false;
    float n = capacity - loaded;
    // With 10 of 30 loaded, 7 coins and a price of 0.5, the 20 missing rounds would cost 10, so 14
    // are bought for 7. The count may be fractional: 10 coins at 3 each buy 3.33 rounds. A price
    // of zero skips this and fills the gun at no cost.
    if (coinsPerBullet > 0 && n * coinsPerBullet > coins) {
        // What the coins buy; less than one bullet is not worth a reload.
        n = coins / coinsPerBullet;
        if (n < 1.0f) return false;
    }
    bullets = n;
    // Billed in whole coins, a part coin rounded up; never beyond the coins (n x price is
    // at most the coins, a whole number), so the slack only absorbs rounding noise.
    cost = std::ceil(n * coinsPerBullet - kBillSlack);
    if (cost > coins) cost = coins;
    if (cost < 0) cost = 0;
    return true;
}

// ---- lanes and deviation

int WeaponManager::createOrderPointFromStartPos(const engine::Vec2& start, float angle, int n, float d,
                                                engine::Vec2* out)
{
    // u points a quarter turn counterclockwise from the angle and v the opposite way; at angle 0
    // they are (0, 1) and (0, -1). Points are written from the u side to the v side, and `out`
    // must have room for n of them. An n without a case writes nothing and returns 0.
    const engine::Vec2 u(std::cos(angle + kHalfPi), std::sin(angle + kHalfPi));
    const engine::Vec2 v(std::cos(angle - kHalfPi), std::sin(angle - kHalfPi));
    int count = 0;
    auto put = [&](const engine::Vec2& p) { out[count++] = p; };
    switch (n) {
    case 3: put(start + u * d); put(start); put(start + v * d); break;
    // An even count has no centre point, so the two inner lanes lie 2d apart.
    case 4: put(start + u * (2 * d)); put(start + u * d); put(start + v * d); put(start + v * (2 * d)); break;
    case 5:
        put(start + u * (2 * d)); put(start + u * d); put(start); put(start + v * d); put(start + v * (2 * d));
        break;
    case 7:
        put(start + u * (3 * d)); put(start + u * (2 * d)); put(start + u * d); put(start);
        put(start + v * d); put(start + v * (2 * d)); put(start + v * (3 * d));
        break;
    default: break;
    }
    return count;
}

float WeaponManager::getRandomDEGREEN1_2()
{
    // k runs from 0 to 9, or 10 when randomUnit gives 1, which falls through to zero. About a
    // fifth of shots get 1 degree, a fifth 2 degrees and the rest none.
    const int k = static_cast<int>(randomUnit() * 10.0f);
    if (k == 0 || k == 1) return kDegree;
    if (k == 4 || k == 5) return 0.034906585f;
    return 0.0f;
}

// ---- slots and ammunition

GunType WeaponManager::getCurGunType() const
{
    return validSlot(m_nCurGun) ? GameWorld::shared()->getGunTypeOfID(m_nCurGun) : GUN_NONE;
}

float WeaponManager::getAttributeOfCurGunByID(int slot, int index) const
{
    // Zero for a bad slot makes isCurIdBulletIsNULL report an empty gun when no slot is in hand.
    if (!validSlot(slot) || index < 0 || index >= kSlotAttributeCount) return 0;
    return GameWorld::shared()->m_aSlotGunAttribute[slot][index];
}

void WeaponManager::changeCurGunShootAttribute()
{
    m_fTimeSinceShot = 0;
    const float interval = getAttributeOfCurGunByID(m_nCurGun, kInterval);
    const float upgrade = GameWorld::shared()->getCurSkillUpdateValue(kFireRateSkill);
    // The upgrade is a percentage off the wait: 0.2 s with a value of 25 becomes 0.15 s.
    m_fTimeBulletInterval = interval - interval * upgrade / 100.0f;
}

void WeaponManager::minusCurGunBulletOnce()
{
    if (!validSlot(m_nCurGun)) return;
    float* slot = GameWorld::shared()->m_aSlotGunAttribute[m_nCurGun];
    slot[kLoaded] -= 1.0f;
    if (m_pHud) {
        m_pHud->updateGunCapacityValue(m_nCurGun);
        m_pHud->updateCurAndBulletSpriteShow();
    }
    // Compared with zero as a range, since planReload can yield part of a round: 0.33 left still
    // allows a shot and then stands at -0.67.
    if (slot[kLoaded] > 0 || !m_pHud) return;
    // Slots above 3 lie outside the carried ones and are not reloaded; the hero goes back to the
    // previous gun.
    if (m_nCurGun > 3) {
        m_pHud->changeGun(m_nPreGun);
    } else {
        m_pHud->startReload();
    }
}

void WeaponManager::topUpCurGunBullet()
{
    if (!validSlot(m_nCurGun)) return;
    float* slot = GameWorld::shared()->m_aSlotGunAttribute[m_nCurGun];
    // Fills the gun directly, without planReload and so without a charge in coins.
    slot[kLoaded] = slot[kCapacity];
    if (m_pHud) m_pHud->updateAllShow();
}

bool WeaponManager::isCurIdBulletIsNULL() const { return getAttributeOfCurGunByID(m_nCurGun, kLoaded) <= 0; }
