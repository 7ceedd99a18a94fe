/*
 * Moves the player's progress between memory and two record files, each with a backup beside it.
 * Saving builds a whole record in a memory buffer, then replaces the file and after it the backup.
 * Loading parses into a staged copy and applies it only when the file ends exactly after its last
 * item; otherwise the backup is tried in the same way. Items are known only by their position, so
 * the writing and the reading functions must list the same items in the same order.
 */
#include "data/GameRecord.h"

#include <cstdlib>
#include <sys/stat.h>

#include "data/AtomicFile.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "data/RecordCount.h"
#include "data/WorldProgress.h"
#include "engine/Log.h"
#include "extension/io/IOHelper.h"
#include "extension/io/RecordStore.h"

namespace {

// Set as soon as readRMS() starts, even if no file is then found, and cleared when the world is
// purged. AppDelegate::saveProgress() writes nothing while it is false.
bool recordsRead = false;

// A list is stored as its length followed by its values, so {4, 7} becomes 2, 4, 7; readIntList()
// relies on that leading count.
void writeIntList(FILE* file, const std::vector<int>& values)
{
    IOHelper::writeInt(file, static_cast<int>(values.size()));
    for (int value : values) IOHelper::writeInt(file, value);
}

void readIntList(FILE* file, std::vector<int>& values)
{
    // The staged list starts as a copy of the one in use, so without this the stored values would
    // be added behind the current ones.
    values.clear();
    int count = readRecordCount(file);
    for (int i = 0; i < count; ++i) values.push_back(IOHelper::readInt(file));
}

// Lets `body` write the record into memory first, so that the file and its backup receive the same
// finished bytes. The result speaks for the record itself: true is returned even when only the
// backup could not be replaced.
template <typename Body>
bool writeRecord(const char* name, Body body)
{
    char* buffer = nullptr;
    size_t size = 0;
    FILE* memory = open_memstream(&buffer, &size);
    if (!memory) return false;
    body(memory);
    // The buffer pointer and the size of a memory stream are only valid after a flush or a close,
    // so both must come before the bytes are copied.
    std::fflush(memory);
    std::fclose(memory);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    // Closing the stream does not free its buffer; that is left to the caller.
    std::free(buffer);
    std::string path = RecordStore::pathOfRecord(name);
    if (!AtomicFile::replace(path, bytes)) return false;
    // The backup is the same good record; a failure here keeps the older backup.
    AtomicFile::replace(GameRecord::backupPathOf(path), bytes);
    return true;
}

// A whole main record taken apart. The money and player parts are copies of the records in
// use, so that reading a damaged file changes nothing until it is known to be sound.
struct MainRecord {
    MoneyData money;
    PlayerData player;
    WorldProgress world;
};

// The order of these lines is the file format. An item added, removed or moved here needs the same
// change in readMainItems(), and records already on disk would no longer match.
void writeMainItems(FILE* file, MoneyData& money, PlayerData& player, const WorldProgress& world)
{
    IOHelper::writeBool(file, world.m_bFirstRun);
    money.writeData(file);
    player.writeData(file);
    for (int gun : world.m_aEquipGun) IOHelper::writeInt(file, gun);
    for (auto& gun : world.m_aGunGrade)
        for (int grade : gun) IOHelper::writeInt(file, grade);
    for (int grade : world.m_aSkillGrade) IOHelper::writeInt(file, grade);
    for (auto& difficulty : world.m_aLittleLevelState)
        for (auto& big : difficulty)
            for (auto& small : big)
                for (int value : small) IOHelper::writeInt(file, value);
    for (auto& difficulty : world.m_aBigLevelState)
        for (auto& big : difficulty)
            for (int value : big) IOHelper::writeInt(file, value);
    for (int unlocked : world.m_aDifficultyUnlocked) IOHelper::writeInt(file, unlocked);
    int firstEnter = world.m_bFirstEnterGame ? 1 : 0;
    IOHelper::writeInt(file, firstEnter);
    // Holds a place in the format; the reader takes this number and drops it.
    int reserved = 0;
    IOHelper::writeInt(file, reserved);
    writeIntList(file, world.m_vCompletedTeaching);
    for (int value : world.m_aReservedA) IOHelper::writeInt(file, value);
    for (int value : world.m_aReservedB) IOHelper::writeInt(file, value);
    IOHelper::writeInt(file, world.m_nTaskDay);
    // Six numbers per task, in the order in which readMainItems() assigns them.
    for (const TaskInfo& task : world.m_aTasks)
        for (int value : {task.id, task.state, task.progress, task.target, task.coins, task.diamonds})
            IOHelper::writeInt(file, value);
}

// The reads are not checked one by one. A file that is too short fills the staged record with
// useless values, which readRecordFile() notices afterwards, so that the record is never applied.
void readMainItems(FILE* file, MainRecord& record)
{
    WorldProgress& world = record.world;
    world.m_bFirstRun = IOHelper::readBool(file);
    record.money.readData(file);
    record.player.readData(file);
    for (int& gun : world.m_aEquipGun) gun = IOHelper::readInt(file);
    for (auto& gun : world.m_aGunGrade)
        for (int& grade : gun) grade = IOHelper::readInt(file);
    for (int& grade : world.m_aSkillGrade) grade = IOHelper::readInt(file);
    for (auto& difficulty : world.m_aLittleLevelState)
        for (auto& big : difficulty)
            for (auto& small : big)
                for (int& value : small) value = IOHelper::readInt(file);
    for (auto& difficulty : world.m_aBigLevelState)
        for (auto& big : difficulty)
            for (int& value : big) value = IOHelper::readInt(file);
    for (int& unlocked : world.m_aDifficultyUnlocked) unlocked = IOHelper::readInt(file);
    world.m_bFirstEnterGame = IOHelper::readInt(file) == 1;
    // The read must stay although its value is dropped, otherwise the teaching list and all that
    // follows would be read one number too early.
    IOHelper::readInt(file);  // reserved
    readIntList(file, world.m_vCompletedTeaching);
    for (int& value : world.m_aReservedA) value = IOHelper::readInt(file);
    for (int& value : world.m_aReservedB) value = IOHelper::readInt(file);
    world.m_nTaskDay = IOHelper::readInt(file);
    for (TaskInfo& task : world.m_aTasks) {
        task.id = IOHelper::readInt(file);
        task.state = IOHelper::readInt(file);
        task.progress = IOHelper::readInt(file);
        task.target = IOHelper::readInt(file);
        task.coins = IOHelper::readInt(file);
        task.diamonds = IOHelper::readInt(file);
    }
}

// Missing covers any file that could not be opened, and only that state makes readRecordOrBackup()
// put the backup's bytes back in place.
enum class RecordState { Missing, Sound, Damaged };

// Reads one record file. The writer always writes every item and nothing after them, so a
// file that ends early (a read came up short, or an impossible length or count moved the
// stream to its end) or has bytes left over is damaged.
template <typename Parse>
RecordState readRecordFile(const std::string& path, Parse parse)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return RecordState::Missing;
    parse(file);
    // The end mark is set only when a read tries to go past the last byte. A file used up exactly
    // therefore still passes here, and the extra fgetc below must then find nothing more.
    bool endedEarly = std::feof(file) || std::ferror(file);
    bool leftOver = !endedEarly && std::fgetc(file) != EOF;
    std::fclose(file);
    return endedEarly || leftOver ? RecordState::Damaged : RecordState::Sound;
}

// Puts a sound backup's bytes back in place of its missing record, so that the record is
// whole again even if the game stops before its next save.
void restoreRecordFromBackup(const std::string& path, const std::string& backup)
{
    FILE* file = std::fopen(backup.c_str(), "rb");
    if (!file) return;
    std::vector<unsigned char> bytes;
    unsigned char chunk[4096];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    // The result is not needed: if the copy fails, the progress is still applied from the backup
    // that was already parsed.
    AtomicFile::replace(path, bytes);
}

// Reads the record `name`, or its backup when the record is damaged or missing, into
// `staged` and hands it to `apply`. When both are damaged nothing is applied: the progress in
// use stays; when neither exists (a first launch) nothing is applied and nothing is logged.
template <typename Staged, typename Parse, typename Apply>
void readRecordOrBackup(const char* name, Staged staged, Parse parse, Apply apply)
{
    std::string path = RecordStore::pathOfRecord(name);
    engine::log("RecordStore::openRecordStore %s", path.c_str());
    // Copied before parsing, because a damaged file leaves `staged` half overwritten and the
    // backup has to start from the untouched values.
    Staged fresh = staged;
    RecordState state = readRecordFile(path, [&](FILE* file) { parse(file, staged); });
    if (state == RecordState::Sound) {
        apply(staged);
        return;
    }
    std::string backup = GameRecord::backupPathOf(path);
    RecordState backupState = readRecordFile(backup, [&](FILE* file) { parse(file, fresh); });
    if (backupState == RecordState::Sound) {
        if (state == RecordState::Missing) {
            engine::logAt(engine::LogLevel::Warning, "save: %s is missing; restoring it from its backup %s", path.c_str(), backup.c_str());
            restoreRecordFromBackup(path, backup);
        } else {
            // The damaged file is left as it is here; the next successful writeRMS() replaces it.
            engine::logAt(engine::LogLevel::Warning, "save: %s is damaged; reading its backup %s", path.c_str(), backup.c_str());
        }
        apply(fresh);
        return;
    }
    if (state == RecordState::Missing) {
        if (backupState == RecordState::Damaged)
            engine::logAt(engine::LogLevel::Error, "save: %s is missing and its backup is damaged; keeping the progress in use", path.c_str());
        return;
    }
    engine::logAt(engine::LogLevel::Error, "save: %s and its backup are damaged; keeping the progress in use", path.c_str());
}

} // namespace

std::string GameRecord::backupPathOf(const std::string& recordPath)
{
    return recordPath + ".bak";
}

void GameRecord::writeMainRecord(FILE* file)
{
    writeMainItems(file, *MoneyData::shared(), *PlayerData::shared(), currentWorldProgress());
}

void GameRecord::writeSecondRecord(FILE* file)
{
    // Two fixed flags that readRMS() reads and drops; they keep the list at its place in the
    // record.
    IOHelper::writeBool(file, false);
    IOHelper::writeBool(file, false);
    writeIntList(file, currentWorldProgress().m_vClickedGuns);
}

void GameRecord::writeRMS()
{
    // When the main record fails, the second one is not attempted, so its file stays at the older
    // state too.
    if (!writeRecord(MAIN_RECORD_NAME, writeMainRecord)) {
        engine::log("GameRecord::writeRMS file == NULL");
        return;
    }
    if (!writeRecord(SECOND_RECORD_NAME, writeSecondRecord)) engine::log("GameRecord::writeRMS file2 == NULL");
}

// The main record is applied before the second one is read. Each part is judged by itself, so a
// damaged second record does not hold back money, player and levels.
void GameRecord::readRMS()
{
    recordsRead = true;
    WorldProgress world = currentWorldProgress();
    readRecordOrBackup(
        MAIN_RECORD_NAME, MainRecord{*MoneyData::shared(), *PlayerData::shared(), world},
        [](FILE* file, MainRecord& record) { readMainItems(file, record); },
        [](MainRecord& record) {
            // The clicked guns are not part of the main record, so the list in use is carried over
            // when the whole world progress is restored.
            record.world.m_vClickedGuns = currentWorldProgress().m_vClickedGuns;
            *MoneyData::shared() = record.money;
            *PlayerData::shared() = record.player;
            restoreWorldProgress(record.world);
        });
    readRecordOrBackup(
        SECOND_RECORD_NAME, world.m_vClickedGuns,
        [](FILE* file, std::vector<int>& clicked) {
            IOHelper::readBool(file);
            IOHelper::readBool(file);
            readIntList(file, clicked);
        },
        [](std::vector<int>& clicked) {
            // Fetched again instead of using `world` from above: that copy is older than the main
            // record just applied, and restoring it would undo the levels and grades.
            WorldProgress progress = currentWorldProgress();
            progress.m_vClickedGuns = clicked;
            restoreWorldProgress(progress);
        });
}

bool GameRecord::isFirstLaunch()
{
    std::string path = RecordStore::pathOfRecord(MAIN_RECORD_NAME);
    struct stat info;
    return stat(path.c_str(), &info) != 0 && stat(backupPathOf(path).c_str(), &info) != 0;
}

bool GameRecord::hasReadRecords()
{
    return recordsRead;
}

void GameRecord::forgetReadRecords()
{
    recordsRead = false;
}
