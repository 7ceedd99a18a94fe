#include "scene/HudLayer.h"

#include <cmath>
#include <cstdio>

#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/ProgressTimer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/UIButton.h"
#include "engine/UILabelAtlas.h"
#include "engine/UILayer.h"
#include "extension/advance/SpriteButton.h"
#include "game/advance/CCObjectCache.h"
#include "game/utils/Tools.h"
#include "map/HTMXTiledMap.h"
#include "platform/MusicHelper.h"
#include "scene/SimpleDPadDelegate.h"
#include "scene/StageScene.h"
#include "sprite/Hero.h"
#include "sprite/WeaponManager.h"

bool HudLayer::m_bIsShooting = false;
bool HudLayer::m_bIsHeld = false;
const engine::Vec2 HudLayer::kMoveStickCentre(95.0f, 95.0f);
const engine::Vec2 HudLayer::kFireStickCentre(709.5f, 90.0f);
const engine::Vec2 HudLayer::kReloadButtonPos(598.5f, 57.0f);
const engine::Vec2 HudLayer::kGunButtonPos[4] = {{300, 40}, {370, 40}, {440, 40}, {510, 40}};

namespace {

constexpr const char* kLayoutFile = "UI/Game_HudLayer/Game_HudLayer.ExportJson";
constexpr int kHudLayoutCacheKey = 0;
constexpr float kRadToDeg = 57.29578f;
constexpr float kKnobMoveTime = 0.02f;
constexpr int kColLoaded = 7, kColCapacity = GUN_ATTR_CAPACITY, kColReloadStep = 2;
constexpr int kTeachTags[] = {1114, 1115, 1116, 1117};

HudLayer::DialogOpeners g_dialogOpeners;

Hero* stageHero()
{
    return StageScene::stageScene ? StageScene::stageScene->getm_pHero() : nullptr;
}

WeaponManager* stageWeapons()
{
    return StageScene::stageScene ? StageScene::stageScene->getm_pWeaponManager() : nullptr;
}

int slotInHand()
{
    WeaponManager* weapons = stageWeapons();
    return weapons ? weapons->getm_nCurGun() : -1;
}

float* slotRow(int slot)
{
    return slot >= 0 && slot < kEquipSlotCount ? GameWorld::shared()->m_aSlotGunAttribute[slot] : nullptr;
}

const char* gunPicture(GunType gun)
{
    static const char* const pictures[kGunCount] = {
        "shouqiangxiao1.png", "jiqiangx1.png", "sandanx1.png", "jujix1.png", "shouqiangxiao2.png", "jiqiangx2.png",
        "sandanx2.png", "jujix2.png", "shouqiangxiao3.png", "jiqiangx3.png", "sandanx3.png", "jujix3.png",
        "shouqiangxiao4.png", "jiqiangx4.png", "sandanx4.png", "jujix4.png", "jiatlx.png", "rpgx.png"};
    return gun >= 0 && gun < kGunCount ? pictures[gun] : "kuang_zhuangbei.png";
}

engine::SpriteFrame* frameNamed(const char* name)
{
    return engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
}

// A sprite of a frame; an empty sprite (which draws nothing) when the frame is missing.
engine::Sprite* frameSprite(const char* name, const engine::Vec2& position)
{
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
    sprite->setPosition(position);
    return sprite;
}

// The direction bucket of the move stick; false exactly on a gap between buckets.
bool bucketOf(float d, EightDirection& out)
{
    const float gaps[] = {33.75f, 56.25f, 123.75f, 146.25f};
    for (float g : gaps)
        if (d == g || d == -g) return false;
    out = Hero::getDir_From_To_Point(-d / kRadToDeg);
    return true;
}

} // namespace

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

HudLayer::HudLayer()
{
    m_pDirTouch.reserve(4);
    m_pFireTouch.reserve(4);
    m_sScratch.reserve(32);
    m_sShownCoinsCode.reserve(32);
    m_sShownZuanCode.reserve(32);
}

HudLayer::~HudLayer()
{
    for (engine::Touch* t : m_pDirTouch) t->release();
    for (engine::Touch* t : m_pFireTouch) t->release();
}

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

void HudLayer::wireLayout()
{
    GameWorld* world = GameWorld::shared();
    const bool endless = world->m_nGamingMode == 1;
    if (auto* pause = dynamic_cast<engine::UIButton*>(getWidget("Button_799"))) {
        pause->setPressedActionEnabled(true);
        pause->addReleaseListener([this](engine::UIWidget*) { onPauseGamePressed(); });
    }
    if (auto* help = dynamic_cast<engine::UIButton*>(getWidget("Button_help"))) {
        help->addReleaseListener([this](engine::UIWidget*) { showControlsOverlay(); });
    }
    engine::Vec2 hpPos(54, 412);
    if (engine::UIWidget* slot = getWidget("ImageView_798")) hpPos = slot->getPosition();
    m_pHPSprite = engine::Sprite::create("pic/xuetiao02.png");
    if (m_pHPSprite) {
        m_pHPSprite->setAnchorPoint(engine::Vec2(0, 0.5f));
        m_pHPSprite->setPosition(hpPos);
        addChild(m_pHPSprite, 100);
    }
    engine::UIWidget* caption = getWidget("Image_waveNum");
    engine::UIWidget* wave = getWidget("AtlasLabel_waveNum");
    if (caption) caption->setVisible(endless);
    if (wave) wave->setVisible(endless);
    if (endless) doUpdateInfiniteNum();
    m_pCoinsLabel = dynamic_cast<engine::UILabelAtlas*>(getWidget("LabelAtlas_801"));
    m_pZuanLabel = dynamic_cast<engine::UILabelAtlas*>(getWidget("LabelAtlas_2030"));

    // Anger gauge: one segment per anger point of the level, at the layout's wells.
    Hero* hero = stageHero();
    const int points = hero ? hero->getm_nSkillPointNum() : 0;
    char name[32];
    for (int i = 0; i < points; ++i) {
        std::snprintf(name, sizeof name, "angerbg_%d", i);
        engine::UIWidget* well = getWidget(name);
        engine::Sprite* segment = engine::Sprite::create("pic/xuetiao03.png");
        if (!well || !segment) continue;
        segment->setAnchorPoint(engine::Vec2(0, 0.5f));
        segment->setPosition(well->getPosition());
        segment->setTextureRect(engine::Rect(0, 0, 0, 7));
        addChild(segment, 100);
        m_pAngerPro.push_back(segment);
    }
    m_pAngerButton = dynamic_cast<engine::UIButton*>(getWidget("Button_820"));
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
        turn->setDelayPerUnit(0.1f);
        m_pAngerRing->runAction(engine::RepeatForever::create(engine::Animate::create(turn)));
        m_pAngerRing->setVisible(false);
        addChild(m_pAngerRing, 99);
    }
    // The skill buttons take these places (they stay hidden themselves).
    for (const char* place : {"ImageView_1360", "ImageView_1359"})
        if (engine::UIWidget* w = getWidget(place)) w->setVisible(false);
}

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
        m_fAndBulletProgressSpriteHeight = m_pAndBulletProgressSprite->getContentSize().height;
        m_pGameUIBatch->addChild(m_pAndBulletProgressSprite, 0);
        m_pGameUIBatch->addChild(frameSprite("shuzi_xiegang.png", engine::Vec2(590, 20)), 0);
    }

    if (engine::SpriteFrame* reload = frameNamed("n_zidanj02.png")) {
        m_pReloadButton = SpriteButton::createWithFrame(reload, nullptr, nullptr);
        // A bigger touch area than the picture: 1.3 x wide, 1.5 x high.
        const engine::Size picture = m_pReloadButton->getContentSize();
        m_pReloadButton->setContentSize(engine::Size(picture.width * 1.3f, picture.height * 1.5f));
        m_pReloadButton->getSprite()->setPosition(engine::Vec2(picture.width * 0.65f, picture.height * 0.75f));
        m_pReloadButton->setPosition(kReloadButtonPos);
        m_pReloadButton->setPressedUpHandler(this, menu_selector(HudLayer::onAndBulletBtnPressed));
        addChild(m_pReloadButton, 0);
    }

    m_pGunFrame = frameSprite("kuang_zhuangbei02.png", kGunButtonPos[0]);
    addChild(m_pGunFrame, 3);
    SpriteButton** buttons[4] = {&m_pFirstGun, &m_pSecondGun, &m_pThirdGun, &m_pFourGun};
    const SEL_MenuHandler handlers[4] = {menu_selector(HudLayer::onm_pFirstGunPressed),
                                         menu_selector(HudLayer::onm_pSecondGunPressed),
                                         menu_selector(HudLayer::onm_pThirdGunPressed),
                                         menu_selector(HudLayer::onm_pFourGunPressed)};
    GameWorld* world = GameWorld::shared();
    for (int slot = 0; slot < 4; ++slot) {
        engine::SpriteFrame* picture = frameNamed(gunPicture(world->getGunTypeOfID(slot)));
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

void HudLayer::registerWithTouchDispatcher()
{
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance()->getTouchDispatcher();
    if (!dispatcher->isRegistered(this)) dispatcher->addTargetedDelegate(this, kTouchPriority, true);
}

int HudLayer::gameState() const
{
    return StageScene::stageScene ? StageScene::stageScene->getm_nGameState() : GAME_STATE_RUNNING;
}

void HudLayer::setm_fMoveRadians(float radians)
{
    m_fMoveRadians = radians;
    m_fMoveRadiansCos = static_cast<float>(std::cos(static_cast<double>(radians)));
    m_fMoveRadiansSin = static_cast<float>(std::sin(static_cast<double>(radians)));
}

// ---------------------------------------------------------------- sticks

bool HudLayer::hasTouch(const std::vector<engine::Touch*>& list, const engine::Touch* touch)
{
    for (const engine::Touch* t : list)
        if (t == touch) return true;
    return false;
}

bool HudLayer::removeTouch(std::vector<engine::Touch*>& list, engine::Touch* touch)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] != touch) continue;
        list.erase(list.begin() + static_cast<long>(i));
        touch->release();
        return true;
    }
    return false;
}

void HudLayer::updateDirectionForTouchLocation(const engine::Vec2& location)
{
    const engine::Vec2 d = location - kMoveStickCentre;
    setm_fMoveRadians(std::atan2(d.y, d.x));
    const float degrees = -m_fMoveRadians * kRadToDeg;
    Hero* hero = stageHero();
    if (!m_bIsShooting || GameWorld::shared()->m_nControlMode == 0) {
        if (hero) hero->setm_fRadians(m_fMoveRadians);
        EightDirection bucket;
        if (bucketOf(degrees, bucket)) m_eDir = bucket;
    } else if (hero) {
        m_eDir = hero->getm_eDirection();  // aiming decides the facing
    }
}

void HudLayer::setShootRadians(const engine::Vec2& location)
{
    const engine::Vec2 d = location - kFireStickCentre;
    m_fShootRadians = std::atan2(d.y, d.x);
    m_fShootRadiansCos = static_cast<float>(std::cos(static_cast<double>(m_fShootRadians)));
    m_fShootRadiansSin = static_cast<float>(std::sin(static_cast<double>(m_fShootRadians)));
}

void HudLayer::placeKnob(engine::Sprite* knob, const engine::Vec2& centre, const engine::Vec2& location, float radians,
                         bool animated)
{
    if (!knob) return;
    engine::Vec2 target = location;
    if (location.distanceSquared(centre) > kStickRadiusSquared)
        target = centre + engine::Vec2(kStickRadius * std::cos(radians), kStickRadius * std::sin(radians));
    // A direct placement also ends a glide still under way, which would carry the knob
    // back to where the finger first landed.
    knob->stopAllActions();
    if (animated) knob->runAction(engine::MoveTo::create(kKnobMoveTime, target));
    else knob->setPosition(target);
}

bool HudLayer::ccTouchBegan(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 location = touch->getLocation();
    const int state = gameState();
    const bool manual = GameWorld::shared()->m_nControlMode != 0;
    if (location.distanceSquared(kMoveStickCentre) <= kStickRadiusSquared) {
        if (state == GAME_STATE_TEACHING_BOMB_KILL) return false;
        m_bIsHeld = true;
        updateDirectionForTouchLocation(location);
        if (m_pDelegate) m_pDelegate->didChangeDirectionTo(this, m_eDir, m_fMoveRadians);
        touch->retain();
        m_pDirTouch.push_back(touch);
        placeKnob(m_pLeftTouchSprite, kMoveStickCentre, location, m_fMoveRadians, true);
        return true;
    }
    if (location.distanceSquared(kFireStickCentre) <= kStickRadiusSquared) {
        if (state == GAME_STATE_TEACHING || state == GAME_STATE_TEACHING_MOVE ||
            state == GAME_STATE_TEACHING_FILL_DANJIA || state == GAME_STATE_TEACHING_BOMB_KILL)
            return false;
        if (state == GAME_STATE_TEACHING_KILL_ENEMY) {
            removeChildByTag(kTeachTags[0], true);
            removeChildByTag(kTeachTags[1], true);
        }
        if (m_pFireTouch.empty()) {
            if (WeaponManager* weapons = stageWeapons()) weapons->setm_nCurHasShootNum(0);
        }
        touch->retain();
        m_pFireTouch.push_back(touch);
        m_bIsShooting = true;
        if (manual) {
            setShootRadians(location);
            placeKnob(m_pRightTouchSprite, kFireStickCentre, location, m_fShootRadians, true);
            if (m_pDelegate) m_pDelegate->didChangeShootingDir(this, m_fShootRadians);
        }
        return true;
    }
    return false;  // not on a stick: it goes on to the layers below
}

void HudLayer::ccTouchMoved(engine::Touch* touch, engine::Event*)
{
    const engine::Vec2 location = touch->getLocation();
    if (hasTouch(m_pDirTouch, touch)) {
        updateDirectionForTouchLocation(location);
        bool turnedToEnemy = false;
        if (GameWorld::shared()->m_nControlMode == 0) {
            Hero* hero = stageHero();
            engine::Vec2 enemy;
            if (hero && StageScene::stageScene->findNearestEnemy(hero->getPosition(), Hero::kAutoAimRange, enemy)) {
                const engine::Vec2 d = enemy - hero->getPosition();
                hero->changeAction(hero->getm_eCurActionState(), Hero::getDir_From_To_Point(std::atan2(d.y, d.x)), false);
                turnedToEnemy = true;
            }
        }
        if (!turnedToEnemy && m_pDelegate) m_pDelegate->isHoldingDirection(this, m_eDir, m_fMoveRadians);
        placeKnob(m_pLeftTouchSprite, kMoveStickCentre, location, m_fMoveRadians, false);
    } else if (hasTouch(m_pFireTouch, touch)) {
        if (GameWorld::shared()->m_nControlMode == 0) return;
        setShootRadians(location);
        placeKnob(m_pRightTouchSprite, kFireStickCentre, location, m_fShootRadians, false);
        if (m_pDelegate) m_pDelegate->isHoldingShooting(this, m_fShootRadians);
    }
}

void HudLayer::ccTouchEnded(engine::Touch* touch, engine::Event*)
{
    doCancelTouch(touch);
}

void HudLayer::ccTouchCancelled(engine::Touch* touch, engine::Event*)
{
    doCancelTouch(touch);
}

void HudLayer::doCancelTouch(engine::Touch* touch)
{
    if (removeTouch(m_pDirTouch, touch)) {
        if (!m_pDirTouch.empty()) return;
        placeKnob(m_pLeftTouchSprite, kMoveStickCentre, kMoveStickCentre, 0, true);
        m_bIsHeld = false;
        if (m_pDelegate) m_pDelegate->simpleDPadTouchEnded(this);
    } else if (removeTouch(m_pFireTouch, touch)) {
        if (!m_pFireTouch.empty()) return;
        m_bIsShooting = false;
        if (GameWorld::shared()->m_nControlMode != 0) {
            placeKnob(m_pRightTouchSprite, kFireStickCentre, kFireStickCentre, 0, true);
            if (m_pDelegate) m_pDelegate->stopShooting(this);
        }
    }
}

// ---------------------------------------------------------------- guns

int HudLayer::getDefaultGunID(const std::map<int, GunType>& slotMap)
{
    for (const auto& entry : slotMap)  // ordered by slot
        if (entry.second != GUN_NONE) return entry.first;
    return -1;
}

SpriteButton* HudLayer::getGunButton(int slot) const
{
    switch (slot) {
    case 0: return m_pFirstGun;
    case 1: return m_pSecondGun;
    case 2: return m_pThirdGun;
    case 3: return m_pFourGun;
    default: return nullptr;
    }
}

void HudLayer::giveGunBtnSprite(GunType gun, SpriteButton* button)
{
    if (!button) return;
    if (engine::SpriteFrame* picture = frameNamed(gunPicture(gun))) button->setNormalFrame(picture);
}

SpriteButton* HudLayer::getBtnAsGunType(GunType gun) const
{
    for (int slot = 0; slot < 4; ++slot)
        if (GameWorld::shared()->getGunTypeOfID(slot) == gun) return getGunButton(slot);
    return nullptr;
}

void HudLayer::setGunZheDangPos(int slot)
{
    if (!m_pGunFrame || slot < 0 || slot > 3) return;
    m_pGunFrame->stopAllActions();
    m_pGunFrame->runAction(engine::MoveTo::create(0.1f, engine::Vec2(kGunButtonPos[slot].x, 40)));
}

void HudLayer::replaceAGun(int slot)
{
    GameWorld* world = GameWorld::shared();
    world->m_mapEquipGun[slot] = m_eWillReplaceGunType;
    world->paddingGunAttribute();
    giveGunBtnSprite(m_eWillReplaceGunType, getGunButton(slot));
    Tools::resumeAllChildren(getParent());
    m_bNextPressGunIsReplace = false;
}

void HudLayer::onGunButton(int slot)
{
    if (m_bNextPressGunIsReplace) replaceAGun(slot);
    const GunType gun = GameWorld::shared()->getGunTypeOfID(slot);
    if (gun < 0 || gun >= kGunCount) return;  // an empty slot
    changeGun(slot);
    setGunZheDangPos(slot);
}

void HudLayer::onm_pFirstGunPressed(engine::Ref*) { onGunButton(0); }
void HudLayer::onm_pSecondGunPressed(engine::Ref*)
{
    if (gameState() == GAME_STATE_TEACHING_BOMB_KILL) return;
    onGunButton(1);
}
void HudLayer::onm_pThirdGunPressed(engine::Ref*) { onGunButton(2); }
void HudLayer::onm_pFourGunPressed(engine::Ref*) { onGunButton(3); }

void HudLayer::changeGun(int slot)
{
    if (Hero* hero = stageHero()) hero->changeGunType(slot);
    else if (WeaponManager* weapons = stageWeapons()) weapons->setm_nCurGun(slot);
    if (slot == 4 || slot == 5) {
        if (float* row = slotRow(slot)) row[kColLoaded] = row[kColCapacity];
    }
    if (WeaponManager* weapons = stageWeapons()) weapons->changeCurGunShootAttribute();
    updateAllShow();
}

// ---------------------------------------------------------------- reload and read-outs

void HudLayer::onAndBulletBtnPressed(engine::Ref*)
{
    const int state = gameState();
    if (state == GAME_STATE_TEACHING_MOVE || state == GAME_STATE_TEACHING_KILL_ENEMY) return;
    const int slot = slotInHand();
    float* row = slotRow(slot);
    if (!row || slot == 4 || slot == 5 || m_aGunReloading[slot]) return;
    const float loaded = row[kColLoaded], capacity = row[kColCapacity];
    GameWorld* world = GameWorld::shared();
    const float perBullet = world->getValueOfGunAttribute(world->getGunTypeOfID(slot), GUN_ATTR_BULLET_MONEY, GUN_MODE_VALUE);
    float missing = 0, bill = 0;
    const float coins = static_cast<float>(MoneyData::shared()->getCoinsNum());
    if (!WeaponManager::planReload(loaded, capacity, coins, perBullet, missing, bill)) return;
    const int cost = static_cast<int>(bill);
    if (cost > 0) {
        MoneyData::shared()->alertCoinsNum(-cost);
        if (Hero* hero = stageHero()) hero->showPromptOnBody(ActionSprite::PROMPT_COST, cost);
    }
    row[SLOT_ATTR_RELOAD_TARGET] = loaded + missing;
    m_aGunReloading[slot] = 1;
    MusicHelper::shared()->playEffect("raw/reload.mp3");
}

void HudLayer::finishReload(int slot)
{
    m_aGunReloading[slot] = 0;
    if (gameState() != GAME_STATE_TEACHING_FILL_DANJIA) return;
    removeChildByTag(kTeachTags[2], true);
    removeChildByTag(kTeachTags[3], true);
    if (StageScene::stageScene) StageScene::stageScene->setm_nGameState(GAME_STATE_RUNNING);
    GameWorld::shared()->doCompleteTeachingType(111);
}

void HudLayer::updateHPSprite()
{
    Hero* hero = stageHero();
    if (!m_pHPSprite || !hero) return;
    const float max = hero->getm_fMaxHP();
    const float fraction = max > 0 ? hero->getm_fHP() / max : 0;
    m_pHPSprite->setTextureRect(engine::Rect(0, 0, 127.0f * fraction, 18));
}

void HudLayer::updateCurAndBulletSpriteShow()
{
    float* row = slotRow(slotInHand());
    if (!m_pAndBulletProgressSprite || !row) return;
    int gauge = row[kColCapacity] > 0 ? static_cast<int>(std::floor(10.0f * row[kColLoaded] / row[kColCapacity])) : 0;
    if (gauge < 0) gauge = 0;
    if (gauge > 10) gauge = 10;
    if (gauge == m_nShownGauge) return;
    m_nShownGauge = gauge;
    char name[16];
    std::snprintf(name, sizeof name, "zidan_%02d.png", gauge);
    if (engine::SpriteFrame* frame = frameNamed(name)) m_pAndBulletProgressSprite->setDisplayFrame(frame);
}

void HudLayer::updateGunCapacityValue(int slot)
{
    float* row = slotRow(slot);
    if (!row) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(row[kColLoaded]));
    m_sScratch.assign(text);
    if (m_pNBCurBulletResidue) m_pNBCurBulletResidue->setString(m_sScratch);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(row[kColCapacity]));
    m_sScratch.assign(text);
    if (m_pNBCurBulletAll) m_pNBCurBulletAll->setString(m_sScratch);
}

void HudLayer::updateAllShow()
{
    updateCurAndBulletSpriteShow();
    updateGunCapacityValue(slotInHand());
}

void HudLayer::doUpdateInfiniteNum()
{
    auto* wave = dynamic_cast<engine::UILabelAtlas*>(getWidget("AtlasLabel_waveNum"));
    if (!wave) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", PlayerData::shared()->getInfiniteWave() + 1);
    m_sScratch.assign(text);
    wave->setStringValue(m_sScratch);
}

void HudLayer::updateAngerView()
{
    Hero* hero = stageHero();
    if (!hero) return;
    const int points = hero->getm_nSkillPointNum();
    if (points <= 0) {
        if (m_pAngerRing) m_pAngerRing->setVisible(false);
        if (m_pAngerButton) m_pAngerButton->setEnabled(false);
        return;
    }
    const float segment = hero->getm_fMaxAnger() / static_cast<float>(points);
    const int full = segment > 0 ? static_cast<int>(hero->getm_fCurAnger() / segment) : 0;
    if (m_pAngerRing) m_pAngerRing->setVisible(full >= 1);
    if (m_pAngerButton) m_pAngerButton->setEnabled(full >= 1);
    char name[32];
    for (int i = 0; i < points; ++i) {
        float width = 0;
        if (i < full) width = 35;
        else if (i == full && segment > 0) width = (hero->getm_fCurAnger() - segment * static_cast<float>(i)) / segment * 35.0f;
        if (i < static_cast<int>(m_pAngerPro.size())) m_pAngerPro[i]->setTextureRect(engine::Rect(0, 0, width, 7));
        std::snprintf(name, sizeof name, "anger_%d", i);
        if (engine::UIWidget* mark = getWidget(name)) mark->setVisible(i < full);
    }
}

void HudLayer::update(float)
{
    const int slot = slotInHand();
    float* row = slotRow(slot);
    Hero* hero = stageHero();
    engine::Node* ring = hero ? hero->getm_pAndBulletProgressTimer() : nullptr;
    if (row && m_aGunReloading[slot]) {
        if (ring) ring->setVisible(true);
        if (hero && row[kColCapacity] > 0) hero->updateAndBulletProgress(row[kColLoaded] / row[kColCapacity]);
        if (row[kColLoaded] < row[SLOT_ATTR_RELOAD_TARGET]) row[kColLoaded] += row[kColReloadStep];
        else finishReload(slot);
        if (row[kColLoaded] > row[kColCapacity]) {
            row[kColLoaded] = row[kColCapacity];
            if (m_aGunReloading[slot]) finishReload(slot);
        }
        updateAllShow();
    } else if (ring) {
        ring->setVisible(false);
    }

    // The money record keeps its amounts encoded; decode only when they change.
    MoneyData* money = MoneyData::shared();
    char text[16];
    if (m_pCoinsLabel && money->getStoredCoins() != m_sShownCoinsCode) {
        m_sShownCoinsCode.assign(money->getStoredCoins());
        std::snprintf(text, sizeof text, "%d", money->getCoinsNum());
        m_sScratch.assign(text);
        m_pCoinsLabel->setStringValue(m_sScratch);
    }
    if (m_pZuanLabel && money->getStoredDiamonds() != m_sShownZuanCode) {
        m_sShownZuanCode.assign(money->getStoredDiamonds());
        std::snprintf(text, sizeof text, "%d", money->getZuanNum());
        m_sScratch.assign(text);
        m_pZuanLabel->setStringValue(m_sScratch);
    }
    if (GameWorld::shared()->m_nGamingMode != 1) updateAngerView();
}

// ---------------------------------------------------------------- banners and icons

void HudLayer::showDropGoodsTishi()
{
    engine::Sprite* banner = frameSprite("zi_wuzi.png", engine::Vec2(966.5f, 430));
    addChild(banner, 2);
    banner->runAction(engine::Sequence::create({engine::EaseBackOut::create(engine::MoveTo::create(0.4f, engine::Vec2(384, 430))),
                                                engine::DelayTime::create(5.5f), engine::RemoveSelf::create(true)}));
}

void HudLayer::showManySSCome()
{
    engine::Sprite* top = frameSprite("tishikuang01.png", engine::Vec2(-200, 319.5f));
    addChild(top, 99);
    top->runAction(engine::Sequence::create({engine::MoveTo::create(0.3f, engine::Vec2(400, 319.5f)),
                                             engine::DelayTime::create(2.3f),
                                             engine::MoveTo::create(0.3f, engine::Vec2(-400, 319.5f)),
                                             engine::RemoveSelf::create(true)}));
    engine::Sprite* bottom = frameSprite("tishikuang02.png", engine::Vec2(1000, 249));
    addChild(bottom, 99);
    bottom->runAction(engine::Sequence::create({engine::MoveTo::create(0.3f, engine::Vec2(400, 249)),
                                                engine::DelayTime::create(2.3f),
                                                engine::MoveTo::create(0.3f, engine::Vec2(1200, 249)),
                                                engine::RemoveSelf::create(true)}));
    engine::Sprite* middle = frameSprite("tishikuang03.png", engine::Vec2(400, 284.5f));
    middle->setOpacity(0);
    addChild(middle, 98);
    middle->runAction(engine::Sequence::create({engine::DelayTime::create(0.2f), engine::FadeIn::create(1.5f),
                                                engine::FadeOut::create(1.5f), engine::RemoveSelf::create(true)}));
}

void HudLayer::showHasGotAZuanShi(const engine::Vec2& mapPoint)
{
    HTMXTiledMap* map = StageScene::stageScene ? StageScene::stageScene->getm_pHTMXTiledMap() : nullptr;
    const engine::Vec2 start = map ? map->getScreenPosFromMapPos(mapPoint) : mapPoint;
    engine::Sprite* icon = frameSprite("iconL_zuanshi.png", start);
    icon->setScale(0.25f);
    addChild(icon, 99);
    const engine::Vec2 centre(m_tWinSize.width / 2, m_tWinSize.height / 2);
    icon->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::EaseExponentialIn::create(engine::MoveTo::create(0.5f, centre)),
                                engine::ScaleTo::create(0.5f, 0.55f)}),
         engine::Spawn::create({engine::ScaleTo::create(0.5f, 1.0f), engine::DelayTime::create(1.0f)}),
         engine::Spawn::create({engine::EaseExponentialIn::create(
                                    engine::MoveTo::create(0.8f, engine::Vec2(35, m_tWinSize.height - 25))),
                                engine::ScaleTo::create(0.8f, 0.22f)}),
         engine::RemoveSelf::create(true)}));
}

// ---------------------------------------------------------------- dialogs and pause

void HudLayer::onPause()
{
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

void HudLayer::selectNextLevel()
{
    GameWorld* world = GameWorld::shared();
    if (world->m_nCurSmallLevel != GameWorld::kSmallLevels - 1) {
        world->m_nCurSmallLevel += 1;
    } else if (world->m_nCurBigLevel != GameWorld::kBigLevels - 1) {
        world->m_nCurBigLevel += 1;
        world->m_nCurSmallLevel = 0;
    }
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
    Tools::pauseAllChildren(getParent());
    g_dialogOpeners.openPause(this);
}
