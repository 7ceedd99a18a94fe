// WeaponManager: the guns of a stage. It decides when the gun in hand fires, builds the
// muzzle flash and the fire pattern of the gun's class (one bullet, three- and five-lane
// streams, the seven-pellet fan, the rocket), spends ammunition (the slot tables live in
// GameWorld), hands an empty clip to the HUD's reload, fires the turrets' shots, and each
// frame advances and depth-sorts every live bullet. The stage owns it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/GameTypes.h"
#include "engine/Array.h"
#include "engine/Clock.h"
#include "engine/Geometry.h"
#include "sprite/Bullet.h"
#include "sprite/WeaponPorts.h"

class HTMXTiledMap;
class MuzzleFlash;
class RayAlgorithm;

class WeaponManager {
public:
    static constexpr int kMaxZ = 2147483647;

    WeaponManager();
    virtual ~WeaponManager();

    virtual engine::Array* getm_pBullets() const { return m_pBullets; }
    virtual int getm_nPreGun() const { return m_nPreGun; }
    virtual void setm_nPreGun(int slot) { m_nPreGun = slot; }
    virtual int getm_nCurGun() const { return m_nCurGun; }
    virtual void setm_nCurGun(int slot) { m_nCurGun = slot; }
    virtual int getm_nCurHasShootNum() const { return m_nCurHasShootNum; }
    virtual void setm_nCurHasShootNum(int n) { m_nCurHasShootNum = n; }
    virtual float getm_fTimeBulletInterval() const { return m_fTimeBulletInterval; }
    virtual void setm_fTimeBulletInterval(float seconds) { m_fTimeBulletInterval = seconds; }
    int getm_nPatternShotCount() const { return m_nPatternShotCount; }
    int getm_nPatternStep() const { return m_nPatternStep; }
    float getm_fTimeSinceShot() const { return m_fTimeSinceShot; }
    // Bullets put on the map and taken off it since the stage began.
    long getBulletsMade() const { return m_nBulletsMade; }
    long getBulletsRemoved() const { return m_nBulletsRemoved; }

    // What the weapons work with; the stage sets them while loading (any may be absent).
    void setHud(WeaponHud* hud) { m_pHud = hud; }
    WeaponHud* getHud() const { return m_pHud; }
    void setHero(WeaponHero* hero);
    // The same, the manager owning the port.
    void adoptHud(std::unique_ptr<WeaponHud> hud);
    void adoptHero(std::unique_ptr<WeaponHero> hero);
    WeaponHero* getHero() const { return m_pHero; }
    void setMap(HTMXTiledMap* map);
    HTMXTiledMap* getMap() const { return m_world.map; }
    // The enemy manager offers its enemies, turrets and doors as BulletTargets; the stage
    // hands it over once it exists (until then bullets meet only walls).
    void setTargets(BulletTargets* targets) { m_world.targets = targets; }
    const BulletWorld& getWorld() const { return m_world; }

    // Fire logic, then every bullet once (advance, depth, removal).
    void update(float dt);
    void bulletLogic(float dt);
    // Flash, sound and the pattern of the gun's class from the hero's muzzle.
    void createABullet(GunType gun);
    void createAShouQiangB(const engine::Vec2& muzzle, float angle);
    void createAJiQiangB(const engine::Vec2& muzzle, float angle);
    void createASanDanQiangB(const engine::Vec2& muzzle, float angle);
    void createAJuJiQiangB(const engine::Vec2& muzzle, float angle);
    void createAJiaTeLingB(const engine::Vec2& muzzle, float angle);
    void createAHuoJianB(const engine::Vec2& muzzle, float angle);
    // A turret's shot at the hero (kind 27); no flash, sound or ammunition.
    void createAPaoTaB(const engine::Vec2& point, float hurt, float angle, float speed);
    // The same on a given map (the turrets' own form).
    void createAPaoTaB(const engine::Vec2& point, HTMXTiledMap* map, float hurt, float angle, float speed);
    Bullet* getABulletFromBulletPool();
    // Destroys the bullet, takes it out of the list and the map, and gives it back to the pool.
    void removeABullet(Bullet* bullet);

    // The gun type of the slot in hand; GUN_NONE when no slot is in hand.
    GunType getCurGunType() const;
    // Column `index` of a slot's battle attributes (0 for a slot or column out of range).
    float getAttributeOfCurGunByID(int slot, int index) const;
    // Re-reads the fire interval of the slot in hand (after every gun change).
    void changeCurGunShootAttribute();
    // One bullet fewer; an empty pick-up slot gives the regular gun back, an empty regular
    // slot starts a reload.
    void minusCurGunBulletOnce();
    // Fills the slot in hand to capacity.
    void topUpCurGunBullet();
    bool isCurIdBulletIsNULL() const;

    // The reload's bill: n = capacity - loaded bullets at coinsPerBullet each; when the coins
    // fall short, n = coins / coinsPerBullet (a real number). False (nothing to do) when the
    // clip is full or the coins buy less than one bullet; a clip short of a part bullet is
    // refilled when the coins cover it. The cost is whole coins, a part coin rounded up.
    // Free bullets cost nothing.
    static bool planReload(float loaded, float capacity, float coins, float coinsPerBullet, float& bullets,
                           float& cost);

    // Points on the line through start across `angle`, d apart (n = 3, 4, 5 or 7).
    static int createOrderPointFromStartPos(const engine::Vec2& start, float angle, int n, float d,
                                            engine::Vec2* out);
    // 1 degree (k 0, 1), 2 degrees (k 4, 5) or 0, in radians, from one random draw.
    static float getRandomDEGREEN1_2();
    // The muzzle flashes on the map now, and the one shown last (null before the first).
    int liveFlashCount() const;
    MuzzleFlash* lastFlash() const { return m_pLastFlash; }

private:
    void addBullet(int kind, const engine::Vec2& pos, float angle, float speed, float hurtToHero);
    void showMuzzleFlash(const engine::Vec2& muzzle, float angle, const char* frame, bool big, GunType gun);
    float curSpeed() const;

    engine::Array* m_pBullets = nullptr;  // owned
    int m_nPreGun = 0;
    int m_nCurGun = -1;
    int m_nCurHasShootNum = 0;
    int m_nPatternShotCount = 0;
    int m_nPatternStep = 0;
    float m_fTimeSinceShot = 0.0f;
    int64_t m_tLastShot = INT64_MIN / 2;  // engine::Clock microseconds
    float m_fTimeBulletInterval = 0.05f;

    WeaponHud* m_pHud = nullptr;
    WeaponHero* m_pHero = nullptr;
    std::unique_ptr<WeaponHud> m_pOwnedHud;
    std::unique_ptr<WeaponHero> m_pOwnedHero;
    BulletWorld m_world;
    RayAlgorithm* m_pRay = nullptr;           // owned
    std::vector<MuzzleFlash*> m_vFlashes;     // retained, reused
    MuzzleFlash* m_pLastFlash = nullptr;      // one of m_vFlashes
    long m_nBulletsMade = 0;
    long m_nBulletsRemoved = 0;
};
