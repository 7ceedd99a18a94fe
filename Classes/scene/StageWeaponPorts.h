// StageWeaponPorts: the weapon manager's view of the battle's real HUD and hero, looked up
// through the stage on every call (the HUD and the hero come after the weapons while the
// stage loads), and the stage's way of making its weapon manager.
#pragma once

#include "sprite/WeaponPorts.h"

class WeaponManager;

class StageWeaponHudPort : public WeaponHud {
public:
    bool isShooting() const override;
    bool isMoveHeld() const override;
    bool isGunReloading(int slot) const override;
    void changeGun(int slot) override;
    void startReload() override;
    void updateGunCapacityValue(int slot) override;
    void updateCurAndBulletSpriteShow() override;
    void updateAllShow() override;
};

class StageWeaponHeroPort : public WeaponHero {
public:
    void updateGunBoundingBox() override;
    engine::Rect getm_rGunRedRect() const override;
    float getm_fRadians() const override;
    void showFirePose(int heroState) override;
    engine::Rect getm_rBodyGreenRect() const override;
    void do_Hurt(float damage) override;
};

// A weapon manager wired to StageScene::stageScene's HUD, hero and map.
WeaponManager* createStageWeaponManager();
