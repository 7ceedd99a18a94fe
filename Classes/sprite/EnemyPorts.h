// EnemyWorld: what the enemies and their manager ask of the stage around them: the hero
// (where it stands, its body box, a strike, anger), the game state and boosts, the gun in
// hand, the drops, the dialogs and hand-offs of a wave's end, and the layers the freeze
// overlay and the next-wave prompt go on. The stage implements it; tests use a double, so
// enemies run without a hero, HUD or drop manager on screen.
#pragma once

#include "data/GameTypes.h"
#include "engine/Geometry.h"

namespace engine {
class Node;
} // namespace engine

class EnemyWorld {
public:
    virtual ~EnemyWorld() = default;

    // ---- the hero
    virtual engine::Vec2 heroPosition() const = 0;
    virtual engine::Rect heroBodyGreenRect() const = 0;
    // One strike; the hero decides (it takes damage only in GAME_STATE_RUNNING).
    virtual void hurtHero(float damage) = 0;
    // Adds anger, capped at the hero's maximum.
    virtual void addHeroAnger(float amount) = 0;

    // ---- the stage
    virtual int gameState() const = 0;              // GameState
    virtual bool isHasAutoSkill(int kind) const = 0;  // a timed boost is running
    virtual GunType currentGunType() const = 0;     // the gun the hero holds now
    // The node the freeze overlay goes on (the stage layer); null shows none.
    virtual engine::Node* overlayLayer() = 0;

    // A turret's shot (bullet kind 27) from `muzzle` along `radians`, `speed` points per frame.
    virtual void fireTurretShot(const engine::Vec2& muzzle, float damage, float radians, float speed) = 0;

    // ---- drops (a coin or a diamond flying from `from` to `to`)
    virtual void createCoins(const engine::Vec2& from, const engine::Vec2& to) = 0;
    virtual void createSunShine(const engine::Vec2& from, const engine::Vec2& to) = 0;
    // A kill's supply box rolled where the enemy fell, with its table's rocket and gatling chances.
    virtual void dropSupplyBox(const engine::Vec2& at, int rocketChance, int gatlingChance) = 0;

    // ---- progress reports and hand-offs
    virtual void reportTask(int taskKind) = 0;      // a daily-task counter went up
    virtual void showTextDialog(int textId) = 0;    // a story dialog named by a wave
    virtual void stageCleared() = 0;                // the last wave of a story stage is over
    virtual void waveCounterChanged() = 0;          // the HUD's wave read-out
    virtual void nextWaveComing() = 0;              // the HUD's next-wave announcement
    virtual void setGameState(int state) = 0;       // endless mode's next file: 9, then 1
    // The node the next-file prompt goes on (the HUD); null shows none, and the file still loads.
    virtual engine::Node* hudLayer() = 0;
};
