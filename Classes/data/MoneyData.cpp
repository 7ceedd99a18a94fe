#include "data/MoneyData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/GameRecord.h"
#include "engine/Base64.h"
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
    engine::Data bytes;
    if (!engine::base64::decode(stored, bytes)) return 0;
    return std::atoi(bytes.toString().c_str());
}

void MoneyData::resetData()
{
    m_dStrengthTime = XTools::getSystemTimeForSecond();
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

int MoneyData::getStrengthValue(bool refill)
{
    if (refill) {
        double now = XTools::getSystemTimeForSecond();
        double elapsed = now - m_dStrengthTime;
        if (elapsed < 0) {
            m_dStrengthTime = now;  // the clock went back
        } else {
            int steps = static_cast<int>(elapsed / kSecondsPerStrength);
            if (steps > 0) {
                alertStrengthValue(steps, false);
                m_dStrengthTime = now - (elapsed - static_cast<double>(kSecondsPerStrength) * steps);
                GameRecord::writeRMS();
            }
        }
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
