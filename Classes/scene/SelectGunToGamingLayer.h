// SelectGunToGamingLayer: the equip panel of one store slot. It slides in with the player's
// owned guns in a row and, when the slot holds a gun, an unload button. A tap on a gun
// equips it, a tap on the unload button empties the slot, a tap anywhere else closes the
// panel; it takes every touch on the screen while it is open.
#pragma once

#include "data/GameTypes.h"
#include "extension/advance/TouchDisableLayer.h"

namespace engine {
class UILayer;
} // namespace engine
class NUIStoreLayer;
class SpriteButton;
class SlideScroolView;

class SelectGunToGamingLayer : public TouchDisableLayer {
public:
    static constexpr int kListTag = 100;

    // `store` (not owned) is told what was chosen; null only in tests of the panel alone.
    static SelectGunToGamingLayer* create(GunType gun, NUIStoreLayer* store = nullptr);
    ~SelectGunToGamingLayer() override;

    engine::UILayer* getLayoutLayer() const { return m_pLayoutLayer; }
    SpriteButton* getUnloadButton() const { return m_pUnloadButton; }
    SlideScroolView* getGunList() const { return m_pList; }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    bool initWithGun(GunType gun, NUIStoreLayer* store);
    void onGunListItemTapped(engine::Ref* view);
    void onGunChosen(int gun);
    void onUnloadPressed(engine::Ref* sender);
    void slideOut();

    NUIStoreLayer* m_pStore = nullptr;          // not owned
    engine::UILayer* m_pLayoutLayer = nullptr;  // child
    SpriteButton* m_pUnloadButton = nullptr;    // child
    SlideScroolView* m_pList = nullptr;         // child of the layout's list panel
    engine::Touch* m_pTouch = nullptr;  // the touch in progress, not retained
    bool m_bTouchTaken = false;         // the list or the unload button took it
    bool m_bUnloadPressed = false;      // ... and which of the two
    bool m_bClosing = false;
};
