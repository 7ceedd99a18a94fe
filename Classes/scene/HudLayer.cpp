// HudLayer: construction (the layout's widgets, the sticks' and buttons' sprites, the gun in
// hand), touch registration, pause and the hand-off to the win and failed dialogs.
#include "scene/HudLayer.h"

#include <cstdio>

#include "data/GameWorld.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/TouchDispatcher.h"
#include "engine/UIButton.h"
#include "engine/UILabelAtlas.h"
#include "engine/UILayer.h"
#include "extension/advance/SpriteButton.h"
#include "game/advance/CCObjectCache.h"
#include "game/utils/Tools.h"
#include "scene/BattleDialogs.h"
#include "scene/HudFlyer.h"
#include "scene/HudLayerParts.h"
#include "scene/HudWidgetNames.h"
#include "scene/StageScene.h"
#include "sprite/Hero.h"

using namespace hudparts;

bool HudLayer::m_bIsShooting = false;
bool HudLayer::m_bIsHeld = false;
const engine::Vec2 HudLayer::kMoveStickCentre(95.0f, 95.0f);
const engine::Vec2 HudLayer::kFireStickCentre(709.5f, 90.0f);
const engine::Vec2 HudLayer::kReloadButtonPos(598.5f, 57.0f);
// Ordered by slot: initUI places the buttons here and setGunZheDangPos slides the frame to the
// same x.
const engine::Vec2 HudLayer::kGunButtonPos[4] = {{300, 40}, {370, 40}, {440, 40}, {510, 40}};

namespace {

constexpr const char* kLayoutFile = "UI/Game_HudLayer/Game_HudLayer.ExportJson";
constexpr int kHudLayoutCacheKey = 0;

// One table for all HUDs, filled during static initialisation, so battledialogs::openers() must
// not depend on globals of other files that need their own run-time initialisation.
HudLayer::DialogOpeners g_dialogOpeners = battledialogs::openers();

} // namespace

// The hero's position is relative to its parent, so the parent does the conversion. On false, out
// still holds whatever the caller put there.
bool HudLayer::heroScreenPosition(engine::Vec2& out)
{
    Hero* hero = stageHero();
    if (!hero || !hero->getParent() || !hero->isRunning()) return false;
    out = hero->getParent()->convertToWorldSpace(hero->getPosition());
    return true;
}

HudLayer::DialogOpeners& HudLayer::dialogOpeners()
{
    return g_dialogOpeners;
}

// Room is set aside up front so that the first four fingers on a stick cause no allocation in
// battle; more still work, the vector just grows.
HudLayer::HudLayer()
{
    m_pDirTouch.reserve(4);
    m_pFireTouch.reserve(4);
    m_sScratch.reserve(32);
    m_sShownCoinsCode.reserve(32);
    m_sShownDiamondsCode.reserve(32);
    m_vDiamondFlyers.reserve(8);
}

// Gives back the references held apart from the node tree. The other sprites and buttons are
// children and go with the layer; the banner may never have been made, hence safeRelease.
HudLayer::~HudLayer()
{
    for (engine::Touch* t : m_pDirTouch) t->release();
    for (engine::Touch* t : m_pFireTouch) t->release();
    engine::safeRelease(m_pSuppliesBanner);
    for (HudFlyer* flyer : m_vDiamondFlyers) flyer->release();
}

// The order matters: initWidget gives getWidget its layout, wireLayout looks the widgets up in it,
// and initUI finishes by selecting a gun, which refreshes the read-outs.
bool HudLayer::init()
{
    if (!UIBaseLayer::init()) return false;
    m_tWinSize = engine::Director::getInstance()->getWinSize();
    m_pGameUIBatch = engine::SpriteBatchNode::create("pic/pic_game_1.pvr.ccz", 29);
    if (m_pGameUIBatch) addChild(m_pGameUIBatch);

    // The prebuilt layout of the battle side's cache, or the file when there is none.
    engine::UILayer* layout = nullptr;
    if (CCObjectCache* cache = GameWorld::shared()->getm_pUILayerCache())
        layout = dynamic_cast<engine::UILayer*>(cache->getObj(kHudLayoutCacheKey));
    if (!layout) layout = engine::UILayer::createWithFile(kLayoutFile);
    initWidget(layout);
    wireLayout();
    initUI();
    return true;
}

// Binds the layout's widgets by name. A lookup that finds nothing, or a widget of another type,
// leaves out that part while the rest is still wired.
void HudLayer::wireLayout()
{
    GameWorld* world = GameWorld::shared();
    const bool endless = world->m_nGamingMode == 1;
    if (auto* pause = dynamic_cast<engine::UIButton*>(getWidget(hudwidgets::kPause))) {
        pause->setPressedActionEnabled(true);
        pause->addReleaseListener([this](engine::UIWidget*) { onPauseGamePressed(); });
    }
    if (auto* help = dynamic_cast<engine::UIButton*>(getWidget(hudwidgets::kHelp))) {
        help->addReleaseListener([this](engine::UIWidget*) { showControlsOverlay(); });
    }
    engine::Vec2 hpPos(54, 412);
    if (engine::UIWidget* slot = getWidget(hudwidgets::kHitPoints)) hpPos = slot->getPosition();
    m_pHPSprite = engine::Sprite::create("pic/xuetiao02.png");
    if (m_pHPSprite) {
        // Anchored at the middle of the left edge, so a narrower bar shrinks towards its left end.
        m_pHPSprite->setAnchorPoint(engine::Vec2(0, 0.5f));
        m_pHPSprite->setPosition(hpPos);
        addChild(m_pHPSprite, 100);
    }
    engine::UIWidget* caption = getWidget(hudwidgets::kWaveCaption);
    engine::UIWidget* wave = getWidget(hudwidgets::kWaveNumber);
    m_pWaveNumberLabel = dynamic_cast<engine::UILabelAtlas*>(wave);
    if (caption) caption->setVisible(endless);
    if (wave) wave->setVisible(endless);
    // Comes after m_pWaveNumberLabel is set, since that label is the one that shows the number.
    if (endless) doUpdateInfiniteNum();
    m_pCoinsLabel = dynamic_cast<engine::UILabelAtlas*>(getWidget(hudwidgets::kCoins));
    m_pDiamondsLabel = dynamic_cast<engine::UILabelAtlas*>(getWidget(hudwidgets::kDiamonds));

    // Anger gauge: one segment per anger point of the level, at the layout's wells.
    Hero* hero = stageHero();
    const int points = hero ? hero->getm_nSkillPointNum() : 0;
    char name[32];
    for (int i = 0; i < points; ++i) {
        std::snprintf(name, sizeof name, hudwidgets::kAngerWellFormat, i);
        engine::UIWidget* well = getWidget(name);
        engine::Sprite* segment = engine::Sprite::create("pic/xuetiao03.png");
        // A skipped well leaves no gap in m_pAngerPro, so an index there is not always the well's
        // number: without well 1, entry 1 belongs to well 2.
        if (!well || !segment) continue;
        segment->setAnchorPoint(engine::Vec2(0, 0.5f));
        segment->setPosition(well->getPosition());
        segment->setTextureRect(engine::Rect(0, 0, 0, 7));
        addChild(segment, 100);
        m_pAngerPro.push_back(segment);
    }
    m_pAngerButton = dynamic_cast<engine::UIButton*>(getWidget(hudwidgets::kAnger));
    if (m_pAngerButton) {
        m_pAngerButton->setPressedActionEnabled(true);
        m_pAngerButton->setVisible(false);
        m_pAngerButton->setEnabled(false);
        if (endless) m_pAngerButton->setTouchEnabled(false);
        m_pAngerRing = frameSprite("icon_donghua01.png", m_pAngerButton->getPosition());
        engine::Animation* turn = engine::Animation::create();
        for (int i = 1; i <= 6; ++i) {
            std::snprintf(name, sizeof name, "icon_donghua0%d.png", i);
            turn->addSpriteFrameWithName(name);
        }
        // Six frames at 0.1 s make a turn of 0.6 s. The endless action is started once and the
        // ring merely hidden, so showing it takes no more than setVisible.
        turn->setDelayPerUnit(0.1f);
        m_pAngerRing->runAction(engine::RepeatForever::create(engine::Animate::create(turn)));
        m_pAngerRing->setVisible(false);
        addChild(m_pAngerRing, 99);
        wireAngerButton();
    }
    // The skill buttons take these places (they stay hidden themselves).
    for (const char* place : {hudwidgets::kFreeze, hudwidgets::kBomb})
        if (engine::UIWidget* w = getWidget(place)) w->setVisible(false);
    initSkillButtons();
}

// Builds the parts that do not come from the layout. Depths settle the overlaps: stick bases at 1
// lie under their knobs at 2, and the selection frame at 3 lies under the gun buttons at 90.
void HudLayer::initUI()
{
    addChild(frameSprite("n_shoubing_L.png", kMoveStickCentre), 1);
    addChild(frameSprite("n_shoubing_R.png", kFireStickCentre), 1);
    m_pLeftTouchSprite = frameSprite("n_shoubing_L02.png", kMoveStickCentre);
    addChild(m_pLeftTouchSprite, 2);
    m_pRightTouchSprite = frameSprite("n_shoubing_R02.png", kFireStickCentre);
    addChild(m_pRightTouchSprite, 2);

    if (m_pGameUIBatch) {
        m_pGameUIBatch->addChild(frameSprite("n_zidanj.png", engine::Vec2(616.5f, 90)), -1);
        m_pAndBulletProgressSprite = frameSprite("zidan_10.png", engine::Vec2(632, 17));
        m_pAndBulletProgressSprite->setAnchorPoint(engine::Vec2(0.5f, 0));
        // The full height, taken while the gauge picture is still uncropped; the bottom anchor
        // keeps its foot in place when it is shortened.
        m_fAndBulletProgressSpriteHeight = m_pAndBulletProgressSprite->getContentSize().height;
        m_pGameUIBatch->addChild(m_pAndBulletProgressSprite, 0);
        m_pGameUIBatch->addChild(frameSprite("shuzi_xiegang.png", engine::Vec2(590, 20)), 0);
    }

    if (engine::SpriteFrame* reload = frameNamed("n_zidanj02.png")) {
        m_pReloadButton = SpriteButton::createWithFrame(reload, nullptr, nullptr);
        // A bigger touch area than the picture: 1.3 x wide, 1.5 x high.
        const engine::Size picture = m_pReloadButton->getContentSize();
        // The picture is then moved to the middle of the larger area, 0.65 and 0.75 being half of
        // 1.3 and 1.5: a 100 x 40 picture gets a 130 x 60 button with its sprite at (65, 30).
        m_pReloadButton->setContentSize(engine::Size(picture.width * 1.3f, picture.height * 1.5f));
        m_pReloadButton->getSprite()->setPosition(engine::Vec2(picture.width * 0.65f, picture.height * 0.75f));
        m_pReloadButton->setPosition(kReloadButtonPos);
        m_pReloadButton->setPressedUpHandler(this, menu_selector(HudLayer::onAndBulletBtnPressed));
        addChild(m_pReloadButton, 0);
    }

    m_pGunFrame = frameSprite("kuang_zhuangbei02.png", kGunButtonPos[0]);
    addChild(m_pGunFrame, 3);
    // Both tables run by slot, as getGunButton does; reordering one alone would make a button act
    // for another slot.
    SpriteButton** buttons[4] = {&m_pFirstGun, &m_pSecondGun, &m_pThirdGun, &m_pFourGun};
    const SEL_MenuHandler handlers[4] = {menu_selector(HudLayer::onm_pFirstGunPressed),
                                         menu_selector(HudLayer::onm_pSecondGunPressed),
                                         menu_selector(HudLayer::onm_pThirdGunPressed),
                                         menu_selector(HudLayer::onm_pFourGunPressed)};
    GameWorld* world = GameWorld::shared();
    for (int slot = 0; slot < 4; ++slot) {
        engine::SpriteFrame* picture = frameNamed(gunPicture(world->getGunTypeOfID(slot)));
        // A slot without a gun picture still gets a button, so a gift can be put there. If the
        // plain frame is missing too, the member stays null and callers of getGunButton must allow
        // for it.
        if (!picture) picture = frameNamed("kuang_zhuangbei.png");
        if (!picture) continue;
        SpriteButton* button = SpriteButton::createWithFrame(picture, nullptr, nullptr);
        button->setPosition(kGunButtonPos[slot]);
        button->setPressedUpHandler(this, handlers[slot]);
        addChild(button, 90);
        *buttons[slot] = button;
    }

    m_pNBCurBulletResidue = engine::LabelAtlas::create("0", "pic/zi_11x16.png", 11, 16, '0');
    m_pNBCurBulletAll = engine::LabelAtlas::create("0", "pic/zi_11x16.png", 11, 16, '0');
    const engine::Vec2 places[2] = {{574, 20}, {605, 20}};
    engine::LabelAtlas* labels[2] = {m_pNBCurBulletResidue, m_pNBCurBulletAll};
    for (int i = 0; i < 2; ++i) {
        if (!labels[i]) continue;
        labels[i]->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        labels[i]->setPosition(places[i]);
        addChild(labels[i], 4);
    }

    // Runs once the buttons, frame and counters exist, because changeGun refreshes the read-outs
    // and the frame slides to the slot. With no gun carried the slot is -1 and the frame stays
    // where it is.
    const int slot = getDefaultGunID(world->m_mapEquipGun);
    changeGun(slot);
    setGunZheDangPos(slot);
    if (Hero* hero = stageHero()) hero->changeAction(hero->getm_eCurActionState(), hero->getm_eDirection(), true);
    initTeachingHooks();
}

void HudLayer::onEnterTransitionDidFinish()
{
    UIBaseLayer::onEnterTransitionDidFinish();
    registerWithTouchDispatcher();
}

// May be called more than once: the isRegistered test keeps a second call from adding the HUD
// twice.
void HudLayer::registerWithTouchDispatcher()
{
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    if (!dispatcher->isRegistered(this)) dispatcher->addTargetedDelegate(this, kTouchPriority, true);
}

// Without a stage the answer is running, so the tutorial checks in the button handlers do not
// apply.
int HudLayer::gameState() const
{
    return StageScene::stageScene ? StageScene::stageScene->getm_nGameState() : GAME_STATE_RUNNING;
}

// ---------------------------------------------------------------- dialogs and pause

void HudLayer::onPause()
{
    // Starts from the HUD itself, while onPauseGamePressed starts from the parent and so takes in
    // the nodes beside the HUD.
    Tools::pauseAllChildren(this);
}

void HudLayer::onResume()
{
    Tools::resumeAllChildren(this);
}

void HudLayer::showGamewinDialog()
{
    if (g_dialogOpeners.openWin) g_dialogOpeners.openWin(this);
    else engine::log("HudLayer: the stage is won (no win dialog installed)");
}

void HudLayer::showGameFailedDialog()
{
    if (g_dialogOpeners.openFailed) g_dialogOpeners.openFailed(this);
    else engine::log("HudLayer: the stage is lost (no failed dialog installed)");
}

void HudLayer::onPauseGamePressed()
{
    // Never refused: a tutorial step can wait on something the player cannot do, and the
    // pause dialog is the way out.
    if (!g_dialogOpeners.openPause) {
        engine::log("HudLayer: pause pressed (no pause dialog installed)");
        return;
    }
    // Pausing comes before the opener, so the dialog is not yet in the tree when the pause is
    // applied. The opener is tested even earlier, because a battle paused without a dialog would
    // have nothing on screen to resume it.
    Tools::pauseAllChildren(getParent());
    g_dialogOpeners.openPause(this);
}
