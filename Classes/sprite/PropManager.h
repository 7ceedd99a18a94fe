// PropManager: the drops of one battle. It keeps the list of live props, advances each once
// a frame, keeps their drawing depth, removes the finished ones and takes the next coin,
// diamond, falling bomb or supply box from its pools, so steady battles allocate nothing.
// It makes the drops a dying enemy asks for (EnemyWorld::createCoins / createSunShine
// forward here), rolls a killed enemy's supply box, rains the bomb skill's falling bombs,
// places the map's gun gifts by their saved state and runs the offer of a taken gift: the
// battle pauses until the gift goes into a carried slot or is declined, and always resumes.
#pragma once

#include <array>

#include "data/GameTypes.h"
#include "engine/Geometry.h"
#include "extension/advance/NodePool.h"
#include "sprite/Prop.h"

namespace engine {
class Array;
}

class HTMXTiledMap;
class PropWorld;

// Chances in percent, per kill, of a supply box of each drop good 0..6 (keys "add_hurt",
// "add_fangyu", "add_movespeed", "add_hp", "drop_huo", "drop_jl", "drop_coins").
struct SupplyBoxChances {
    int percent[Prop::kLastSupplyBox + 1] = {1, 1, 1, 1, 1, 2, 1};
};

class PropManager {
public:
    // Frames a killed enemy's supply box waits before it bursts (the death clip plays first).
    static constexpr int kSupplyBoxDelayFrames = 30;
    // Coins in a coin box.
    static constexpr int kCoinsInABox = 50;

    // `map` receives the props; `world` (may be null: nothing is picked up) answers for the hero.
    PropManager(HTMXTiledMap* map, PropWorld* world);
    virtual ~PropManager();
    PropManager(const PropManager&) = delete;
    PropManager& operator=(const PropManager&) = delete;

    virtual engine::Array* getm_pProps() const { return m_pProps; }
    virtual void setm_pProps(engine::Array* props);

    // Coins and diamonds made ahead (at loading), so a battle's kills take them from the
    // pools instead of growing them while the waves run.
    static constexpr int kCoinsMadeAhead = 48;
    static constexpr int kDiamondsMadeAhead = 8;
    void makeDropsAhead();

    // One frame of every prop in list order; finished ones leave the list and the map.
    void update(float dt);

    Prop* createCoins(const engine::Vec2& start, const engine::Vec2& target);
    Prop* createSunShine(const engine::Vec2& start, const engine::Vec2& target);
    Prop* createFullScreenBomb2(const engine::Vec2& start, const engine::Vec2& target);
    // A supply box of drop good `kind` (0..6) bursting after `delayFrames` frames.
    Prop* createSupplyBox(int kind, const engine::Vec2& at, int delayFrames);

    // The supply box of one kill: the enemy table's rocket and gatling chances replace the
    // defaults. One roll of lrand48() % 100 against the chances in kind order; DROP_NONE
    // when it passes them all.
    int rollSupplyBox(int rocketChance, int gatlingChance) const;
    // Rolls and, on a hit, makes the box where the enemy fell.
    Prop* dropSupplyBox(const engine::Vec2& at, int rocketChance, int gatlingChance);
    SupplyBoxChances& supplyBoxChances() { return m_chances; }

    // ---- gun gifts
    // The gun a gift id gives: ids 1..6 the guns 1..6 (the first machine gun, shotgun and
    // sniper rifle, the second pistol, machine gun and shotgun); GUN_NONE otherwise.
    static GunType giftGun(int giftId);
    // Walks the map's gift points in order: a collected gift (state 2) ends the walk; every
    // other point gets its gift (kind 0 for an id outside 1..6), and its state becomes 1.
    void placeGunGifts();
    bool canTakeGunGift() const { return m_nOfferedGift == 0; }
    // Called by a gift the hero reached: pauses the battle and offers its gun.
    void gunGiftTaken(int giftId);
    bool isGunGiftOffered() const { return m_nOfferedGift != 0; }
    GunType offeredGun() const { return giftGun(m_nOfferedGift); }
    // The offered gun goes into carried slot 0..3 (false and nothing done for another slot
    // or without an offer); the gift is collected for good and the battle resumes.
    bool putGiftIntoSlot(int slot);
    // The carried guns stay; the gift lies on its point again next visit; the battle resumes.
    void declineGift();

    PropWorld* world() const { return m_pWorld; }
    HTMXTiledMap* map() const { return m_pMap; }

private:
    static constexpr int kPoolCount = Prop::kLastSupplyBox + 4;  // boxes, coins, diamonds, bombs
    static int poolSlot(int kind);

    // A pooled prop of the kind restarted, or a new one; on the map and in the list.
    Prop* bring(int kind, const engine::Vec2& start, const engine::Vec2& end, int delay, int depth);
    void remove(Prop* prop);
    void endGiftOffer(bool battleAlreadyRunning);

    engine::Array* m_pProps = nullptr;  // retained
    HTMXTiledMap* m_pMap = nullptr;     // retained
    PropWorld* m_pWorld = nullptr;
    std::array<NodePool<Prop>*, kPoolCount> m_pools{};
    SupplyBoxChances m_chances;
    int m_nOfferedGift = 0;  // gift id on offer, 0 for none
};
