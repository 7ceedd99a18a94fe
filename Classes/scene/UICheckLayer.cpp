/*
 * Runs the sign-in calendar on the day states that PlayerData stores, with the current day worked
 * out from the system clock. Opening first lets PlayerData open the days reached, then wires the
 * layout and paints it. A press goes through one of the static sign methods, which mark a day, pay
 * its gift and save, and updateLayer then repaints from the stored states. The static methods need
 * no calendar on screen.
 */
#include "scene/UICheckLayer.h"

#include <string>

#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/LayerColor.h"
#include "engine/UIButton.h"
#include "engine/UILayer.h"
#include "engine/UIWidgetDescription.h"
#include "extension/advance/Popup.h"
#include "game/advance/CCObjectCache.h"
#include "game/utils/XTools.h"
#include "platform/MusicHelper.h"
#include "scene/UIDailyTaskLayer.h"
#include "engine/UIWidget.h"

namespace {

constexpr const char* kLayoutFile = "UI/UI_Check/UI_Check.ExportJson";
constexpr int kDays = PlayerData::kSignInDays;
const engine::Color3B kGrey(166, 166, 166);
const engine::Color3B kWhite(255, 255, 255);

// The values held in PlayerData's m_aSignInDay. Signing moves a day to DAY_SIGNED, and nothing
// here moves it back, which is what keeps a gift from being paid twice.
enum DayState { DAY_CLOSED = 0, DAY_OPEN = 1, DAY_SIGNED = 2 };

// Indexed by the day counted from 0, so entry 3 (2000 coins) belongs to the fourth day. For GUN
// the amount is a GunType, not a quantity.
const DailyGift kGifts[kDays] = {
    {DailyGift::COINS, 800},    {DailyGift::COINS, 1200},     {DailyGift::STRENGTH, 50},
    {DailyGift::COINS, 2000},   {DailyGift::GUN, GUN_SHOUQIANG_2}, {DailyGift::DIAMONDS, 3},
    {DailyGift::COINS, 3000},   {DailyGift::DIAMONDS, 5},     {DailyGift::COINS, 4000},
    {DailyGift::GUN, GUN_JUJI_2}, {DailyGift::DIAMONDS, 10},  {DailyGift::STRENGTH, 50},
    {DailyGift::COINS, 5000},   {DailyGift::DIAMONDS, 15},    {DailyGift::GUN, GUN_SHOUQIANG_4},
};

void clickSound()
{
    MusicHelper::shared()->playEffect("raw/anjian.mp3");
}

// The cached calendar layout of the menu side; read from its file when the cache has none.
engine::UILayer* calendarLayout()
{
    // A cached layout is taken only when it has no parent, since a node can hang under one parent
    // at a time, and when it really contains the sign-in button. Otherwise a new one is read from
    // the file.
    if (CCObjectCache* cache = GameWorld::shared()->getm_pUILayerCache())
        if (auto* cached = dynamic_cast<engine::UILayer*>(cache->getObj(UICheckLayer::kLayoutCacheKey)))
            if (!cached->getParent() && cached->getWidgetByName("btn_qiandao")) return cached;
    return engine::UILayer::createWithFile(kLayoutFile);
}

void setButtonOpen(engine::UIButton* button, bool open)
{
    if (!button) return;
    button->setColor(open ? kWhite : kGrey);
    button->setTouchEnabled(open);
}

} // namespace

bool UICheckLayer::init()
{
    if (!XUITouchDisLayer::init()) return false;
    // The calendar's own dim, smaller than the other dialogs' and just behind it.
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 150), 900, 600);
    // Makes the position below mean the centre of the 900 by 600 rectangle instead of its lower
    // left corner.
    dim->ignoreAnchorPointForPosition(false);
    dim->setPosition(400, 240);
    addChild(dim, -2);
    runPopIn(this);
    // A game left running past midnight opens the new day here.
    PlayerData::shared()->openSignInDays();
    if (!initWidget(calendarLayout())) return true;  // logged by the reader
    wireButton("btn_return", [this] {
        clickSound();
        removeFromParentAndCleanup(true);
    });
    wireButton("btn_qiandao", [this] { onQianDaoPressed(); });
    wireButton("btn_buqian", [this] { onBuQianPressed(); });
    wireButton("btn_renwu", [this] {
        clickSound();
        addChild(UIDailyTaskLayer::create(), 10);
    });
    addDelegate(m_pLayoutLayer);
    updateLayer();
    return true;
}

DailyGift UICheckLayer::getGiftOfDay(int day)
{
    // A day outside the table gives a default DailyGift of kind NONE, which giveGiftOfDay ignores
    // without saving.
    return day >= 0 && day < kDays ? kGifts[day] : DailyGift{};
}

void UICheckLayer::giveGiftOfDay(int day)
{
    const DailyGift gift = getGiftOfDay(day);
    switch (gift.kind) {
    case DailyGift::COINS: MoneyData::shared()->alertCoinsNum(gift.amount); break;
    case DailyGift::DIAMONDS: MoneyData::shared()->alertZuanNum(gift.amount); break;
    // A gift is given whole, even over the refill cap.
    case DailyGift::STRENGTH: MoneyData::shared()->alertStrengthValue(gift.amount, true); break;
    case DailyGift::GUN: PlayerData::shared()->doBuyAGun(static_cast<GunType>(gift.amount)); break;
    case DailyGift::NONE: return;
    }
    // This one save covers both the gift and the DAY_SIGNED mark, because the sign methods set the
    // mark before they call here.
    GameRecord::writeRMS();
}

long UICheckLayer::todayIndex()
{
    // A difference of two day numbers: first login on day 100 and today on day 103 give 3. It is
    // negative when the clock stands before the first login and can pass the last calendar day, so
    // callers check the range before indexing.
    return XTools::getSystemTimeForDay() - PlayerData::shared()->getFirstLoginDay();
}

bool UICheckLayer::signToday()
{
    const long today = todayIndex();
    if (today < 0 || today >= kDays) return false;
    // A reference, so the assignment below changes the stored state itself.
    int& state = PlayerData::shared()->m_aSignInDay[today];
    if (state == DAY_SIGNED) return false;
    state = DAY_SIGNED;
    giveGiftOfDay(static_cast<int>(today));
    return true;
}

bool UICheckLayer::signMissedDay()
{
    const long today = todayIndex();
    // Stops before today, which is left to signToday, and signs one day per call. With today at 5,
    // days 0 and 1 signed and day 2 open, it signs day 2. Once today is past the calendar, the
    // first bound takes over and all its days can still be made up.
    for (int day = 0; day < kDays && day < today; ++day) {
        int& state = PlayerData::shared()->m_aSignInDay[day];
        if (state != DAY_OPEN) continue;
        state = DAY_SIGNED;
        giveGiftOfDay(day);
        return true;
    }
    return false;
}

void UICheckLayer::updateLayer()
{
    const long today = todayIndex();
    const int* days = PlayerData::shared()->m_aSignInDay;
    bool missed = false;
    for (int day = 0; day < kDays; ++day) {
        const int state = days[day];
        if (state == DAY_OPEN && day < today) missed = true;
        const std::string tick = "img_" + std::to_string(day);
        const std::string cover = "imgup_" + std::to_string(day);
        if (engine::UIWidget* w = getWidget(tick.c_str())) w->setVisible(state == DAY_SIGNED);
        // The cover marks a day that is open but missed; today gets the "img_today_" mark below
        // instead, until it is signed.
        if (engine::UIWidget* w = getWidget(cover.c_str())) w->setVisible(state == DAY_OPEN && day != today);
        const std::string mark = "img_today_" + std::to_string(day);
        if (engine::UIWidget* w = getWidget(mark.c_str())) w->setVisible(day == today && state != DAY_SIGNED);
    }
    // The same condition as in signToday, so the button is lit just when a press would succeed.
    // The range test also keeps days[today] inside the array.
    const bool todayOpen = today >= 0 && today < kDays && days[today] != DAY_SIGNED;
    setButtonOpen(getButton("btn_qiandao"), todayOpen);
    setButtonOpen(getButton("btn_buqian"), missed);
}

void UICheckLayer::onQianDaoPressed()
{
    clickSound();
    signToday();
    updateLayer();
}

void UICheckLayer::onBuQianPressed()
{
    clickSound();
    signMissedDay();
    // The result of the signing is not needed: a refused one changes no state, and the repaint
    // shows the same picture.
    updateLayer();
}

engine::Node* UICheckLayer::backKeyButton() const
{
    return getWidget("btn_return");
}
