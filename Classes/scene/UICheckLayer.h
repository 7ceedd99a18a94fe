// UICheckLayer: the fifteen-day sign-in calendar. Day 0 is the day of the first launch;
// each day reached can be signed once for its gift, today's with "btn_qiandao", missed ones
// later with "btn_buqian" (oldest first, free). Modal: it takes every touch and hands it only
// to its own buttons.
#pragma once

#include "extension/advance/XUITouchDisLayer.h"
#include "scene/BackKey.h"

struct DailyGift {
    enum Kind { NONE, COINS, DIAMONDS, STRENGTH, GUN };
    Kind kind = NONE;
    int amount = 0;  // the gun's GunType for GUN
};

class UICheckLayer : public XUITouchDisLayer, public BackKeyScreen {
public:
    ENGINE_CREATE_FUNC(UICheckLayer)
    static constexpr int kLayoutCacheKey = 9;

    bool init() override;
    engine::Node* backKeyButton() const override;
    void updateLayer();
    void onQianDaoPressed();
    void onBuQianPressed();

    // The gift of a day counted from 0; NONE outside 0..14.
    static DailyGift getGiftOfDay(int day);
    // Gives the gift of a day through the money and player records, then saves.
    static void giveGiftOfDay(int day);
    // Days since the first launch (0 on that day).
    static long todayIndex();
    // Signs today when it is within the calendar and not signed yet; false otherwise.
    static bool signToday();
    // Signs the oldest missed day before today; false when there is none.
    static bool signMissedDay();
};
