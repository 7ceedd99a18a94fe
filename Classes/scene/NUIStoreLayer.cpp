/*
 * Runs the store screen around one shown gun, m_eShownGun: the list picks it, and the buy button
 * and upgrade rows act on it. The handlers change the player's data through StoreRules or
 * GameWorld and then call updateCurGunInfoShow, which redraws the screen from that data, so no
 * widget holds state of its own. The slot pressed last, m_nCurPressBtn, links the four slot
 * buttons with the equip panel. Layout and gun list must exist before the first refresh. Numbered
 * teaching steps are woven through the handlers and move on with selecting, buying, equipping and
 * upgrading.
 */
#include "scene/NUIStoreLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/UIButton.h"
#include "engine/UIImageView.h"
#include "engine/UILayer.h"
#include "engine/Transition.h"
#include "engine/UIWidgetDescription.h"
#include "game/advance/CCObjectCache.h"
#include "game/advance/StoreRules.h"
#include "game/utils/XTools.h"
#include "platform/MusicHelper.h"
#include "scene/BattleStart.h"
#include "scene/HelpShieldLayer.h"
#include "scene/NUIBigLevelLayer.h"
#include "scene/SelectGunToGamingLayer.h"
#include "scene/StoreButtons.h"
#include "scene/UIAchievementLayer.h"
#include "scene/UI_BuZuToast.h"
#include "scene/UI_WhetherBuy.h"
#include "scene/UIChoosePlayer.h"
#include "scene/advance/SlideScroolView.h"

namespace {

// Size of the two picture tables below and upper bound for a shown gun, so a new GunType needs a
// new entry in both. An entry left out would be null, which showFrame skips.
constexpr int kGunListSize = 18;
const engine::Color3B kWhite{255, 255, 255};
const engine::Color3B kLockedGun{51, 51, 51};
const engine::Color3B kNotOwnedRow{166, 166, 166};

// Class and name pictures of each gun, by GunType.
const char* const kClassPictures[kGunListSize] = {
    "bzi_sou01.png", "bzi_bu01.png", "bzi_sandan01.png", "bzi_juji01.png", "bzi_sou02.png", "bzi_bu02.png",
    "bzi_sandan02.png", "bzi_juji02.png", "bzi_sou03.png", "bzi_bu03.png", "bzi_sandan03.png", "bzi_juji03.png",
    "bzi_sou04.png", "bzi_bu04.png", "bzi_sandan04.png", "bzi_juji04.png", "bzi_jtl.png", "bzi_hjt.png"};
const char* const kNamePictures[kGunListSize] = {
    "wqwenzi_M1911_2.png", "wqwenzi_M1A1_02.png",  "wqwenzi_M870_02.png", "wqwenzi_SVD_02.png",
    "wqwenzi_snack_02.png", "wqwenzi_SG550_02.png", "wqwenzi_M1_02.png",   "wqwenzi_M82A1_02.png",
    "wqwenzi_M400_02.png", "wqwenzi_aiguo_02.png", "wqwenzi_L6_02.png",   "wqwenzi_DH3_02.png",
    "wqwenzi_DVE_02.png",  "wqwenzi_lw_02.png",    "wqwenzi_T2_02.png",   "wqwenzi_zts_02.png",
    "wqwenzi_GTL_02.png",  "wqwenzi_HJT_02.png"};

// Widgets of the four upgrade rows, in row order (damage, fire interval, capacity, reload).
struct UpgradeRowWidgets {
    // Both the button to press and the place where the last-grade picture appears.
    const char* button;
    const char* value;
    // A printf pattern with one %d for the pip's index: hurt_%d names hurt_0 to hurt_6.
    const char* pips;
    // Shown only while the gun is owned and the attribute can still rise.
    const char* mark;
    // Price of the next grade in diamonds, hidden when it is 0.
    const char* cost;
};
// The index is the row number that StoreRules::upgradeAttributeOfRow turns into an attribute, so
// the order here must stay in step with it. The fourth button is the one without a number in its
// name.
const UpgradeRowWidgets kRows[StoreRules::kUpgradeRows] = {
    {"btn_updateGunAttrib_0", "LabelAtlas_1272", "hurt_%d", "upslideT_1", "label_zuanshi_0_0"},
    {"btn_updateGunAttrib_1", "LabelAtlas_1272_0", "speed_%d", "upslideT_2", "label_zuanshi_0_0_0"},
    {"btn_updateGunAttrib_2", "LabelAtlas_1272_1", "capa_%d", "upslideT_3", "label_zuanshi_0_0_1"},
    {"btn_updateGunAttrib", "LabelAtlas_1272_2", "fill_%d", "upslideT_4", "label_zuanshi_0_0_2"},
};
constexpr int kPipsPerRow = 7;

// The index is the slot number that GameWorld::getGunTypeOfID and StoreRules take.
const char* const kSlotButtons[StoreRules::kCarriedSlots] = {"Button_339", "Button_339_0", "Button_339_1",
                                                              "Button_339_2"};

// Takes the result of a widget lookup unchecked: a null widget fails both casts and nothing
// happens. A null frame keeps the present picture. A button gets the same frame for all its
// states, so pressing or disabling it does not change the picture.
void showFrame(engine::UIWidget* widget, const char* frame)
{
    if (!frame) return;
    if (auto* image = dynamic_cast<engine::UIImageView*>(widget)) image->loadTexture(frame, engine::TextureResType::Frame);
    else if (auto* button = dynamic_cast<engine::UIButton*>(widget))
        button->loadTextures(frame, frame, frame, engine::TextureResType::Frame);
}

// The digit strip draws the decimal point in the place of ':'.
std::string valueForDigitStrip(std::string text)
{
    // "1.5" becomes "1:5", while "30" stays as it is.
    for (char& c : text)
        if (c == '.') c = ':';
    return text;
}

// The table's numbers are written with as few digits as they need ("1.5", "30", "0.083").
std::string shortNumber(float value)
{
    char text[32];
    // %g keeps six significant digits and drops trailing zeros, so the float nearest to 0.083
    // still prints as 0.083. From a million up it would switch to exponent form, 1e+06.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

NUIStoreLayer::NUIStoreLayer() = default;

// Gives back the references to the slot marker and the skill view. The gun list and the three
// level-up sprites are not released here, since they live as children in the node tree.
NUIStoreLayer::~NUIStoreLayer()
{
    engine::safeRelease(m_pEqupGunSelect);
    engine::safeRelease(m_pSkillView);
}

void NUIStoreLayer::setm_pEqupGunSelect(engine::Sprite* marker)
{
    // The layer holds its own reference to the marker besides the one it has as a child; the
    // destructor gives it back.
    engine::retainAssign(m_pEqupGunSelect, marker);
}

bool NUIStoreLayer::init()
{
    if (!UIBaseLayer::init()) return false;
    GameWorld* world = GameWorld::shared();
    // The prebuilt layout sits under key 1. With no cache, nothing under the key or an object of
    // another type, the layout is read from its file instead.
    auto* cached = world->getm_pUILayerCache()
                       ? dynamic_cast<engine::UILayer*>(world->getm_pUILayerCache()->getObj(1))
                       : nullptr;
    // A layout that fails to load is only logged: the refresh methods check each widget they look
    // up and skip those they do not find.
    if (!(cached ? initWidget(cached) : initWidget("UI/UI_StoreLayer/UI_StoreLayer.ExportJson")))
        engine::log("NUIStoreLayer: no store layout");
    wireButtons();
    // Has to come before updateCurGunInfoShow and refreshArrows below, which use the list without
    // a null check.
    buildGunList();

    engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("kuang_jnth03.png");
    if (marker) {
        // Stays hidden until showEquipGunDialog places it at a slot.
        marker->setVisible(false);
        addChild(marker, 10);
    }
    setm_pEqupGunSelect(marker);
    // Makes one hidden piece of the level-up effect. A missing frame gives null, and
    // createUpdateAnimation then leaves out the whole effect.
    auto levelUpPart = [this](const char* frame, int z) {
        engine::Sprite* part = engine::Sprite::createWithSpriteFrameName(frame);
        if (part) {
            part->setVisible(false);
            addChild(part, z);
        }
        return part;
    };
    // The two halves lie one step above the centre piece, so the centre grows behind them.
    m_pLevelUpRight = levelUpPart("lv_up_R.png", 1000);
    m_pLevelUpLeft = levelUpPart("lv_up_L.png", 1000);
    m_pLevelUpCentre = levelUpPart("lv_up.png", 999);

    updateCurGunInfoShow();
    refreshArrows();

    // Only one teaching step starts per opening, and 106 has its turn once 101 is complete.
    if (!world->isThisTeachingComplete(101)) {
        MoneyData* money = MoneyData::shared();
        // Both limits are inclusive: a balance of 4 diamonds or 4999 coins still qualifies, 5 or
        // 5000 does not.
        if (money->getZuanNum() <= 4) money->alertZuanNum(2);
        if (money->getCoinsNum() <= 4999) money->alertCoinsNum(2000);
        // The labels were filled by the full refresh above, before these calls, so they are
        // written again.
        updateCurrencyValue();
        showTeaching(101);
    } else if (!world->isThisTeachingComplete(106)) {
        showTeaching(106);
    }
    return true;
}

void NUIStoreLayer::wireButtons()
{
    // Ties a handler to the release of the widget with this name in the layout.
    auto wire = [this](const char* name, std::function<void()> handler) {
        StoreButtons::onRelease(getWidget(name), std::move(handler));
    };
    wire("btn_fire", [this] { onFirePressed(); });
    wire("btn_return", [this] { onReturnBtnPressed(); });
    wire("btn_buy", [this] { onBuyGunPressed(); });
    wire("btn_skill", [this] { onSkillUpdatePressedCallBack(); });
    wire("btn_act", [this] { onPlayerPressed(); });
    wire("btn_chengjiu", [this] {
        StoreButtons::playClick();
        // The achievement screen is kept by GameWorld and opened over this layer. If there is
        // none, the press gives only the click.
        if (auto* screen = dynamic_cast<UIAchievementLayer*>(GameWorld::shared()->getm_pUIAchievementLayer()))
            screen->openOver(this, 100);
    });
    for (int slot = 0; slot < StoreRules::kCarriedSlots; ++slot) {
        if (engine::UIButton* button = getButton(kSlotButtons[slot])) button->setTag(slot);
        // The slot is captured by value, so each handler keeps its own number after the loop has
        // moved on; the upgrade rows below do the same.
        wire(kSlotButtons[slot], [this, slot] { onFourGunPressedCallBack(slot); });
    }
    for (int row = 0; row < StoreRules::kUpgradeRows; ++row) wire(kRows[row].button, [this, row] { onUpdatePressed(row); });
    wire("btn_jiantouBigL", [this] { onListArrowPressed(false); });
    wire("btn_jiantouBigR", [this] { onListArrowPressed(true); });
}

void NUIStoreLayer::buildGunList()
{
    m_pGunList = SlideScroolView::create();
    // The list shows a strip 688 points wide with items of 94 by 94, and reports taps to
    // onGunListItemTapped.
    m_pGunList->initLayer(engine::Size(688, 94), engine::Size(94, 94), 5,
                          menu_selector(NUIStoreLayer::onGunListItemTapped), this, SCROOLVIEW_HORIZONTAL);
    // All three handlers lead to the same method, which sets the arrows again from the list's
    // position.
    m_pGunList->setHandler(menu_selector(NUIStoreLayer::onGunListMoved), menu_selector(NUIStoreLayer::onGunListMoved),
                           menu_selector(NUIStoreLayer::onGunListMoved));
    // Inside the clip widget the list is placed relative to it; without that widget it goes
    // straight on the layer.
    if (engine::UIWidget* clip = getWidget("layer_selectGunClip")) clip->addChild(m_pGunList);
    else addChild(m_pGunList);
    const bool gatlingOpen = PlayerData::shared()->isGunHasUnClock(GUN_JIATELING);
    for (int gun = 0; gun < kGunListSize; ++gun) {
        // While this gun is locked the list has 17 items. It is later added at the end, so an
        // item's position need not equal its GunType, and the code finds items by tag.
        if (gun == GUN_JIATELING && !gatlingOpen) continue;  // appended once it opens
        addGunListItem(static_cast<GunType>(gun));
    }
}

void NUIStoreLayer::addGunListItem(GunType gun)
{
    engine::Sprite* item = engine::Sprite::createWithSpriteFrameName("bg_zhuangbei05.png");
    // An empty item keeps its place when the frame is missing, since refreshListItems judges by
    // the number of items whether a gun is still to be added.
    if (!item) item = engine::Sprite::create();
    // The tag is the item's identity: refreshListItems and gunListItem read the gun from it.
    item->setTag(gun);
    m_pGunList->addNode(item);
    const engine::Vec2 centre(item->getContentSize().width / 2, item->getContentSize().height / 2);
    // Adds a centred picture under a tag. No frame name or no such frame gives null and no child,
    // which is why refreshListItems checks each child it asks for.
    auto child = [&](const char* frame, int z, int tag) {
        engine::Sprite* sprite = frame ? engine::Sprite::createWithSpriteFrameName(frame) : nullptr;
        if (!sprite) return static_cast<engine::Sprite*>(nullptr);
        sprite->setPosition(centre);
        item->addChild(sprite, z, tag);
        return sprite;
    };
    if (engine::Sprite* picture = child(GameWorld::getGunBigIconFrame(gun), 0, kItemPictureTag)) {
        // The big picture is drawn for the detail panel; the item shows it scaled to fit.
        const engine::Size size = picture->getContentSize();
        // The smaller ratio wins, so both sides fit: 172 by 100 gives 0.5 and 0.8, and 0.5 is
        // used. A picture smaller than the box is enlarged.
        if (size.width > 0) picture->setScale(std::min(86.0f / size.width, 80.0f / size.height));
    }
    child("bg_zhuangbei0502.png", 2, kItemFrameTag);
    // The glow blinks without end in a cycle of 0.6 seconds. Whether it is seen is decided by
    // refreshListItems through its visibility, which the fading leaves alone.
    if (engine::Sprite* glow = child("bg_zhuangbei06.png", 3, kItemGlowTag))
        glow->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeOut::create(0.3f), engine::FadeIn::create(0.3f)})));
    // Moved from the centre to the lower right, above the picture but under the selection frame.
    if (engine::Sprite* lock = child("an_weijiesuo02.png", 1, kItemLockTag)) lock->setPosition(engine::Vec2(63, 16));
}

// Starts the per-frame update and asks for a full refresh on its first frame, which also decides
// whether the achievement badge shows.
void NUIStoreLayer::rebirth()
{
    scheduleUpdate();
    setm_bUpdateNextFPS(true);
    if (engine::UIWidget* badge = getWidget("Image_chengjiugan")) {
        // Without this a second call would run another pulse on top of the first.
        badge->stopAllActions();
        badge->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::ScaleTo::create(0.3f, 1.2f), engine::ScaleTo::create(0.25f, 0.95f)})));
    }
    if (engine::UIButton* fire = getButton("btn_fire"))
        showFrame(fire, GameWorld::shared()->getGamingMode() == 1 ? "an_kaizhannoh.png" : "an_kaizhan.png");
}

void NUIStoreLayer::update(float)
{
    // Strength runs on every frame because its countdown moves by itself; everything else waits
    // for the flag.
    updateStrengthValue();
    if (!getm_bUpdateNextFPS()) return;
    // Cleared before the work, so a request raised during the refresh is kept for the next frame.
    setm_bUpdateNextFPS(false);
    if (engine::UIWidget* badge = getWidget("Image_chengjiugan"))
        badge->setVisible(PlayerData::shared()->isHasCompleteAchievement());
    updateCurGunInfoShow();
}

// ---------------------------------------------------------------- refreshes

void NUIStoreLayer::updateStrengthValue()
{
    MoneyData* money = MoneyData::shared();
    const int strength = money->getStrengthValue(true);
    if (engine::UIWidget* label = getWidget("LabelAtlas_loveNum")) label->setText(std::to_string(strength));
    if (engine::UIWidget* timer = getWidget("label_headtime")) {
        // At the refill limit or above nothing is counting down, so the label rests at a fixed
        // 10:00.
        if (strength >= MoneyData::kMaxRefilledStrength) {
            timer->setText("10:00");
        } else {
            const int left = money->secondsToNextStrength();
            timer->setText(XTools::getTimeStringMS(left));
        }
    }
}

void NUIStoreLayer::updateGunNameSprite()
{
    // The shown gun indexes both picture tables; a value outside 0 to 17 leaves the pictures as
    // they are.
    if (m_eShownGun < 0 || m_eShownGun >= kGunListSize) return;
    showFrame(getWidget("showInfoOfGun"), kClassPictures[m_eShownGun]);
    showFrame(getWidget("img_gunName"), kNamePictures[m_eShownGun]);
    showFrame(getWidget("Image_gunShow"), GameWorld::getGunBigIconFrame(m_eShownGun));
}

void NUIStoreLayer::updateCurrencyValue()
{
    if (engine::UIWidget* label = getWidget("label_coins")) label->setText(std::to_string(MoneyData::shared()->getCoinsNum()));
    if (engine::UIWidget* label = getWidget("label_zuanshi")) label->setText(std::to_string(MoneyData::shared()->getZuanNum()));
}

void NUIStoreLayer::updateCurShow(GunType gun)
{
    // Stored before the button is looked up, because onBuyGunPressed acts on this state. What a
    // press does therefore matches the picture of the last refresh.
    m_nBuyState = StoreRules::buyButtonState(gun);
    engine::UIButton* buy = getButton("btn_buy");
    if (!buy) return;
    // Indexed by the buy state, so the order has to follow the BUY_STATE values.
    static const char* const pictures[] = {"aan_weijiesuo.png", "aan_goumai.png", "aan_zhuangbei.png", "aan_xiexia.png"};
    showFrame(buy, pictures[m_nBuyState]);
    if (m_nBuyState != BUY_STATE_LOCKED) buy->setColor(kWhite);
}

void NUIStoreLayer::updateFourBtnShow()
{
    GameWorld* world = GameWorld::shared();
    for (int slot = 0; slot < StoreRules::kCarriedSlots; ++slot) {
        engine::UIButton* button = getButton(kSlotButtons[slot]);
        if (!button) continue;
        // Every slot goes back to the empty frame first; otherwise a slot just emptied would keep
        // the picture of its old gun.
        showFrame(button, "kuang_zhuangbei.png");
        GunType gun = world->getGunTypeOfID(slot);
        if (gun != GUN_NONE) world->setButtonTextureSmall(button, gun);
    }
}

void NUIStoreLayer::refreshListItems()
{
    // Exactly one item short means buildGunList left this gun out. Once it is added the count is
    // 18 and the test fails, so it cannot be added twice.
    if (m_pGunList->getm_pAllNodes()->count() == kGunListSize - 1 && PlayerData::shared()->isGunHasUnClock(GUN_JIATELING))
        addGunListItem(GUN_JIATELING);
    PlayerData* player = PlayerData::shared();
    GameWorld* world = GameWorld::shared();
    engine::Array* items = m_pGunList->getm_pAllNodes();
    for (unsigned int i = 0; i < items->count(); ++i) {
        auto* item = static_cast<engine::Node*>(items->objectAtIndex(i));
        const GunType gun = static_cast<GunType>(item->getTag());
        // The frame marks the shown gun, so it moves with the selection on each refresh.
        if (engine::Node* frame = item->getChildByTag(kItemFrameTag)) frame->setVisible(gun == m_eShownGun);
        engine::Node* glow = item->getChildByTag(kItemGlowTag);
        if (glow) glow->setVisible(false);
        engine::Node* lock = item->getChildByTag(kItemLockTag);
        auto* picture = dynamic_cast<engine::Sprite*>(item->getChildByTag(kItemPictureTag));
        const bool open = player->isGunHasUnClock(gun);
        if (lock) lock->setVisible(!open);
        if (picture) picture->setColor(open ? kWhite : kLockedGun);
        // An open gun glows until it has been looked at: onGunInfoSelectCallBack calls clickGun
        // before its refresh, and this test then turns the glow off.
        if (open && glow && !world->isGunHasClick(gun)) glow->setVisible(true);
    }
}

void NUIStoreLayer::refreshUpgradeRows()
{
    GameWorld* world = GameWorld::shared();
    // Rows are filled for guns not yet owned too, so the player can compare them, but their
    // buttons are disabled.
    const bool owned = PlayerData::shared()->isGunHasBuy(m_eShownGun);
    for (int row = 0; row < StoreRules::kUpgradeRows; ++row) {
        const int attribute = StoreRules::upgradeAttributeOfRow(row);
        const UpgradeRowWidgets& w = kRows[row];
        // An attribute of 0.083 is first written as "0.083" and then shown through the strip as
        // "0:083".
        if (engine::UIWidget* value = getWidget(w.value))
            value->setText(valueForDigitStrip(shortNumber(world->getValueOfGunAttribute(m_eShownGun, attribute, GUN_MODE_VALUE))));
        const int grades = StoreRules::gradesOf(m_eShownGun, attribute);
        const int grade = world->getGradeOfGunAttribute(m_eShownGun, attribute);
        // With 5 grades and grade 3 reached, pips 0 to 2 are filled, 3 and 4 are empty, and 5 and
        // 6 are hidden.
        for (int pip = 0; pip < kPipsPerRow; ++pip) {
            char name[32];
            std::snprintf(name, sizeof name, w.pips, pip);
            engine::UIWidget* widget = getWidget(name);
            if (!widget) continue;
            widget->setVisible(pip < grades);
            showFrame(widget, pip < grade ? "shuzhi_jineng.png" : "shuzhi_jineng02.png");
        }
        const bool maxed = StoreRules::isAtLastGrade(m_eShownGun, attribute);
        if (engine::UIButton* button = getButton(w.button)) {
            button->setEnabled(!maxed);
            showFrame(button, maxed ? "xan_manji.png" : "nan_shengji02.png");
            // Removes the grey that a gun not owned may have left on the button in an earlier
            // refresh.
            button->setColor(kWhite);
            // Comes after the grade test and overrides it: without ownership the button stays off
            // whatever the grade.
            if (!owned) {
                button->setEnabled(false);
                button->setColor(kNotOwnedRow);
            }
        }
        if (engine::UIWidget* mark = getWidget(w.mark)) mark->setVisible(!maxed && owned);
        if (engine::UIWidget* cost = getWidget(w.cost)) {
            const int diamonds = StoreRules::upgradeCostOf(m_eShownGun, attribute);
            // A cost of 0 means there is no price to show, so the label is hidden instead of
            // reading 0.
            cost->setVisible(diamonds != 0);
            cost->setText(std::to_string(diamonds));
        }
    }
}

// The single full refresh, called after each change of the shown gun, the slots or the balance. It
// changes no player data, so calling it once too often does no harm beyond the work. It also
// renews m_nBuyState and may add the missing gun to the list.
void NUIStoreLayer::updateCurGunInfoShow()
{
    updateGunNameSprite();
    updateCurrencyValue();
    updateCurShow(m_eShownGun);
    updateFourBtnShow();
    refreshListItems();
    refreshUpgradeRows();
    // The price goes into labels of its own; the ones without the _0 ending show the player's
    // balance.
    const Price price = StoreRules::gunPrice(m_eShownGun);
    if (engine::UIWidget* label = getWidget("label_coins_0")) label->setText(std::to_string(price.coins));
    if (engine::UIWidget* label = getWidget("label_zuanshi_0")) label->setText(std::to_string(price.diamonds));
}

// ---------------------------------------------------------------- the gun list and the buy button

void NUIStoreLayer::onGunInfoSelectCallBack(int gun)
{
    // The number comes from a node's tag, so it is checked before it becomes a GunType and an
    // index.
    if (gun < 0 || gun >= kGunListSize) return;
    m_eShownGun = static_cast<GunType>(gun);
    GameWorld* world = GameWorld::shared();
    // Only a look at an open gun is recorded and saved. A locked gun can be viewed, and it still
    // glows as new when it opens later.
    if (PlayerData::shared()->isGunHasUnClock(m_eShownGun)) {
        world->clickGun(gun);
        GameRecord::writeRMS();
    }
    updateCurGunInfoShow();
    // Until step 113 is complete, each selection replaces hint 1003 with that step.
    if (!world->isThisTeachingComplete(113)) {
        removeHint(1003);
        showTeaching(113);
    }
}

void NUIStoreLayer::onListArrowPressed(bool towardsLastItems)
{
    StoreButtons::playClick();
    // Stops a scroll still running, so the step starts from where the list is now.
    m_pGunList->getm_pContainerLayer()->stopAllActions();
    // Later items come into view when the content moves left, hence the negative distance.
    m_pGunList->goToDeltaDis(towardsLastItems ? -kArrowStep : kArrowStep);
}

void NUIStoreLayer::onGunListItemTapped(engine::Ref* view)
{
    // The sender's tag is taken as the gun number; onGunInfoSelectCallBack turns away one that is
    // out of range.
    if (auto* list = dynamic_cast<engine::Node*>(view)) onGunInfoSelectCallBack(list->getTag());
}

void NUIStoreLayer::onGunListMoved(engine::Ref*)
{
    refreshArrows();
}

engine::Sprite* NUIStoreLayer::gunListItem(GunType gun) const
{
    // Copes with a list not built yet, in which case the loop does not run. The result is also
    // null for a gun without an item, such as the one left out while locked.
    engine::Array* items = m_pGunList ? m_pGunList->getm_pAllNodes() : nullptr;
    for (unsigned int i = 0; items && i < items->count(); ++i) {
        auto* item = dynamic_cast<engine::Sprite*>(items->objectAtIndex(i));
        if (item && item->getTag() == gun) return item;
    }
    return nullptr;
}

void NUIStoreLayer::refreshArrows()
{
    auto set = [this](const char* name, bool enabled) {
        // The button is switched off together with its picture, so an arrow at the end of its way
        // takes no press.
        engine::UIButton* arrow = getButton(name);
        if (!arrow) return;
        arrow->setEnabled(enabled);
        showFrame(arrow, enabled ? "jiantouL01_l.png" : "jiantouL02_l.png");
    };
    // The content at its leftmost shows the last items, at its rightmost the first.
    set("btn_jiantouBigR", !m_pGunList->getIsEndOfLeft());
    set("btn_jiantouBigL", !m_pGunList->getIsEndOfRight());
}

void NUIStoreLayer::onBuyGunPressed()
{
    StoreButtons::playClick();
    GameWorld* world = GameWorld::shared();
    // The state is the one set by the last updateCurShow, so the press does what the button's
    // picture offered.
    switch (m_nBuyState) {
    case BUY_STATE_CAN_BUY: {
        // The tag keeps it to one dialog: a second press while it is open adds nothing.
        if (getChildByTag(kBuyDialogTag)) break;
        const Price price = StoreRules::gunPrice(m_eShownGun);
        UI_WhetherBuy* dialog = UI_WhetherBuy::create();
        // The purchase itself waits for the yes handler; opening the dialog costs nothing.
        dialog->initLayer(
            this, [this](UI_WhetherBuy* d) { onWetherBuyDialogPressYes(d); },
            [this](UI_WhetherBuy* d) { onWetherBuyDialogPressNo(d); }, price.diamonds, price.coins);
        addChild(dialog, kDialogZOrder, kBuyDialogTag);
        removeHint(1004);
        break;
    }
    case BUY_STATE_BOUGHT:
        world->equipAGun(m_eShownGun);  // recomputes the slots and saves
        removeHint(1005);
        // Equipping ends step 103 and starts 104. Each has its own test, so a player who has
        // finished one is still led through the other.
        if (!world->isThisTeachingComplete(103)) completeTeaching(103);
        if (!world->isThisTeachingComplete(104)) showTeaching(104);
        break;
    // The gun may sit in more than one slot, and this clears it from all of them.
    case BUY_STATE_EQUIPPED: StoreRules::unloadEverywhere(m_eShownGun); break;
    default: break;  // locked: nothing to do
    }
    // Reached from every case; after equipping or unloading it turns the button to its new state.
    updateCurGunInfoShow();
}

void NUIStoreLayer::onWetherBuyDialogPressYes(UI_WhetherBuy* dialog)
{
    bool bought = false;
    // The shortfall says what was lacking, and the flag whether a gun really changed hands; only
    // the flag lets the teaching move on.
    const Shortfall shortfall = StoreRules::buyGun(m_eShownGun, &bought);  // saves
    if (shortfall == Shortfall::Coins) {
        showCoinsZuanShiXunZhangNotEnough(10);
        // Leaves before the dialog is closed, so it stays open beneath the toast, which shares its
        // depth but was added later.
        return;
    }
    if (shortfall == Shortfall::Diamonds) {
        showCoinsZuanShiXunZhangNotEnough(11);
        return;
    }
    updateCurGunInfoShow();
    if (dialog) dialog->close();
    GameWorld* world = GameWorld::shared();
    if (bought && !world->isThisTeachingComplete(102)) {
        // A player may buy without following the hints one by one, so the steps leading up to the
        // purchase are closed together, skipping those already complete.
        for (int step : {113, 101, 102})
            if (!world->isThisTeachingComplete(step)) completeTeaching(step);
        showTeaching(103);
    }
}

void NUIStoreLayer::onWetherBuyDialogPressNo(UI_WhetherBuy* dialog)
{
    if (dialog) dialog->close();
}

void NUIStoreLayer::showCoinsZuanShiXunZhangNotEnough(int kind)
{
    UI_BuZuToast* toast = UI_BuZuToast::create();
    // Kind 11 means diamonds and any other value coins; the callers here pass 10 or 11.
    toast->initData(kind == 11 ? UI_BuZuToast::kDiamonds : UI_BuZuToast::kCoins);
    addChild(toast, kDialogZOrder);
}

void NUIStoreLayer::onUpdatePressed(int row)
{
    const int attribute = StoreRules::upgradeAttributeOfRow(row);
    const StoreRules::UpgradeResult result = StoreRules::upgradeGunAttribute(m_eShownGun, attribute);
    if (result == StoreRules::UpgradeResult::Done) {
        MusicHelper::shared()->playEffect("raw/levelup.mp3");
        createUpdateAnimation();
    } else {
        StoreButtons::playClick();
        showCoinsZuanShiXunZhangNotEnough(11);
    }
    // Redraws value, pips, cost and balance, which StoreRules may just have changed.
    updateCurGunInfoShow();
    // In step 105 the hint is only stripped while the effect plays. onUpgradeEffectEnded removes
    // it and goes on with the teaching.
    if (row == 0 && !GameWorld::shared()->isThisTeachingComplete(105))
        if (auto* hint = dynamic_cast<HelpShieldLayer*>(getChildByTag(1006))) hint->removeAllDelegateAndSprite();
}

// Two halves fly in from the sides and meet, the centre swells up behind them, and all three fade.
// The left half carries the timetable: its sequence starts the later parts and calls
// onUpgradeEffectEnded.
void NUIStoreLayer::createUpdateAnimation()
{
    // The effect needs all three pieces.
    if (!m_pLevelUpLeft || !m_pLevelUpRight || !m_pLevelUpCentre) return;
    for (engine::Sprite* part : {m_pLevelUpLeft, m_pLevelUpRight, m_pLevelUpCentre}) {
        // A second upgrade may come while the effect still plays. Stopping the old actions keeps
        // their closing callback from hiding the pieces in the middle of the new run.
        part->stopAllActions();
        // The previous run ended with the pieces faded out, so they are made opaque again.
        part->setOpacity(255);
    }
    m_pLevelUpLeft->setVisible(true);
    m_pLevelUpRight->setVisible(true);
    m_pLevelUpCentre->setVisible(false);
    m_pLevelUpCentre->setScale(1.0f);
    // The halves start at the left and right edges and stop either side of the middle, at x 355
    // and 478.5.
    m_pLevelUpLeft->setPosition(engine::Vec2(0, 173));
    m_pLevelUpRight->setPosition(engine::Vec2(800.5f, 290.5f));
    m_pLevelUpRight->runAction(engine::EaseExponentialIn::create(engine::MoveTo::create(0.3f, engine::Vec2(478.5f, 251.5f))));
    // Captures only the layer and is copied into the action, so it can run long after this method
    // has returned.
    auto fadeAll = [this] {
        for (engine::Sprite* part : {m_pLevelUpLeft, m_pLevelUpRight, m_pLevelUpCentre})
            part->runAction(engine::EaseExponentialOut::create(engine::FadeOut::create(0.5f)));
    };
    // Times from the start: at 0.3 seconds the halves meet and the centre appears, at 0.8 all
    // three begin to fade, and at 1.3 the closing call runs. The second delay is as long as the
    // fade, so nothing is hidden before it has gone.
    m_pLevelUpLeft->runAction(engine::Sequence::create(
        {engine::EaseExponentialIn::create(engine::MoveTo::create(0.3f, engine::Vec2(355, 238))),
         engine::CallFunc::create([this] {
             m_pLevelUpCentre->setVisible(true);
             m_pLevelUpCentre->setPosition(engine::Vec2(400, 240));
             // The fade-in needs to start from nothing, whereas the loop above left the centre
             // opaque.
             m_pLevelUpCentre->setOpacity(0);
             m_pLevelUpCentre->runAction(engine::Spawn::create(
                 {engine::EaseExponentialOut::create(engine::FadeIn::create(0.5f)), engine::ScaleTo::create(0.5f, 1.3f)}));
         }),
         engine::DelayTime::create(0.5f), engine::CallFunc::create(fadeAll), engine::DelayTime::create(0.5f),
         engine::CallFunc::create([this] { onUpgradeEffectEnded(); })}));
}

void NUIStoreLayer::onUpgradeEffectEnded()
{
    // Faded pieces are hidden as well, ready for the next run.
    for (engine::Sprite* part : {m_pLevelUpLeft, m_pLevelUpRight, m_pLevelUpCentre}) part->setVisible(false);
    GameWorld* world = GameWorld::shared();
    if (!world->isThisTeachingComplete(105)) {
        removeHint(1006);
        // The steps go straight into the list, each only if it is not there yet, and are saved
        // with one write after the loop.
        for (int step : {105, 103, 104})
            if (!world->isThisTeachingComplete(step)) world->m_vCompletedTeaching.push_back(step);
        GameRecord::writeRMS();
        showTeaching(105);
    } else if (!world->isThisTeachingComplete(107) && getChildByTag(kSkillViewTag)) {
        // Step 108 points into the skill view; while the view is closed it waits for the view.
        removeHint(1008);
        for (int step : {106, 107})
            if (!world->isThisTeachingComplete(step)) world->m_vCompletedTeaching.push_back(step);
        GameRecord::writeRMS();
        showTeaching(108);
    }
}

// ---------------------------------------------------------------- equip slots

void NUIStoreLayer::onFourGunPressedCallBack(int slot)
{
    StoreButtons::playClick();
    // Kept for later: the panel's choice comes back through equipGun or unLoadPressedGun, which
    // both act on this slot.
    setm_nCurPressBtn(slot);
    showEquipGunDialog();
}

void NUIStoreLayer::showEquipGunDialog()
{
    // The panel is given the gun now in the slot and this layer to report back to. It slides in
    // from one screen width to the left.
    SelectGunToGamingLayer* panel =
        SelectGunToGamingLayer::create(GameWorld::shared()->getGunTypeOfID(m_nCurPressBtn), this);
    panel->setPosition(engine::Vec2(-800, 0));
    addChild(panel, kDialogZOrder);
    panel->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.2f, engine::Vec2(0, 0))));
    if (m_pEqupGunSelect) {
        // Pressing another slot moves the marker, so the old bobbing, bound to the old x, has to
        // stop first.
        m_pEqupGunSelect->stopAllActions();
        m_pEqupGunSelect->setVisible(true);
        // Slots are 93 points apart: slot 0 gives x 262 and slot 3 gives 541.
        const float x = m_nCurPressBtn * 93.0f + 262;
        m_pEqupGunSelect->setPosition(engine::Vec2(x, 70));
        // From y 70 it rises to 90, then swings between 60 and 90, one full swing taking 1.2
        // seconds.
        m_pEqupGunSelect->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::MoveTo::create(0.6f, engine::Vec2(x, 90)),
                                      engine::MoveTo::create(0.6f, engine::Vec2(x, 60))})));
    }
}

void NUIStoreLayer::hideSlotMarker()
{
    if (!m_pEqupGunSelect) return;
    // The bobbing never ends by itself, so it is stopped and not just hidden.
    m_pEqupGunSelect->stopAllActions();
    m_pEqupGunSelect->setVisible(false);
}

void NUIStoreLayer::equipGun(GunType gun)
{
    // Relies on showEquipGunDialog's slot still being the pressed one; the refresh then updates
    // the slot pictures and the buy button.
    StoreRules::equipIntoSlot(m_nCurPressBtn, gun);  // recomputes and saves
    updateCurGunInfoShow();
}

void NUIStoreLayer::unLoadPressedGun()
{
    StoreRules::emptySlot(m_nCurPressBtn);
    updateCurGunInfoShow();
}

// ---------------------------------------------------------------- start and back

void NUIStoreLayer::onFirePressed()
{
    StoreButtons::playClick();
    if (!StoreRules::hasAnyGunEquipped()) {
        // Nothing to fight with: the equip panel of the first slot opens instead.
        setm_nCurPressBtn(0);
        // Slot 0 is set just before, because the dialog takes its gun and the marker its position
        // from the pressed slot.
        showEquipGunDialog();
        return;
    }
    // Reached only with at least one gun equipped.
    BattleStart::fromStore(this, getButton("btn_fire"));
}

void NUIStoreLayer::onReturnBtnPressed()
{
    StoreButtons::playClick();
    GameWorld* world = GameWorld::shared();
    // In this mode no level was chosen on the way in, so back leads to the main menu.
    if (world->getGamingMode() == 1) {
        world->replaceToMainMenu();
        return;
    }
    // Back to the chosen big level's small levels when it is open, else to the scenes.
    NUIBigLevelLayer* levels = NUIBigLevelLayer::create();
    // Without animation, as the layer is not on stage yet: picture, caption and grid are complete
    // before the fade begins.
    if (world->isBigLevelUnClock(world->m_nCurDifficulty, world->m_nCurBigLevel)) levels->replaceToLittle(false);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(levels);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(0.4f, scene));
    // Must follow replaceToLittle, which sets the ID to the small levels; this line has the last
    // word in both cases.
    world->m_nCurSceneID = SCENE_BIG_LEVEL;
}

// ---------------------------------------------------------------- player panel

void NUIStoreLayer::onPlayerPressed()
{
    StoreButtons::playClick();
    addChild(UIChoosePlayer::create(), kDialogZOrder);
}

engine::Node* NUIStoreLayer::backKeyButton() const
{
    // The skill view is retained and can outlive its time on screen, so a pointer alone does not
    // mean it is open; its parent tells. While it is open its own return button is given, so back
    // concerns the view before the store.
    if (m_pSkillView && m_pSkillView->getParent() == this) return m_pSkillView->getWidgetByName("btn_return");
    return getWidget("btn_return");
}
