// Fuzz target of the two save records read at start-up: the input is written as both record
// files (with a good backup beside them or none) and read as a start would. Whatever the
// bytes, the progress in use keeps every value in range, and what the game writes next it
// reads back unchanged.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "data/WorldProgress.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "extension/io/RecordStore.h"

namespace {

// Feeds one input to the game's own record reader, then saves the result, reads it again and
// compares the two saves byte for byte. Progress lives in shared objects that outlast a call, so a
// snapshot taken on the first call is put back before each read. The reference backups are taken
// from that same start state, before any input is read.
struct Progress {
    MoneyData money;
    PlayerData player;
    WorldProgress world;
};

Progress current()
{
    return {*MoneyData::shared(), *PlayerData::shared(), currentWorldProgress()};
}

// Assigns into the existing shared objects rather than replacing them, so pointers to them stay
// good.
void restore(const Progress& progress)
{
    *MoneyData::shared() = progress.money;
    *PlayerData::shared() = progress.player;
    restoreWorldProgress(progress.world);
}

std::vector<unsigned char> recordBytes(void (*write)(FILE*))
{
    char* buffer = nullptr;
    std::size_t size = 0;
    // The writer expects a FILE*, so an in-memory stream collects its output without touching the
    // disk.
    FILE* memory = open_memstream(&buffer, &size);
    if (!memory) std::abort();
    write(memory);
    // Closing comes before the copy because buffer and size are only settled once the stream is
    // flushed or closed; the buffer then belongs to the caller and is released with free.
    std::fclose(memory);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

void writeRecordFile(const char* name, const std::vector<unsigned char>& bytes)
{
    fuzzfiles::writeFile(RecordStore::pathOfRecord(name), bytes.data(), bytes.size());
}

void checkInRange()
{
    GameWorld* world = GameWorld::shared();
    for (int slot = 0; slot < 4; ++slot) {
        int gun = world->getGunTypeOfID(slot);
        // An equipped slot may be empty (GUN_NONE), while the bought guns below get no such
        // exception.
        if (gun != GUN_NONE && (gun < 0 || gun >= kGunCount)) std::abort();
    }
    for (GunType gun : PlayerData::shared()->m_vBuyGuns)
        if (gun < 0 || gun >= kGunCount) std::abort();
    for (const TaskInfo& task : world->m_aTasks)
        if (task.id < 0 || task.id >= GameWorld::kTaskKinds) std::abort();
    // The result is dropped; the call is made only so that its code runs on the progress just
    // read.
    MoneyData::shared()->getStrengthValue(true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    // Runs once per process. The paths and silent audio are set before the first
    // GameWorld::shared(), and the snapshot comes last so that it holds the finished start state.
    static const Progress start = [] {
        const std::string folder = fuzzfiles::makeScratchFolder("save-fuzz", "saves");
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths({BUILD_RESOURCES_DIR, SOURCE_RESOURCES_DIR});
        files->setWritablePath(folder + "saves/");
        engine::AudioEngine::setOutput(engine::AudioOutput::Silent);
        GameWorld::shared();
        return current();
    }();
    static const std::vector<unsigned char> goodMain = recordBytes(GameRecord::writeMainRecord);
    static const std::vector<unsigned char> goodSecond = recordBytes(GameRecord::writeSecondRecord);

    // Without this, values left by the previous input would leak in and a failure could not be
    // repeated from its input alone.
    restore(start);
    const std::vector<unsigned char> input(data, data + size);
    writeRecordFile(MAIN_RECORD_NAME, input);
    writeRecordFile(SECOND_RECORD_NAME, input);
    // The input's length picks the case, so the same bytes take the same path: 10 bytes get
    // backups, 11 get none.
    const bool withBackup = size % 2 == 0;
    const std::string mainBackup = GameRecord::backupPathOf(RecordStore::pathOfRecord(MAIN_RECORD_NAME));
    const std::string secondBackup = GameRecord::backupPathOf(RecordStore::pathOfRecord(SECOND_RECORD_NAME));
    if (withBackup) {
        fuzzfiles::writeFile(mainBackup, goodMain.data(), goodMain.size());
        fuzzfiles::writeFile(secondBackup, goodSecond.data(), goodSecond.size());
    } else {
        // An earlier even-sized input may have left backups behind; a failed remove just means
        // there was none.
        std::remove(mainBackup.c_str());
        std::remove(secondBackup.c_str());
    }
    GameRecord::readRMS();
    checkInRange();

    // The game's own next save of this progress is a sound record that reads back as itself.
    const std::vector<unsigned char> main = recordBytes(GameRecord::writeMainRecord);
    const std::vector<unsigned char> second = recordBytes(GameRecord::writeSecondRecord);
    writeRecordFile(MAIN_RECORD_NAME, main);
    writeRecordFile(SECOND_RECORD_NAME, second);
    // Clears the progress out of memory first, so that the comparison below depends on what the
    // second read brings back.
    restore(start);
    GameRecord::readRMS();
    if (recordBytes(GameRecord::writeMainRecord) != main || recordBytes(GameRecord::writeSecondRecord) != second) std::abort();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
