// NUIStoreLayer: the gun store, the last screen before every battle. The player browses the
// eighteen guns, buys them, upgrades four attributes of each owned gun, fills the four
// equip slots, opens the skill view and the player panel, and starts the battle. Built once
// and kept by the world; every visit puts the same screen into a new scene (rebirth()).
#pragma once

#include "data/GameTypes.h"
#include "extension/advance/UIBaseLayer.h"
#include "scene/BackKey.h"

namespace engine {
class Sprite;
class UIButton;
class UILayer;
} // namespace engine
class SlideScroolView;
class UI_WhetherBuy;

class NUIStoreLayer : public UIBaseLayer, public BackKeyScreen {
public:
    // Tags and z-orders the screen's children are found by.
    static constexpr int kBuyDialogTag = 10000;
    static constexpr int kSkillViewTag = 999;
    static constexpr int kDialogZOrder = 100;
    static constexpr int kItemPictureTag = 1002;
    static constexpr int kItemFrameTag = 1000;
    static constexpr int kItemGlowTag = 1010;
    static constexpr int kItemLockTag = 1001;
    static constexpr float kArrowStep = 99.0f;

    ENGINE_CREATE_FUNC(NUIStoreLayer)
    NUIStoreLayer();
    ~NUIStoreLayer() override;
    bool init() override;
    // The skill view's back button while the view is open, otherwise the store's own.
    engine::Node* backKeyButton() const override;

    virtual int getm_nCurPressBtn() const { return m_nCurPressBtn; }
    virtual void setm_nCurPressBtn(int slot) { m_nCurPressBtn = slot; }
    virtual engine::Sprite* getm_pEqupGunSelect() const { return m_pEqupGunSelect; }
    virtual void setm_pEqupGunSelect(engine::Sprite* marker);

    // Called each time the kept screen is put into a new scene.
    void rebirth();
    void update(float dt) override;

    // ---- refreshes
    void updateCurGunInfoShow();
    void updateCurShow(GunType gun);
    void updateFourBtnShow();
    void updateGunNameSprite();
    void updateCurrencyValue();
    void updateStrengthValue();

    // ---- the gun list, the buy button and the upgrades
    void onGunInfoSelectCallBack(int gun);
    void onListArrowPressed(bool towardsLastItems);
    // The gun list's call-backs: an item tapped (the view carries its tag), the list moved.
    void onGunListItemTapped(engine::Ref* view);
    void onGunListMoved(engine::Ref* view);
    void onBuyGunPressed();
    void onWetherBuyDialogPressYes(UI_WhetherBuy* dialog);
    void onWetherBuyDialogPressNo(UI_WhetherBuy* dialog);
    void onUpdatePressed(int row);
    void createUpdateAnimation();
    // 10 coins, 11 diamonds.
    void showCoinsZuanShiXunZhangNotEnough(int kind);

    // ---- equip slots (the equip panel calls these for slot m_nCurPressBtn)
    void onFourGunPressedCallBack(int slot);
    void showEquipGunDialog();
    void equipGun(GunType gun);
    void unLoadPressedGun();
    void hideSlotMarker();

    // ---- the start and back buttons
    void onFirePressed();
    void onReturnBtnPressed();

    // ---- the skill view and the player panel
    void onSkillUpdatePressedCallBack();
    void onSkillPressed(int skill);
    void onSKillUpdateLayerUpdatePressed();
    void updateSkillLayer();
    void onExitSkillUpdateLayer();
    static bool isSkillUnClock(int skill);
    void onPlayerPressed();

    // ---- tutorial
    void showTeaching(int step);

    // For tests and for the scenes around the screen.
    GunType getShownGun() const { return m_eShownGun; }
    int getBuyButtonState() const { return m_nBuyState; }
    int getSelectedSkill() const { return m_nSelectedSkill; }
    SlideScroolView* getGunList() const { return m_pGunList; }
    // The list item of a gun; null when the list does not hold it.
    engine::Sprite* gunListItem(GunType gun) const;
    engine::UILayer* getSkillView() const { return m_pSkillView; }

private:
    void wireButtons();
    void buildGunList();
    void addGunListItem(GunType gun);
    void refreshListItems();
    void refreshArrows();
    void refreshUpgradeRows();
    void refreshSkillLayerLabels(int skill, int grade);
    void wireSkillView();
    void onUpgradeEffectEnded();
    void removeHint(int tag);
    void completeTeaching(int step);
    engine::Node* tutorialTarget(int step);

    int m_nCurPressBtn = 0;
    engine::Sprite* m_pEqupGunSelect = nullptr;  // retained
    GunType m_eShownGun = GUN_SHOUQIANG_1;
    int m_nBuyState = 0;
    SlideScroolView* m_pGunList = nullptr;  // child of the list panel of the layout
    engine::Sprite* m_pLevelUpRight = nullptr;   // children
    engine::Sprite* m_pLevelUpLeft = nullptr;
    engine::Sprite* m_pLevelUpCentre = nullptr;
    int m_nSelectedSkill = 0;
    engine::UILayer* m_pSkillView = nullptr;  // retained (the world's cache holds it too)
    bool m_bSkillViewWired = false;
};
