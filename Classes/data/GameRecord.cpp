#include "data/GameRecord.h"

#include <cstdlib>

#include "data/AtomicFile.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "data/RecordCount.h"
#include "engine/Log.h"
#include "extension/io/IOHelper.h"
#include "extension/io/RecordStore.h"

namespace {

void writeIntList(FILE* file, const std::vector<int>& values)
{
    IOHelper::writeInt(file, static_cast<int>(values.size()));
    for (int value : values) IOHelper::writeInt(file, value);
}

void readIntList(FILE* file, std::vector<int>& values)
{
    values.clear();
    int count = readRecordCount(file);
    for (int i = 0; i < count; ++i) values.push_back(IOHelper::readInt(file));
}

template <typename Body>
bool writeRecord(const char* name, Body body)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* memory = open_memstream(&buffer, &size);
    if (!memory) return false;
    body(memory);
    std::fflush(memory);
    std::fclose(memory);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    return AtomicFile::replace(RecordStore::pathOfRecord(name), bytes);
}

} // namespace

void GameRecord::writeMainRecord(FILE* file)
{
    GameWorld* world = GameWorld::shared();
    IOHelper::writeBool(file, world->m_bFirstRun);
    MoneyData::shared()->writeData(file);
    PlayerData::shared()->writeData(file);
    for (int slot = 0; slot < kEquipSlotCount; ++slot) {
        int gun = world->getGunTypeOfID(slot);
        IOHelper::writeInt(file, gun);
    }
    for (auto& gun : world->m_aGunGrade)
        for (int grade : gun) IOHelper::writeInt(file, grade);
    for (int grade : world->m_aSkillGrade) IOHelper::writeInt(file, grade);
    for (auto& difficulty : world->m_aLittleLevelState)
        for (auto& big : difficulty)
            for (auto& small : big)
                for (int value : small) IOHelper::writeInt(file, value);
    for (auto& difficulty : world->m_aBigLevelState)
        for (auto& big : difficulty)
            for (int value : big) IOHelper::writeInt(file, value);
    for (int unlocked : world->m_aDifficultyUnlocked) IOHelper::writeInt(file, unlocked);
    int firstEnter = world->m_bFirstEnterGame ? 1 : 0;
    IOHelper::writeInt(file, firstEnter);
    int reserved = 0;
    IOHelper::writeInt(file, reserved);
    writeIntList(file, world->m_vCompletedTeaching);
    for (int value : world->m_aReservedA) IOHelper::writeInt(file, value);
    for (int value : world->m_aReservedB) IOHelper::writeInt(file, value);
    IOHelper::writeInt(file, world->m_nTaskDay);
    for (TaskInfo& task : world->m_aTasks)
        for (int value : {task.id, task.state, task.progress, task.target, task.coins, task.diamonds})
            IOHelper::writeInt(file, value);
}

void GameRecord::readMainRecord(FILE* file)
{
    GameWorld* world = GameWorld::shared();
    world->m_bFirstRun = IOHelper::readBool(file);
    MoneyData::shared()->readData(file);
    PlayerData::shared()->readData(file);
    for (int slot = 0; slot < kEquipSlotCount; ++slot)
        world->m_mapEquipGun[slot] = static_cast<GunType>(IOHelper::readInt(file));
    for (auto& gun : world->m_aGunGrade)
        for (int& grade : gun) grade = IOHelper::readInt(file);
    for (int& grade : world->m_aSkillGrade) grade = IOHelper::readInt(file);
    for (auto& difficulty : world->m_aLittleLevelState)
        for (auto& big : difficulty)
            for (auto& small : big)
                for (int& value : small) value = IOHelper::readInt(file);
    for (auto& difficulty : world->m_aBigLevelState)
        for (auto& big : difficulty)
            for (int& value : big) value = IOHelper::readInt(file);
    for (int& unlocked : world->m_aDifficultyUnlocked) unlocked = IOHelper::readInt(file);
    world->m_bFirstEnterGame = IOHelper::readInt(file) == 1;
    IOHelper::readInt(file);  // reserved
    readIntList(file, world->m_vCompletedTeaching);
    for (int& value : world->m_aReservedA) value = IOHelper::readInt(file);
    for (int& value : world->m_aReservedB) value = IOHelper::readInt(file);
    world->m_nTaskDay = IOHelper::readInt(file);
    for (TaskInfo& task : world->m_aTasks) {
        task.id = IOHelper::readInt(file);
        task.state = IOHelper::readInt(file);
        task.progress = IOHelper::readInt(file);
        task.target = IOHelper::readInt(file);
        task.coins = IOHelper::readInt(file);
        task.diamonds = IOHelper::readInt(file);
    }
}

void GameRecord::writeSecondRecord(FILE* file)
{
    IOHelper::writeBool(file, false);
    IOHelper::writeBool(file, false);
    writeIntList(file, GameWorld::shared()->m_vClickedGuns);
}

void GameRecord::readSecondRecord(FILE* file)
{
    IOHelper::readBool(file);
    IOHelper::readBool(file);
    readIntList(file, GameWorld::shared()->m_vClickedGuns);
}

void GameRecord::writeRMS()
{
    if (!writeRecord(MAIN_RECORD_NAME, writeMainRecord)) {
        engine::log("GameRecord::writeRMS file == NULL");
        return;
    }
    if (!writeRecord(SECOND_RECORD_NAME, writeSecondRecord)) engine::log("GameRecord::writeRMS file2 == NULL");
}

void GameRecord::readRMS()
{
    if (FILE* file = RecordStore::openRecordStore(MAIN_RECORD_NAME, RMS_READ)) {
        readMainRecord(file);
        std::fclose(file);
    }
    if (FILE* file = RecordStore::openRecordStore(SECOND_RECORD_NAME, RMS_READ)) {
        readSecondRecord(file);
        std::fclose(file);
    }
}
