#include "data/MoneyData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/GameRecord.h"
#include "engine/Base64.h"
#include "engine/Clock.h"
#include "extension/io/IOHelper.h"
#include "game/utils/XTools.h"

namespace {
MoneyData* instance = nullptr;
}

MoneyData* MoneyData::shared()
{
    if (!instance) instance = new MoneyData();
    return instance;
}

void MoneyData::purgeShared()
{
    delete instance;
    instance = nullptr;
}

MoneyData::MoneyData()
{
    resetData();
}

std::string MoneyData::encodeAmount(int value)
{
    return engine::base64::encode(std::to_string(value));
}

int MoneyData::decodeAmount(const std::string& stored)
{
    // Read on every paid reload: one buffer kept for all reads (main thread only), so a
    // battle's reloads allocate nothing.
    static engine::Data bytes;
    if (!engine::base64::decode(stored, bytes)) return 0;
    return std::atoi(bytes.toString().c_str());
}

void MoneyData::resetData()
{
    setStepMoment(static_cast<double>(engine::Clock::wallTime()));
    m_sStrength = encodeAmount(60);
    m_sCoins = encodeAmount(2000);
    m_sZuan = encodeAmount(5);
}

void MoneyData::readData(FILE* file)
{
    m_sStrength = IOHelper::readUTF8String(file);
    m_dStrengthTime = IOHelper::readDouble(file);
    m_sCoins = IOHelper::readUTF8String(file);
    m_sZuan = IOHelper::readUTF8String(file);
}

void MoneyData::writeData(FILE* file)
{
    IOHelper::writeUTF8String(file, m_sStrength);
    IOHelper::writeDouble(file, m_dStrengthTime);
    IOHelper::writeUTF8String(file, m_sCoins);
    IOHelper::writeUTF8String(file, m_sZuan);
}

void MoneyData::setStepMoment(double moment)
{
    m_dStrengthTime = XTools::getSecondStampAt(static_cast<std::time_t>(moment));
    m_dStepMoment = moment;
    m_dStepMomentStamp = m_dStrengthTime;
}

bool MoneyData::stepMoment(double now, double* moment)
{
    if (m_dStrengthTime == m_dStepMomentStamp) {
        *moment = m_dStepMoment;
        return true;
    }
    std::time_t found = 0;
    if (!XTools::getMomentOfSecondStamp(m_dStrengthTime, static_cast<std::time_t>(now), &found)) return false;
    setStepMoment(static_cast<double>(found));
    *moment = m_dStepMoment;
    return true;
}

int MoneyData::secondsToNextStrength()
{
    const double now = static_cast<double>(engine::Clock::wallTime());
    double moment = 0;
    if (!std::isfinite(m_dStrengthTime) || m_dStrengthTime < 0 || !stepMoment(now, &moment)) return kSecondsPerStrength;
    const double elapsed = now - moment;
    if (elapsed < 0) return kSecondsPerStrength;
    const int left = kSecondsPerStrength - static_cast<int>(std::fmod(elapsed, kSecondsPerStrength));
    return std::max(0, std::min(kSecondsPerStrength, left));
}

int MoneyData::getStrengthValue(bool refill)
{
    if (!refill) return decodeAmount(m_sStrength);
    // Elapsed time is measured between real moments: the stamp counts every month as 30
    // days, so a difference of stamps jumps back or forward at a month's or a year's end.
    double now = static_cast<double>(engine::Clock::wallTime());
    double stamp = m_dStrengthTime;
    double elapsed = 0;
    double moment = 0;
    if (!std::isfinite(stamp) || stamp < 0) {
        elapsed = -1;  // a damaged stamp (no clock gives one) counts as now
    } else if (stepMoment(now, &moment)) {
        elapsed = now - moment;
    } else {
        // Further back than the search reaches, or ahead of the clock: the stamps' own
        // difference is close enough to tell a full refill from a clock that went back.
        elapsed = XTools::getSecondStampAt(static_cast<std::time_t>(now)) - stamp;
        moment = now - elapsed;
    }
    if (elapsed < 0) {
        setStepMoment(now);  // the clock went back
        return decodeAmount(m_sStrength);
    }
    double steps = std::floor(elapsed / kSecondsPerStrength);
    if (steps > 0) {
        // More steps than the cap are the same as the cap; the int conversion stays defined.
        alertStrengthValue(static_cast<int>(std::min(steps, static_cast<double>(kMaxRefilledStrength))), false);
        setStepMoment(now - (elapsed - kSecondsPerStrength * steps));
        GameRecord::writeRMS();
    }
    return decodeAmount(m_sStrength);
}

void MoneyData::setStrengthValue(int value)
{
    m_sStrength = encodeAmount(std::max(value, 0));
}

void MoneyData::alertStrengthValue(int delta, bool force)
{
    int strength = decodeAmount(m_sStrength);
    if (force) {
        setStrengthValue(strength + delta);
        return;
    }
    if (strength >= kMaxRefilledStrength) return;
    setStrengthValue(std::min(strength + delta, kMaxRefilledStrength));
}

int MoneyData::getCoinsNum() const
{
    return decodeAmount(m_sCoins);
}

void MoneyData::setCoinsValue(int value)
{
    m_sCoins = encodeAmount(value);
}

void MoneyData::alertCoinsNum(int delta)
{
    m_sCoins = encodeAmount(std::max(getCoinsNum() + delta, 0));
}

int MoneyData::getZuanNum() const
{
    return decodeAmount(m_sZuan);
}

void MoneyData::setZuanValue(int value)
{
    m_sZuan = encodeAmount(value);
}

void MoneyData::alertZuanNum(int delta)
{
    m_sZuan = encodeAmount(std::max(getZuanNum() + delta, 0));
}
