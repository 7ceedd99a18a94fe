// The kits a bot battle starts with, and how a kit is put into the world before the battle.
#include "BotSetUp.h"

#include <algorithm>
#include <sstream>

#include "LevelBot.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"

namespace levelbot {

namespace {

// Grades the tables hold: gun attributes 0..6, player levels 0..49, skills 1..10.
constexpr int kTopGunGrade = 6;
constexpr int kTopPlayerLevel = 49;
constexpr int kTopSkillGrade = 10;

} // namespace

Kit Kit::none()
{
    return Kit();
}

Kit Kit::upgraded()
{
    Kit kit;
    kit.guns = {{0, GUN_JIQIANG_3}, {1, GUN_SANDAN_3}, {2, GUN_JUJI_3}, {3, GUN_SHOUQIANG_3}};
    kit.gunGrade = 4;
    kit.playerLevel = 25;
    kit.skillGrade = 6;
    kit.coins = 20000;
    return kit;
}

Kit Kit::maxed()
{
    Kit kit;
    kit.guns = {{0, GUN_JIQIANG_4}, {1, GUN_SANDAN_4}, {2, GUN_JUJI_4}, {3, GUN_SHOUQIANG_4}};
    kit.gunGrade = kTopGunGrade;
    kit.playerLevel = kTopPlayerLevel;
    kit.skillGrade = kTopSkillGrade;
    kit.coins = 100000;
    return kit;
}

std::string Kit::describe() const
{
    std::ostringstream text;
    // Guns 0..15 go pistol, machine gun, shotgun, sniper rifle, tier by tier.
    static const char* const kKinds[4] = {"pistol", "machine gun", "shotgun", "sniper rifle"};
    const char* separator = "";
    for (const auto& slot : guns) {
        text << separator;
        separator = ", ";
        if (slot.second >= 0 && slot.second < 16) text << kKinds[slot.second % 4] << ' ' << slot.second / 4 + 1;
        else text << "gun " << slot.second;
    }
    text << ", gun grade " << gunGrade << ", player level " << playerLevel + 1 << ", skill grade " << skillGrade;
    if (coins >= 0) text << ", " << coins << " coins";
    return text.str();
}

void applyKit(const Kit& kit, GameWorld* world)
{
    // Slots 4 and 5 (the gatling and the rocket launcher of the supply boxes) stay.
    for (int slot = 0; slot < 4; ++slot) world->m_mapEquipGun[slot] = GUN_NONE;
    for (const auto& slot : kit.guns)
        if (slot.first >= 0 && slot.first < 4) world->m_mapEquipGun[slot.first] = slot.second;
    if (world->m_mapEquipGun[0] == GUN_NONE) world->m_mapEquipGun[0] = GUN_SHOUQIANG_1;
    const int gunGrade = std::clamp(kit.gunGrade, 0, kTopGunGrade);
    // Each attribute goes only as high as the table grades it, as the store allows: a grade
    // past its last reads as 0 (a shot speed of 0 leaves every bullet hanging at the muzzle).
    for (const auto& slot : kit.guns)
        if (slot.second >= 0 && slot.second < kGunCount)
            for (int attribute = 0; attribute < kGunGradeAttributeCount; ++attribute) {
                const auto gun = static_cast<GunType>(slot.second);
                const int top = static_cast<int>(world->getValueOfGunAttribute(gun, attribute, GUN_MODE_GRADE_NUM));
                world->m_aGunGrade[slot.second][attribute] = std::clamp(gunGrade, 0, std::max(0, top));
            }
    const int skillGrade = std::clamp(kit.skillGrade, 1, kTopSkillGrade);
    for (int skill = 0; skill < kSkillCount; ++skill) world->m_aSkillGrade[skill] = skillGrade;
    PlayerData* player = PlayerData::shared();
    player->setPlayerLevel(std::clamp(kit.playerLevel, 0, kTopPlayerLevel));
    player->updatePlayerLevelInfo();
    if (kit.coins >= 0) MoneyData::shared()->setCoinsValue(kit.coins);
}

} // namespace levelbot
