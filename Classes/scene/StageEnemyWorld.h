// StageEnemyWorld: the enemies' view of their battle (EnemyPorts.h) answered by the stage that
// owns it: the stage's hero, its game state and boosts, the gun in the weapon manager's hand,
// the turret shots through the weapon manager, the HUD's wave read-outs and the stage's
// win hand-off. Everything is looked up on each call, as the stage's parts arrive one by one
// while it loads. The stage keeps it alive longer than its enemy and weapon managers.
#pragma once

#include "sprite/EnemyPorts.h"

class StageScene;

class StageEnemyWorld : public EnemyWorld {
public:
    explicit StageEnemyWorld(StageScene& stage) : m_stage(stage) {}

    engine::Vec2 heroPosition() const override;
    engine::Rect heroBodyGreenRect() const override;
    void hurtHero(float damage) override;
    void addHeroAnger(float amount) override;

    int gameState() const override;
    bool isHasAutoSkill(int kind) const override;
    GunType currentGunType() const override;
    engine::Node* overlayLayer() override;
    void fireTurretShot(const engine::Vec2& muzzle, float damage, float radians, float speed) override;

    void createCoins(const engine::Vec2& from, const engine::Vec2& to) override;
    void createSunShine(const engine::Vec2& from, const engine::Vec2& to) override;

    void reportTask(int taskKind) override;
    void showTextDialog(int textId) override;
    void stageCleared() override;
    void waveCounterChanged() override;
    void nextWaveComing() override;
    void setGameState(int state) override;
    engine::Node* hudLayer() override;

private:
    StageScene& m_stage;
};
