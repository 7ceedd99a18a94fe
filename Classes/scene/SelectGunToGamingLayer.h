// SelectGunToGamingLayer: the equip panel of one store slot. It slides in with the player's
// owned guns in a row and, when the slot holds a gun, an unload button. A tap on a gun
// equips it, a tap on the unload button empties the slot, a tap anywhere else closes the
// panel; it takes every touch on the screen while it is open.
#pragma once

#include <memory>

#include "data/GameTypes.h"
#include "extension/advance/TouchDisableLayer.h"

namespace engine {
class UILayer;
} // namespace engine
class NUIStoreLayer;
class SpriteButton;
class StoreRowList;

class SelectGunToGamingLayer : public TouchDisableLayer {
public:
    static constexpr int kListTag = 100;

    // `store` (not owned) is told what was chosen; null only in tests of the panel alone.
    static SelectGunToGamingLayer* create(GunType gun, NUIStoreLayer* store = nullptr);
    ~SelectGunToGamingLayer() override;

    engine::UILayer* getLayoutLayer() const { return m_pLayoutLayer; }
    SpriteButton* getUnloadButton() const { return m_pUnloadButton; }
    StoreRowList* getGunList() const { return m_pList.get(); }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    bool initWithGun(GunType gun, NUIStoreLayer* store);
    void onGunChosen(int gun);
    void onUnloadPressed(engine::Ref* sender);
    void slideOut();

    NUIStoreLayer* m_pStore = nullptr;          // not owned
    engine::UILayer* m_pLayoutLayer = nullptr;  // child
    SpriteButton* m_pUnloadButton = nullptr;    // child
    std::unique_ptr<StoreRowList> m_pList;
    engine::Touch* m_pTouch = nullptr;  // the touch in progress, not retained
    bool m_bTouchTaken = false;         // the list or the unload button took it
    bool m_bClosing = false;
};
