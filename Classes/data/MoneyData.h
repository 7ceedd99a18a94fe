// MoneyData: strength, coins and diamonds of the save record. The three amounts are kept
// as Base64 text of their decimal value, in memory and in the file.
#pragma once

#include <string>

#include "data/XData.h"

class MoneyData : public XData {
public:
    static MoneyData* shared();
    static void purgeShared();

    void resetData() override;
    void readData(FILE* file) override;   // items 2-5 of the main record
    void writeData(FILE* file) override;

    // With refill, first adds one point per 600 s since the last step (capped at 60) and
    // saves when anything was added. A step time that is no finite stamp counts as now.
    int getStrengthValue(bool refill);
    void setStrengthValue(int value);  // stores max(value, 0)
    // Without force: nothing at 60 or more, else min(strength + delta, 60). With force:
    // strength + delta, no cap.
    void alertStrengthValue(int delta, bool force);
    // Seconds until the next refill point (600 when the step time cannot be placed); asked
    // after a refill, so it lies in 0..600.
    int secondsToNextStrength();

    int getCoinsNum() const;
    void setCoinsValue(int value);
    void alertCoinsNum(int delta);  // max(coins + delta, 0)

    int getZuanNum() const;
    void setZuanValue(int value);
    void alertZuanNum(int delta);  // max(diamonds + delta, 0)

    double getStrengthTime() const { return m_dStrengthTime; }
    void setStrengthTime(double seconds) { m_dStrengthTime = seconds; }
    const std::string& getStoredStrength() const { return m_sStrength; }
    const std::string& getStoredCoins() const { return m_sCoins; }
    const std::string& getStoredDiamonds() const { return m_sZuan; }

    static constexpr int kMaxRefilledStrength = 60;
    static constexpr int kSecondsPerStrength = 600;

private:
    MoneyData();

    // Moves the step time to a moment (seconds since the epoch).
    void setStepMoment(double moment);
    // The moment the step time stands for; false when no recent moment has its stamp.
    bool stepMoment(double now, double* moment);
    static std::string encodeAmount(int value);
    static int decodeAmount(const std::string& stored);

    double m_dStrengthTime = 0;
    // The real moment of m_dStrengthTime while it is the stamp m_dStepMomentStamp (a stamp
    // read from a record is turned into its moment on first use).
    double m_dStepMoment = 0;
    double m_dStepMomentStamp = -1;
    std::string m_sStrength;
    std::string m_sCoins;
    std::string m_sZuan;
};
