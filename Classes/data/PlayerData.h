// PlayerData: the player record: upgrade counters, sign-in calendar, achievements, owned and
// unlocked guns, the player level and the battle bonuses that level gives.
#pragma once

#include <vector>

#include "data/GameTypes.h"
#include "data/XData.h"

// The constructor is private, so shared() is the way to the record. The calendar, gun lists,
// achievements and goods are public members; code that writes them directly must itself keep the
// ranges and the no-duplicates rule that the methods apply.
class PlayerData : public XData {
public:
    static PlayerData* shared();
    // Pointers from an earlier shared() are invalid after this, and the next shared() starts again
    // from defaults.
    static void purgeShared();

    void resetData() override;
    void readData(FILE* file) override;   // items 6-12 of the main record
    void writeData(FILE* file) override;

    virtual float getEBulletHurt() const { return EBulletHurt; }
    // A bonus set by hand lasts until updatePlayerLevelInfo next finds a table entry and
    // overwrites all five.
    virtual void setEBulletHurt(float v) { EBulletHurt = v; }
    virtual float getECrit() const { return ECrit; }
    virtual void setECrit(float v) { ECrit = v; }
    virtual float getEDefense() const { return EDefense; }
    virtual void setEDefense(float v) { EDefense = v; }
    virtual float getEDodge() const { return EDodge; }
    virtual void setEDodge(float v) { EDodge = v; }
    virtual float getEMoveSpeed() const { return EMoveSpeed; }
    virtual void setEMoveSpeed(float v) { EMoveSpeed = v; }
    virtual int getm_nUpdateGunNum() const { return m_nUpdateGunNum; }
    virtual void setm_nUpdateGunNum(int v) { m_nUpdateGunNum = v; }
    virtual int getm_nUpdatePlayerNum() const { return m_nUpdatePlayerNum; }
    virtual void setm_nUpdatePlayerNum(int v) { m_nUpdatePlayerNum = v; }
    virtual int getm_nUpdateSkillNum() const { return m_nUpdateSkillNum; }
    virtual void setm_nUpdateSkillNum(int v) { m_nUpdateSkillNum = v; }
    virtual int getm_nKillEnemyNum() const { return m_nKillEnemyNum; }
    virtual void setm_nKillEnemyNum(int v) { m_nKillEnemyNum = v; }
    virtual int getm_nGetSNum() const { return m_nGetSNum; }
    virtual void setm_nGetSNum(int v) { m_nGetSNum = v; }
    virtual int getInfiniteWave() const { return InfiniteWave; }
    // Reset to 0 by resetData, but left untouched by readData.
    virtual void setInfiniteWave(int v) { InfiniteWave = v; }
    virtual long getFirstLoginDay() const { return FirstLoginDay; }
    virtual void setFirstLoginDay(long v) { FirstLoginDay = v; }
    virtual long getLastLoginDay() const { return LastLoginDay; }
    virtual void setLastLoginDay(long v) { LastLoginDay = v; }

    bool isGunHasBuy(GunType gun) const;
    bool isGunHasUnClock(GunType gun) const;
    void doBuyAGun(GunType gun);
    void doUnClockAGun(GunType gun);

    // Goods indices run from 0 to 3; any other index reads as not bought and is ignored by the
    // setters.
    bool isGoodsBuy(int index) const;
    void doResetGood(int index);
    void doResetGoods();
    void setGoodsBuy(int index, int value);

    bool isHasCompleteAchievement() const;
    bool isLevelHasComplete(int difficulty, int big, int small) const;

    // Sets the five battle bonuses from the player table entry of the current level.
    void updatePlayerLevelInfo();
    // Days become claimable as the calendar advances from the first login (on every load of
    // the record and whenever the calendar opens).
    void openSignInDays();

    int getPlayerLevel() const { return m_nPlayerLevel; }
    // Stores the number only. Call updatePlayerLevelInfo afterwards, or the bonuses stay those of
    // the old level.
    void setPlayerLevel(int level) { m_nPlayerLevel = level; }

    // These sizes fix the record layout: 15 day states, then 4 x 15 = 60 achievement states.
    // Changing one shifts every field after it, so existing records would be read out of step.
    static constexpr int kSignInDays = 15;
    static constexpr int kAchievementTabs = 4;
    static constexpr int kAchievementsPerTab = 15;

    // 0 is a day not yet open; openSignInDays turns 0 into 1 and leaves other values alone.
    int m_aSignInDay[kSignInDays] = {};
    std::vector<GunType> m_vBuyGuns;
    std::vector<GunType> m_vUnClockGuns;
    int m_aAchievement[kAchievementTabs][kAchievementsPerTab] = {};
    // The bounds checks in the goods methods repeat this 4, so both must change together.
    int m_aGoodsBuy[4] = {};

private:
    PlayerData();

    float EBulletHurt = 0, ECrit = 0, EDefense = 0, EDodge = 0, EMoveSpeed = 0;
    int m_nUpdateGunNum = 0, m_nUpdatePlayerNum = 0, m_nUpdateSkillNum = 0, m_nKillEnemyNum = 0, m_nGetSNum = 0;
    int InfiniteWave = 0;
    // Day from which the sign-in calendar counts; moving it changes which days open next.
    long FirstLoginDay = 0;
    long LastLoginDay = 0;
    int m_nPlayerLevel = 0;
};
