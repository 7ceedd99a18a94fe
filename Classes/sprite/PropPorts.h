// PropWorld: what the drops (coins, diamonds, supply boxes, gun gifts, the bomb skill's falling
// bombs) ask of the battle around them: where the hero stands and the effect of a pick-up on
// the hero, the HUD's banner and fly-to diamond, the saved gun-gift states, the pause of the
// battle while a gun gift is offered and the slot the chosen gift goes into. The stage answers
// it with an adapter; tests use a double, so drops run without a hero, HUD or save on screen.
#pragma once

#include "data/GameTypes.h"
#include "engine/Geometry.h"

class PropWorld {
public:
    virtual ~PropWorld() = default;

    // ---- the hero
    virtual engine::Vec2 heroPosition() const = 0;
    // A pick-up reached the hero: Hero::hitProps(kind, value) (coins and diamonds through
    // MoneyData, boosts, heal, the gatling and rocket launcher).
    virtual void heroHitProps(int kind, int value) = 0;

    // ---- the HUD
    virtual void showDropGoodsTishi() = 0;                              // the supplies banner
    virtual void showHasGotAZuanShi(const engine::Vec2& mapPoint) = 0;  // a diamond flies to its counter

    // ---- gun gifts
    // The saved state of a gift id: 0 never placed, 1 placed, 2 collected.
    virtual int gunGiftState(int giftId) const = 0;
    // Sets it and writes the save records at once.
    virtual void setGunGiftState(int giftId, int state) = 0;
    // Pauses / resumes the whole battle scene (Tools::pauseAllChildren / resumeAllChildren).
    virtual void pauseBattle() = 0;
    virtual void resumeBattle() = 0;
    // Shows the choice of a carried slot for `gun` (the HUD's replace mode, with a way to
    // keep the carried guns); false when it cannot be shown, and the battle resumes at once.
    virtual bool offerGunGift(GunType gun) = 0;
    // The offer is over (chosen, declined or withdrawn): the HUD hides it and disarms.
    virtual void closeGunGiftOffer() = 0;
    // Puts `gun` into carried slot 0..3 for this battle and the saves (the world's slot map,
    // the slot's battle attributes, the button's picture).
    virtual void putGunIntoSlot(int slot, GunType gun) = 0;
    // The slot in hand (-1 without one), and the hero's gun in hand taking its slot's new gun.
    virtual int slotInHand() const = 0;
    virtual void refreshGunInHand() = 0;
};
