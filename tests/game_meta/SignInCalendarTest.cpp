// The fifteen-day sign-in calendar: what it shows on the first day, days opening as the
// calendar is opened on later days, missed days made up oldest first, the end of the
// fifteen days, the gifts, saving at once, and that it swallows every touch.
#include <gtest/gtest.h>

#include "MetaTestSupport.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "scene/UICheckLayer.h"

namespace {

// Checks the sign-in calendar through its widgets, the day record in PlayerData and the gifts that
// reach MoneyData and the owned guns. In the record 0 is a day not reached, 1 a day open but
// unsigned and 2 a signed day. Opening the calendar brings the record up to the clock, so the
// tests move the clock first and open it afterwards. From there btn_qiandao signs today and
// btn_buqian makes up a missed day.
class SignInCalendarTest : public metatest::MetaScreenTest {
protected:
    UICheckLayer* openCalendar()
    {
        UICheckLayer* calendar = UICheckLayer::create();
        scene_->addChild(calendar, 100);
        frame(30);  // popped in
        return calendar;
    }
    static engine::UIButton* button(UICheckLayer* calendar, const char* name)
    {
        return dynamic_cast<engine::UIButton*>(calendar->getWidget(name));
    }
    // Joins the name and the day number, so "img_" and 0 look up "img_0". A widget that does not
    // exist reads as not shown.
    static bool shown(UICheckLayer* calendar, const char* name, int day)
    {
        engine::UIWidget* widget = calendar->getWidget((name + std::to_string(day)).c_str());
        return widget && widget->isVisible();
    }
    static int coins() { return MoneyData::shared()->getCoinsNum(); }
    // Fetched anew on each call, because reloadRecords replaces the PlayerData and a pointer kept
    // from before would be stale.
    static int* days() { return PlayerData::shared()->m_aSignInDay; }
};

TEST_F(SignInCalendarTest, OnTheFirstDayOnlyTodayIsSignableAndItIsSignedOnceAndSavedAtOnce)
{
    UICheckLayer* calendar = openCalendar();
    // An open day that is today carries neither the signed mark (img_) nor the missed mark
    // (imgup_), only the today mark. With no earlier day to make up, btn_buqian is grey.
    EXPECT_FALSE(shown(calendar, "img_", 0));
    EXPECT_FALSE(shown(calendar, "imgup_", 0));
    EXPECT_TRUE(shown(calendar, "img_today_", 0));
    EXPECT_TRUE(isOpen(button(calendar, "btn_qiandao")));
    EXPECT_TRUE(isGrey(button(calendar, "btn_buqian")));

    const int before = coins();
    tapWidget(button(calendar, "btn_qiandao"));
    EXPECT_EQ(coins(), before + 800);
    EXPECT_EQ(days()[0], 2);
    EXPECT_TRUE(shown(calendar, "img_", 0));
    EXPECT_TRUE(isGrey(button(calendar, "btn_qiandao")));
    tapWidget(button(calendar, "btn_qiandao"));
    EXPECT_EQ(coins(), before + 800);

    // Nothing in the test saves, so what is read back was written by the signing itself.
    reloadRecords();
    EXPECT_EQ(days()[0], 2);
    EXPECT_EQ(coins(), before + 800);
}

TEST_F(SignInCalendarTest, DaysOpenWithTheCalendarAndMissedOnesAreMadeUpOldestFirstForFree)
{
    // Signs day 0 without a calendar on screen, which leaves days 1 and 2 as the missed ones.
    UICheckLayer::signToday();
    moveClockDays(3);  // the game kept running; nothing reloaded the record
    UICheckLayer* calendar = openCalendar();
    // Day 0 is signed, days 1 and 2 were missed, day 3 is today and day 4 is still closed. Today
    // holds the same 1 as a missed day, so the marks must tell them apart by date.
    EXPECT_EQ((std::vector<int>(days(), days() + 5)), (std::vector<int>{2, 1, 1, 1, 0}));
    EXPECT_TRUE(shown(calendar, "imgup_", 1));
    EXPECT_TRUE(shown(calendar, "imgup_", 2));
    EXPECT_FALSE(shown(calendar, "imgup_", 3));
    EXPECT_TRUE(shown(calendar, "img_today_", 3));
    EXPECT_FALSE(shown(calendar, "imgup_", 4));  // not reached yet
    EXPECT_TRUE(isOpen(button(calendar, "btn_buqian")));

    MoneyData* money = MoneyData::shared();
    struct Press {
        const char* button;
        int day, coins, strength;
    };
    // The same button is pressed twice and must take day 1 before day 2; today has its own button.
    // Each row lists the full change in coins and strength, so a charge for making up a day would
    // show as a smaller gain.
    const Press presses[] = {{"btn_buqian", 1, 1200, 0}, {"btn_buqian", 2, 0, 50}, {"btn_qiandao", 3, 2000, 0}};
    for (const Press& press : presses) {
        SCOPED_TRACE(press.day);
        const int coinsBefore = coins(), strengthBefore = money->getStrengthValue(false);
        tapWidget(button(calendar, press.button));
        EXPECT_EQ(days()[press.day], 2);
        EXPECT_EQ(coins() - coinsBefore, press.coins);
        EXPECT_EQ(money->getStrengthValue(false) - strengthBefore, press.strength);
        EXPECT_TRUE(shown(calendar, "img_", press.day));
        EXPECT_FALSE(shown(calendar, "imgup_", press.day));
    }
    EXPECT_TRUE(isGrey(button(calendar, "btn_buqian")));
    EXPECT_TRUE(isGrey(button(calendar, "btn_qiandao")));
    const int coinsSigned = coins();
    tapWidget(button(calendar, "btn_buqian"));
    EXPECT_EQ(coins(), coinsSigned);

    reloadRecords();
    EXPECT_EQ((std::vector<int>(days(), days() + 5)), (std::vector<int>{2, 2, 2, 2, 0}));
}

TEST_F(SignInCalendarTest, AfterTheFifteenDaysTodayCannotBeSignedButMissedDaysStillCan)
{
    // Day 20 lies past the last index, 14, so every day is open and unsigned but none of them is
    // today.
    moveClockDays(20);
    UICheckLayer* calendar = openCalendar();
    EXPECT_TRUE(isGrey(button(calendar, "btn_qiandao")));
    EXPECT_TRUE(isOpen(button(calendar, "btn_buqian")));
    for (int day = 0; day < PlayerData::kSignInDays; ++day) EXPECT_EQ(days()[day], 1) << day;

    const int before = coins();
    tapWidget(button(calendar, "btn_qiandao"));
    EXPECT_EQ(coins(), before);
    tapWidget(button(calendar, "btn_buqian"));
    // The oldest missed day is day 0, so its gift of 800 coins is the one paid.
    EXPECT_EQ(days()[0], 2);
    EXPECT_EQ(coins(), before + 800);
}

TEST_F(SignInCalendarTest, EachDayGivesItsGiftWholeAndDaysOutsideTheCalendarGiveNothing)
{
    struct Gift {
        int day, coins, diamonds, strength;
        GunType gun;
    };
    // Each row names everything a day gives, and the zeros are checked too, so a gift may not
    // bring anything extra. Days 15 and -1 lie just outside the calendar on either side.
    const Gift gifts[] = {
        {0, 800, 0, 0, GUN_NONE},   {1, 1200, 0, 0, GUN_NONE}, {2, 0, 0, 50, GUN_NONE},
        {3, 2000, 0, 0, GUN_NONE},  {4, 0, 0, 0, GUN_SHOUQIANG_2}, {5, 0, 3, 0, GUN_NONE},
        {6, 3000, 0, 0, GUN_NONE},  {7, 0, 5, 0, GUN_NONE},   {8, 4000, 0, 0, GUN_NONE},
        {9, 0, 0, 0, GUN_JUJI_2},   {10, 0, 10, 0, GUN_NONE}, {11, 0, 0, 50, GUN_NONE},
        {12, 5000, 0, 0, GUN_NONE}, {13, 0, 15, 0, GUN_NONE}, {14, 0, 0, 0, GUN_SHOUQIANG_4},
        {15, 0, 0, 0, GUN_NONE},    {-1, 0, 0, 0, GUN_NONE},
    };
    MoneyData* money = MoneyData::shared();
    PlayerData* player = PlayerData::shared();
    for (const Gift& gift : gifts) {
        SCOPED_TRACE(gift.day);
        // Set again in every round, so the 50 of days 2 and 11 must each end at exactly 105 and
        // cannot build on each other.
        money->setStrengthValue(55);  // a strength gift goes past the refill cap
        const int coinsBefore = coins(), diamondsBefore = money->getZuanNum();
        const size_t gunsBefore = player->m_vBuyGuns.size();
        UICheckLayer::giveGiftOfDay(gift.day);
        EXPECT_EQ(coins() - coinsBefore, gift.coins);
        EXPECT_EQ(money->getZuanNum() - diamondsBefore, gift.diamonds);
        EXPECT_EQ(money->getStrengthValue(false) - 55, gift.strength);
        // The list must grow by exactly one, so a gift gun has to be one the player does not own
        // yet.
        EXPECT_EQ(player->m_vBuyGuns.size() - gunsBefore, gift.gun == GUN_NONE ? 0u : 1u);
        if (gift.gun != GUN_NONE) EXPECT_TRUE(player->isGunHasBuy(gift.gun));
    }
}

TEST_F(SignInCalendarTest, TouchesOutsideItsButtonsReachNothingBelowAndSignNothing)
{
    // Opens days 0 to 2, so there is both a day to sign and days to make up, and a stray touch
    // would have something to trigger.
    moveClockDays(2);
    UICheckLayer* calendar = openCalendar();
    const int before = coins();
    // A day cell, the panel's text, the panel's edge, the dimmed screen around it.
    const float points[][2] = {{118, 323}, {652, 326}, {60, 240}, {20, 20}, {780, 470}, {400, 460}};
    for (const auto& p : points) tap(p[0], p[1]);
    EXPECT_EQ(floor_->began, 0);
    EXPECT_EQ(coins(), before);
    EXPECT_EQ((std::vector<int>(days(), days() + 3)), (std::vector<int>{1, 1, 1}));
    EXPECT_NE(calendar->getParent(), nullptr);

    // Leaving its parent drops the parent's hold on the calendar; without this extra reference the
    // getParent call after the tap could read a destroyed object.
    calendar->retain();  // kept to see it leave
    tapWidget(calendar->getWidget("btn_return"));
    EXPECT_EQ(calendar->getParent(), nullptr);
    // Balances the retain above; the calendar must not be used after this.
    calendar->release();
    tap(20, 20);
    EXPECT_EQ(floor_->began, 1);  // closed, it blocks nothing
}

} // namespace
