// HudLayer: the layer over the stage during a battle. Twin sticks (move at (95, 95), fire at
// (709.5, 90), radius 78, any number of fingers each), four gun buttons with the selection
// frame, reload with its gauge and counters, hit points, coins, diamonds, the endless wave
// number, banners and fly-to icons, and the hand-off to the pause, win and failed dialogs.
// Its parts live in HudSticks, HudGuns (and reload), HudReadouts, HudBanners, HudTutorial
// and HudControlsOverlay; the layout's widget names in HudWidgetNames.h.
// Sticks reach the stage through SimpleDPadDelegate; the class-wide flags m_bIsHeld and
// m_bIsShooting tell the hero and the weapons whether the sticks are held. A single-touch
// handler at priority 3 that swallows the touches it takes (only those on a stick).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/GameTypes.h"
#include "engine/Geometry.h"
#include "extension/advance/UIBaseLayer.h"
#include "scene/BackKey.h"

namespace engine {
class LabelAtlas;
class Sprite;
class SpriteBatchNode;
class Touch;
class UIButton;
class UILabelAtlas;
class UILayer;
} // namespace engine
class SimpleDPadDelegate;
class HudFlyer;
class SpriteButton;
class XSkillButton;

class HudLayer : public UIBaseLayer, public BackKeyScreen {
public:
    static constexpr int kTouchPriority = 3;
    static constexpr float kStickRadius = 78.0f;
    static constexpr float kStickRadiusSquared = 6084.0f;
    static constexpr int kControlsOverlayTag = 100;
    // Depth of the battle's dialogs (pause, failed, anger, texts; the win one just under):
    // above the HUD's parts and the tutorial's hints and hands (99 to 101).
    static constexpr int kDialogZOrder = 200;
    static const engine::Vec2 kMoveStickCentre;
    static const engine::Vec2 kFireStickCentre;
    static const engine::Vec2 kReloadButtonPos;
    static const engine::Vec2 kGunButtonPos[4];

    // Openers of the dialogs the HUD hands over to (the pause, win and failed screens
    // install them); without one the hand-off is logged and the battle goes on.
    struct DialogOpeners {
        void (*openPause)(HudLayer* hud) = nullptr;
        void (*openWin)(HudLayer* hud) = nullptr;
        void (*openFailed)(HudLayer* hud) = nullptr;
        // A story text dialog at depth 1000 that calls `closed` when it closes; without
        // one the tutorial goes straight to what follows the dialog.
        void (*openStory)(HudLayer* hud, int textId, void (*closed)(HudLayer* hud)) = nullptr;
    };
    static DialogOpeners& dialogOpeners();

    ENGINE_CREATE_FUNC(HudLayer)
    HudLayer();
    ~HudLayer() override;
    bool init() override;
    // The back key: the close button of the controls overlay, the anger dialog or a gun
    // gift's offer while one is up, otherwise the pause button (HudBackKey.cpp).
    engine::Node* backKeyButton() const override;
    void initUI();
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void registerWithTouchDispatcher() override;

    static bool m_bIsShooting;
    static bool s_bDesktopHints;
    static bool m_bIsHeld;
    // Where the stage's hero stands on screen (design points); false without a battle.
    static bool heroScreenPosition(engine::Vec2& out);

    float getm_fMoveRadians() const { return m_fMoveRadians; }
    // Also sets the cosine and sine.
    void setm_fMoveRadians(float radians);
    float getm_fMoveRadiansCos() const { return m_fMoveRadiansCos; }
    float getm_fMoveRadiansSin() const { return m_fMoveRadiansSin; }
    float getm_fShootRadians() const { return m_fShootRadians; }
    float getm_fShootRadiansCos() const { return m_fShootRadiansCos; }
    float getm_fShootRadiansSin() const { return m_fShootRadiansSin; }
    long getm_lStartShootTime() const { return m_lStartShootTime; }
    void setm_lStartShootTime(long t) { m_lStartShootTime = t; }
    EightDirection getm_eDir() const { return m_eDir; }
    SimpleDPadDelegate* getm_pDelegate() const { return m_pDelegate; }
    void setm_pDelegate(SimpleDPadDelegate* delegate) { m_pDelegate = delegate; }
    bool getm_bNextPressGunIsReplace() const { return m_bNextPressGunIsReplace; }
    void setm_bNextPressGunIsReplace(bool replace) { m_bNextPressGunIsReplace = replace; }
    GunType getm_eWillReplaceGunType() const { return m_eWillReplaceGunType; }
    void setm_eWillReplaceGunType(GunType gun) { m_eWillReplaceGunType = gun; }
    bool isGunReloading(int slot) const { return slot >= 0 && slot < kEquipSlotCount && m_aGunReloading[slot] != 0; }
    int moveFingerCount() const { return static_cast<int>(m_pDirTouch.size()); }
    int fireFingerCount() const { return static_cast<int>(m_pFireTouch.size()); }
    engine::Sprite* getLeftKnob() const { return m_pLeftTouchSprite; }
    engine::Sprite* getRightKnob() const { return m_pRightTouchSprite; }
    engine::Sprite* getHPSprite() const { return m_pHPSprite; }
    engine::Sprite* getGunFrame() const { return m_pGunFrame; }
    engine::Sprite* getAndBulletProgressSprite() const { return m_pAndBulletProgressSprite; }
    engine::LabelAtlas* getCurBulletResidueLabel() const { return m_pNBCurBulletResidue; }
    engine::LabelAtlas* getCurBulletAllLabel() const { return m_pNBCurBulletAll; }
    SpriteButton* getGunButton(int slot) const;
    SpriteButton* getReloadButton() const { return m_pReloadButton; }

    void onPause();
    void onResume();
    void changeGun(int slot);
    void updateHPSprite();
    void updateCurAndBulletSpriteShow();
    void updateGunCapacityValue(int slot);
    void updateAllShow();
    void onAndBulletBtnPressed(engine::Ref* sender);
    static int getDefaultGunID(const std::map<int, GunType>& slotMap);
    void giveGunBtnSprite(GunType gun, SpriteButton* button);
    SpriteButton* getBtnAsGunType(GunType gun) const;
    void setGunZheDangPos(int slot);
    void replaceAGun(int slot);
    void onm_pFirstGunPressed(engine::Ref* sender);
    void onm_pSecondGunPressed(engine::Ref* sender);
    void onm_pThirdGunPressed(engine::Ref* sender);
    void onm_pFourGunPressed(engine::Ref* sender);

    // The freeze and bomb buttons (null without a stage to call).
    void initSkillButtons();
    XSkillButton* getBombButton() const { return m_pBombButton; }
    XSkillButton* getFreezeButton() const { return m_pFreezeButton; }
    // Both skills ready at once (an anger boon).
    void endSkillCoolDowns();

    // A gun gift's offer: the replace mode armed and a prompt with a way to keep the carried
    // guns; the next gun-button press hands the slot to the drop manager.
    static constexpr int kGunGiftPromptTag = 1140;
    bool showGunGiftOffer(GunType gun);
    void hideGunGiftOffer();
    void onKeepCarriedGunsPressed(engine::Ref* sender);

    void showDropGoodsTishi();
    void showManySSCome();
    void showHasGotAZuanShi(const engine::Vec2& mapPoint);
    void doUpdateInfiniteNum();
    // The anger gauge: segments filled from the hero's anger, ring and button live with it.
    void updateAngerView();
    // ---- anger mode (HudAnger.cpp)
    static constexpr int kAngerBoons = 8;
    static constexpr int kAngerDialogTag = 1128;
    static constexpr int kAngerHintFirstTag = 1132;    // the first use's hand on the first boon
    static constexpr int kAngerHintConfirmTag = 1133;  // then on the confirm button
    static constexpr int kAngerGuideTextTag = 2, kAngerGuidePlateTag = 3;  // inside either hint
    void wireAngerButton();
    // The tap on the anger button: the hero and enemies wait, the dialog opens.
    void onUseAngerPointCallBack(engine::Ref* sender);
    void onAngerChooseSelectPressed(engine::Ref* sender);
    void updateAngerShow();
    void onAngerDialogYesPressed(engine::Ref* sender);
    void onExitUseAngerDialogPressed(engine::Ref* sender);
    // The open anger dialog; null while it is closed.
    engine::UILayer* angerDialog() const;
    bool isAngerBoonChosen(int choice) const { return choice >= 0 && choice < kAngerBoons && m_aAngerChoose[choice]; }

    // The win dialog's "next" chooses the level by GameWorld::selectNextLevel.
    void showGamewinDialog();
    void showGameFailedDialog();
    void onPauseGamePressed();
    // The controls overlay (tag 100): how to play, with a button back to the battle that
    // also leaves a tutorial.
    void showControlsOverlay();
    // Tutorial set-up of the first two levels (walk-and-shoot, bomb) and what follows
    // their story dialogs: the ring, arrows and hints.
    void initTeachingHooks();
    static void onTeachMoveDialogClosed(HudLayer* hud);
    static void onTeachBombDialogClosed(HudLayer* hud);
    // On a desktop the hints that name a touch also name its key or mouse action.
    static void setDesktopHints(bool desktop) { s_bDesktopHints = desktop; }
    static const char* hintFrame(const char* touchHint, const char* desktopHint);
    // The walking tutorial's ring was reached: the finger and text at the fire stick.
    void showFireStickHint();
    // The shooting step is over: the finger and text at the reload button.
    void showReloadHint();
    void onControlsOverlayReturn(engine::Ref* sender);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void doCancelTouch(engine::Touch* touch);

private:
    void wireLayout();
    int gameState() const;
    void updateDirectionForTouchLocation(const engine::Vec2& location);
    void setShootRadians(const engine::Vec2& location);
    static void placeKnob(engine::Sprite* knob, const engine::Vec2& centre, const engine::Vec2& location,
                          float radians, bool animated);
    void onGunButton(int slot);
    void finishReload(int slot);
    // Per frame: the slot in hand fills while it reloads, with the hero's reload ring.
    void advanceReload();
    static bool removeTouch(std::vector<engine::Touch*>& list, engine::Touch* touch);
    static bool hasTouch(const std::vector<engine::Touch*>& list, const engine::Touch* touch);

    float m_fMoveRadians = 0, m_fMoveRadiansCos = 1, m_fMoveRadiansSin = 0;
    float m_fShootRadians = 0, m_fShootRadiansCos = 1, m_fShootRadiansSin = 0;
    long m_lStartShootTime = 0;
    EightDirection m_eDir = DIR_DOWN;
    SimpleDPadDelegate* m_pDelegate = nullptr;          // the stage, not owned
    std::vector<engine::Touch*> m_pDirTouch;            // retained
    std::vector<engine::Touch*> m_pFireTouch;           // retained
    engine::Sprite* m_pLeftTouchSprite = nullptr;       // child
    engine::Sprite* m_pRightTouchSprite = nullptr;      // child
    engine::SpriteBatchNode* m_pGameUIBatch = nullptr;  // child
    std::vector<engine::Sprite*> m_pAngerPro;           // children
    bool m_bNextPressGunIsReplace = false;
    GunType m_eWillReplaceGunType = GUN_NONE;
    int m_aGunReloading[kEquipSlotCount] = {};
    engine::Size m_tWinSize;
    engine::Sprite* m_pHPSprite = nullptr;              // child
    engine::UIButton* m_pAngerButton = nullptr;         // layout widget
    engine::Sprite* m_pAngerRing = nullptr;             // child
    engine::Sprite* m_pGunFrame = nullptr;              // child
    int m_aAngerChoose[8] = {};
    engine::Sprite* m_pAndBulletProgressSprite = nullptr;  // in the batch
    float m_fAndBulletProgressSpriteHeight = 0;
    engine::LabelAtlas* m_pNBCurBulletResidue = nullptr;   // child
    engine::LabelAtlas* m_pNBCurBulletAll = nullptr;       // child
    SpriteButton* m_pFirstGun = nullptr;                   // children
    SpriteButton* m_pSecondGun = nullptr;
    SpriteButton* m_pThirdGun = nullptr;
    SpriteButton* m_pFourGun = nullptr;
    SpriteButton* m_pReloadButton = nullptr;               // child
    XSkillButton* m_pBombButton = nullptr;                 // children
    XSkillButton* m_pFreezeButton = nullptr;
    engine::UILabelAtlas* m_pCoinsLabel = nullptr;         // layout widgets
    engine::UILabelAtlas* m_pDiamondsLabel = nullptr;
    std::string m_sShownCoinsCode, m_sShownDiamondsCode;  // the money record's text last shown
    int m_nShownGauge = -1;
    std::string m_sScratch;  // reused text buffer: read-outs allocate nothing per frame
    engine::UILabelAtlas* m_pWaveNumberLabel = nullptr;  // layout widget, endless mode
    HudFlyer* m_pSuppliesBanner = nullptr;         // retained, made at the first burst
    std::vector<HudFlyer*> m_vDiamondFlyers;       // retained, one per diamond in flight
};
