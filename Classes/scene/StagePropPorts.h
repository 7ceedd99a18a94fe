// StagePropWorld: the drops' view of their battle (PropPorts.h) answered by the stage that owns
// it: the stage's hero and its pick-ups, the HUD's banner, fly-to diamond and gun-gift offer,
// the saved gift states, the pause of the whole battle scene and the carried gun slots.
// Everything is looked up on each call, as the stage's parts arrive one by one while it loads.
#pragma once

#include "sprite/PropPorts.h"

class StageScene;

class StagePropWorld : public PropWorld {
public:
    explicit StagePropWorld(StageScene& stage) : m_stage(stage) {}

    engine::Vec2 heroPosition() const override;
    void heroHitProps(int kind, int value) override;

    void showDropGoodsTishi() override;
    void showHasGotAZuanShi(const engine::Vec2& mapPoint) override;

    // Gift ids 1..6 keep their state in the saved world's reserved slots 0..5.
    int gunGiftState(int giftId) const override;
    void setGunGiftState(int giftId, int state) override;
    void pauseBattle() override;
    void resumeBattle() override;
    bool offerGunGift(GunType gun) override;
    void closeGunGiftOffer() override;
    void putGunIntoSlot(int slot, GunType gun) override;
    int slotInHand() const override;
    void refreshGunInHand() override;

private:
    StageScene& m_stage;
};
