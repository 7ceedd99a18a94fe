/*
 * Copies the player's state out of the game's shared objects into a plain value, so that two
 * moments of play can be compared even when a relaunch lies between them. The comparison names the
 * first field that differs instead of only reporting a mismatch. Apart from that, the progress in
 * memory is written through the game's own record writer and held against the bytes of the save
 * file.
 */
#include "Progress.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "extension/io/RecordStore.h"

namespace playthrough {

Progress Progress::now()
{
    GameWorld* world = GameWorld::shared();
    PlayerData* player = PlayerData::shared();
    Progress p;
    p.coins = MoneyData::shared()->getCoinsNum();
    p.diamonds = MoneyData::shared()->getZuanNum();
    p.playerLevel = player->getPlayerLevel();
    for (int gun = 0; gun < kGunCount; ++gun) {
        if (player->isGunHasBuy(static_cast<GunType>(gun))) p.owned.push_back(gun);
        // Grades lie flat, gun after gun: attribute a of a gun sits at gun *
        // kGunGradeAttributeCount + a. Both sides of a comparison rely on this same order.
        for (int a = 0; a < kGunGradeAttributeCount; ++a) p.gunGrades.push_back(world->m_aGunGrade[gun][a]);
    }
    for (int slot = 0; slot < 4; ++slot) p.carried.push_back(world->getGunTypeOfID(slot));
    for (int skill = 0; skill < kSkillCount; ++skill) p.skillGrades.push_back(world->getGradeOfSkillUpdate(skill));
    for (int d = 0; d < GameWorld::kDifficulties; ++d)
        for (int b = 0; b < GameWorld::kBigLevels; ++b) {
            p.bigLevels.push_back(world->isBigLevelUnClock(d, b));
            for (int s = 0; s < GameWorld::kSmallLevels; ++s) {
                // Two entries per small level, the unlock state and then the hurt count, so a lost
                // grade shows up as well as a lost unlock.
                p.levelStates.push_back(world->isLittleLevelUnClock(d, b, s));
                p.levelStates.push_back(world->getHeroHurtNumOfLittleLevel(d, b, s));
            }
        }
    p.tutorials = world->m_vCompletedTeaching;
    p.firstStart = world->m_bFirstEnterGame;
    return p;
}

std::string Progress::differenceFrom(const Progress& o) const
{
    // The value of this side comes first: 500 coins here against 300 in o gives "coins 500 / 300".
    if (coins != o.coins) return "coins " + std::to_string(coins) + " / " + std::to_string(o.coins);
    if (diamonds != o.diamonds) return "diamonds " + std::to_string(diamonds) + " / " + std::to_string(o.diamonds);
    if (playerLevel != o.playerLevel) return "player level";
    if (owned != o.owned) return "owned guns";
    if (carried != o.carried) return "carried guns";
    if (gunGrades != o.gunGrades) return "gun grades";
    if (skillGrades != o.skillGrades) return "skill grades";
    if (bigLevels != o.bigLevels) return "big levels";
    if (levelStates != o.levelStates) return "small levels and grades";
    if (tutorials != o.tutorials) return "tutorials";
    if (firstStart != o.firstStart) return "first start";
    return "";
}

bool saveOnDiskIsCurrent()
{
    const std::string path = RecordStore::pathOfRecord(MAIN_RECORD_NAME);
    std::ifstream file(path, std::ios::binary);
    const std::string onDisk((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    FILE* memory = std::tmpfile();
    if (!memory) return false;
    GameRecord::writeMainRecord(memory);
    std::fflush(memory);
    // The position after writing is the record's length. The rewind must follow, since a stream
    // that was written has to be repositioned before it is read.
    std::string now(static_cast<size_t>(std::ftell(memory)), '\0');
    std::rewind(memory);
    const size_t read = std::fread(&now[0], 1, now.size(), memory);
    std::fclose(memory);
    // A missing save file reads as an empty string, which counts as not current.
    return read == now.size() && !onDisk.empty() && onDisk == now;
}

} // namespace playthrough
