// StageHeroPorts: the hero's view of its battle (HeroPorts.h) answered by the stage that owns
// it: the sticks and read-outs of the stage's HUD (the class-wide HudLayer::m_bIsHeld and
// m_bIsShooting), the stage's weapon manager, and the stage itself. Everything is looked up
// on each call, as the HUD and the weapons come after the hero while the stage loads.
#pragma once

#include "sprite/HeroPorts.h"

class StageScene;

class StageHeroPorts : public HeroSticks, public HeroWeapons, public HeroStage {
public:
    explicit StageHeroPorts(StageScene& stage) : m_stage(stage) {}
    HeroPorts ports() { return HeroPorts{this, this, this}; }

    // HeroSticks
    bool isMoveHeld() const override;
    bool isShooting() const override;
    float moveCos() const override;
    float moveSin() const override;
    void setMoveRadians(float radians) override;
    void updateHPSprite() override;
    void changeGun(int slot) override;

    // HeroWeapons
    int curGunType() const override;
    int curSlot() const override;
    void setCurSlot(int slot) override;
    void setPreviousSlot(int slot) override;
    void topUpCurGun() override;

    // HeroStage
    int gameState() const override;
    HTMXTiledMap* map() const override;
    engine::Size mapSize() const override;
    bool isHasAutoSkill(int type) const override;
    bool findNearestEnemy(const engine::Vec2& from, float range, engine::Vec2& out) const override;
    void addAutoSkill(int type) override;
    void doZhengPing() override;
    void do_GameFailed() override;
    void onTeachingRingReached() override;
    engine::Node* screenEffectsLayer() const override;

private:
    StageScene& m_stage;
};
