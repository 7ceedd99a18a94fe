// Writes the save fuzz target's seeds into the folder it is given: the records of a first
// start (default progress) and of a played game (money, bought and upgraded guns, levels won,
// clicked guns), as the game itself writes them.
#include <cstdio>
#include <string>

#include "data/GameRecord.h"
#include "data/GameWorld.h"
#include "data/MoneyData.h"
#include "data/PlayerData.h"
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

bool writeSeed(const std::string& path, void (*write)(FILE*))
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    write(file);
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    engine::setLogToConsole(false);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setSearchPaths({BUILD_RESOURCES_DIR, SOURCE_RESOURCES_DIR});
    files->setWritablePath(folder);
    engine::AudioEngine::setOutput(engine::AudioOutput::Silent);

    GameWorld* world = GameWorld::shared();
    bool ok = writeSeed(folder + "default_main", GameRecord::writeMainRecord) &&
              writeSeed(folder + "default_second", GameRecord::writeSecondRecord);

    MoneyData::shared()->setCoinsValue(12345);
    MoneyData::shared()->setZuanValue(77);
    PlayerData::shared()->doBuyAGun(GUN_JIQIANG_1);
    PlayerData::shared()->setPlayerLevel(3);
    world->m_aGunGrade[5][2] = 4;
    world->m_aSkillGrade[0] = 2;
    world->m_vClickedGuns = {0, 3};
    world->unClockLittleLevel(0, 0, 1);
    world->setLettleLevelHeroHurtNum(0, 0, 0, 2);
    world->setLittleLevelHasGiveJiangli(0, 0, 0);
    ok = ok && writeSeed(folder + "played_main", GameRecord::writeMainRecord) &&
         writeSeed(folder + "played_second", GameRecord::writeSecondRecord);
    if (!ok) std::fprintf(stderr, "cannot write the seeds into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
