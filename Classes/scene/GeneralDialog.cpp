/*
 * Builds the dialogs from pictures at fixed coordinates on top of a dimmed modal layer. After
 * create(), one of the init...Dialog or initStrenthNotEnough methods fills the dialog: it stores
 * the handlers, adds pictures and buttons, then starts the pop-in. A tap comes back through
 * onFirstButton or onSecondButton, which pass it on to the stored handler. The win variant also
 * changes the player's progress while it builds, and saves it, so each call to it pays the coins
 * again.
 */
#include "scene/GeneralDialog.h"

#include <algorithm>

#include "data/GameRecord.h"
#include "data/GameTask.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "extension/advance/Popup.h"
#include "scene/DialogKit.h"
#include "scene/advance/NumberLabel.h"

// Sets up only what the variants share; the dialog has no buttons until one of the init methods
// for a variant has run.
bool GeneralDialog::init()
{
    if (!TouchDisableLayer::init()) return false;
    addModalDimLayer(this);
    return true;
}

void GeneralDialog::setHandlers(engine::Ref* target, SEL_MenuHandler first, SEL_MenuHandler second)
{
    m_pTarget = target;
    // Both handlers share one target and are stored before the buttons are added, so no tap can
    // meet an empty handler.
    m_tFirst = ButtonHandler{target, first};
    m_tSecond = ButtonHandler{target, second};
}

void GeneralDialog::onFirstButton(engine::Ref*)
{
    dialogkit::playClick();
    // The handler call stays last because the handler may remove this dialog; code added after it
    // could touch a destroyed object.
    m_tFirst.call(this);
}

void GeneralDialog::onSecondButton(engine::Ref*)
{
    dialogkit::playClick();
    m_tSecond.call(this);
}

void GeneralDialog::closeWithFade()
{
    dialogkit::fadeOutAndRemove(this);
}

// ---------------------------------------------------------------- questions and notice

void GeneralDialog::addQuestionPanel(const char* message, bool withYesButton)
{
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    dialogkit::addPicture(this, "kuang_goumai.png", engine::Vec2(win.width / 2, win.height / 2), -1);
    dialogkit::addPicture(this, message, engine::Vec2(400, 265), 0);
    // Without the yes button m_pFirstButton stays null, so callers of getFirstButton must expect
    // that.
    if (withYesButton)
        m_pFirstButton = dialogkit::addButton(this, "an_queding.png", engine::Vec2(266, 158), 0,
                                              menu_selector(GeneralDialog::onFirstButton));
    // Alone (the notice), the close button stands in the middle.
    m_pSecondButton = dialogkit::addButton(this, "an_guanbi02.png", engine::Vec2(withYesButton ? 533 : 400, 158), 0,
                                           menu_selector(GeneralDialog::onSecondButton));
    runPopIn(this);
}

void GeneralDialog::initCannotGamingWithoutGunDialog(engine::Ref* target, SEL_MenuHandler first,
                                                     SEL_MenuHandler second, int kind)
{
    setHandlers(target, first, second);
    // A kind other than kLeaveBattle falls back to the no-gun picture.
    addQuestionPanel(kind == kLeaveBattle ? "tishi_tuichu.png" : "zi_tishi.png", true);
}

void GeneralDialog::initStrenthNotEnough(engine::Ref* target, SEL_MenuHandler first, SEL_MenuHandler second)
{
    setHandlers(target, first, second);
    // The single close button is wired to onSecondButton, so a tap calls second; first is stored,
    // but no button reaches it here.
    addQuestionPanel("zi_tlbz.png", false);
}

// ---------------------------------------------------------------- the win result

int GeneralDialog::coinRewardForBigLevel(int bigLevel)
{
    // Level 0 pays 500, level 3 pays 500 + 300 = 800 and level 5 pays 1000; a level outside 0 to 5
    // pays nothing.
    return bigLevel >= 0 && bigLevel <= 5 ? 500 + 100 * bigLevel : 0;
}

const char* GeneralDialog::gunNamePicture(GunType gun)
{
    // Indexed by the numeric value of GunType, so the order must follow the enum: value 4 gives
    // "zi_sou02.png". The limit of 18 below must change together with the table.
    static const char* const names[] = {
        "zi_sou01.png", "zi_bu01.png", "zi_sandan01.png", "zi_juji01.png", "zi_sou02.png",   "zi_bu02.png",
        "zi_sandan02.png", "zi_juji02.png", "zi_sou03.png", "zi_bu03.png", "zi_sandan03.png", "zi_juji03.png",
        "zi_sou04.png", "zi_bu04.png", "zi_sandan04.png", "zi_juji04.png", "zi_jtl.png",     "zi_hjt.png"};
    const int index = static_cast<int>(gun);
    return index >= 0 && index < 18 ? names[index] : nullptr;
}

void GeneralDialog::initGameWinDialog(engine::Ref* target, SEL_MenuHandler first, SEL_MenuHandler second,
                                      int hurtCount)
{
    setHandlers(target, first, second);
    GameWorld* world = GameWorld::shared();
    const int d = world->m_nCurDifficulty, b = world->m_nCurBigLevel, s = world->m_nCurSmallLevel;

    dialogkit::addPicture(this, "bg_jiesuan.png", engine::Vec2(400, 240), -1);
    dialogkit::addPicture(this, "zi_shengli.png", engine::Vec2(393.5f, 358), 1);
    dialogkit::addPicture(this, "zi_hdjli.png", engine::Vec2(244, 272), 1);
    engine::Sprite* coinIcon = dialogkit::addPicture(this, "icon_jinbi.png", engine::Vec2(327, 259), 1);
    engine::Sprite* diamondIcon = dialogkit::addPicture(this, "icon_zhuanshi_s.png", engine::Vec2(326.5f, 203.5f), 1);
    // The caption sits above the grade stamp, which would otherwise cover it.
    dialogkit::addPicture(this, "icon_slpj.png", engine::Vec2(568.5f, 302), 1);

    m_pCoins = NumberLabel::create("0", "pic/zi_11x16.png", 11, 16, '0');
    m_pDiamonds = NumberLabel::create("0", "pic/zi_11x16_lan.png", 11, 16, '0');
    for (NumberLabel* counter : {m_pCoins, m_pDiamonds}) {
        if (!counter) continue;
        // Anchored at the left middle, so a longer number grows to the right, away from its icon.
        counter->setAnchorPoint(engine::Vec2(0, 0.5f));
        counter->setZoomInOnNumberChange(true);
        addChild(counter, 2);
    }
    if (m_pCoins) m_pCoins->setPosition(355, 257);
    if (m_pDiamonds) m_pDiamonds->setPosition(355, 204);

    // The coins on every win, the diamond on the level's first win only.
    m_nPaidCoins = coinRewardForBigLevel(b);
    // The flag is read before the next line sets it; in the reverse order the diamond would never
    // be paid.
    m_nPaidDiamonds = world->isLittleLevelHasGiveJiangli(d, b, s) ? 0 : 1;
    if (m_nPaidDiamonds) world->setLittleLevelHasGiveJiangli(d, b, s);
    if (m_pCoins) {
        // The rate follows the reward, for example 400 for 800 coins, and is set before the value.
        m_pCoins->setRate(m_nPaidCoins * 0.5f);
        m_pCoins->setValue(m_nPaidCoins, false);
    }
    if (m_pDiamonds) m_pDiamonds->setValue(m_nPaidDiamonds, false);
    // The payment stands outside the null checks on the counters, so a label that could not be
    // created does not cost the player the reward.
    MoneyData::shared()->alertCoinsNum(m_nPaidCoins);
    MoneyData::shared()->alertZuanNum(m_nPaidDiamonds);

    // The level's gun, when it is still locked; the reward rows move up to make room.
    const GunType gun = world->getUnClockGunFromLevel(d, b, s);
    PlayerData* player = PlayerData::shared();
    // A gun without a name picture is not unlocked here. When the block is skipped, m_pGunName
    // stays null and the reward rows keep their lower places.
    if (gun != GUN_NONE && gunNamePicture(gun) && !player->isGunHasUnClock(gun)) {
        player->doUnClockAGun(gun);
        if (coinIcon) coinIcon->setPosition(327, 274);
        if (m_pCoins) m_pCoins->setPosition(355, 272);
        if (diamondIcon) diamondIcon->setPosition(326.5f, 228.5f);
        if (m_pDiamonds) m_pDiamonds->setPosition(355, 229);
        if (engine::Sprite* caption = dialogkit::addPicture(this, "zi_yjswq.png", engine::Vec2(237.5f, 183.5f), 1))
            caption->setScaleY(0.69f);
        m_pGunName = dialogkit::addPicture(this, gunNamePicture(gun), engine::Vec2(296, 183.5f), 1);
        // With the anchor at the left middle, x = 296 is the left edge of the name, so names of
        // different widths start at the same place.
        if (m_pGunName) m_pGunName->setAnchorPoint(engine::Vec2(0, 0.5f));
    }

    // A negative count is treated as no hurts. With 0 or 1 the win counts as an S; the stamp below
    // is chosen separately by GameWorld from the same number, so changing the limit here does not
    // change the picture.
    const int hurts = std::max(hurtCount, 0);
    if (hurts <= 1) {
        player->setm_nGetSNum(player->getm_nGetSNum() + 1);
        GameTask::shared()->updateData(TASK_EVENT_GRADE_S);
    }
    // Saved after the unlock too, so the new gun survives a crash before the next save.
    GameRecord::writeRMS();

    m_pGrade = dialogkit::addPicture(this, GameWorld::getWinFrameFromHeroHurt(hurts), engine::Vec2(569, 230.5f), 2);
    if (m_pGrade) {
        // The stamp starts at seven times its size and shrinks to normal in 0.4 s, as if pressed
        // onto the panel.
        m_pGrade->setScale(7.0f);
        m_pGrade->runAction(engine::ScaleTo::create(0.4f, 1.0f));
    }

    m_pFirstButton = dialogkit::addButton(this, "an_chongshi.png", engine::Vec2(233, 121), 1,
                                          menu_selector(GeneralDialog::onFirstButton));
    m_pSecondButton = dialogkit::addButton(this, "an_xiayiguan.png", engine::Vec2(572, 122), 1,
                                           menu_selector(GeneralDialog::onSecondButton));
    runPopIn(this);
}

// Tells the variants apart by m_pGrade, which only initGameWinDialog sets. For the questions and
// the notice the back key gets the second button, and so the second handler.
engine::Node* GeneralDialog::backKeyButton() const
{
    // The win result has no way back: its two buttons go on.
    return m_pGrade ? nullptr : m_pSecondButton;
}
