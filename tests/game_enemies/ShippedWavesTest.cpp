// Every wave file the game ships names only enemies of the enemy table (or commands) and
// sends only from spawn points its map has; files of the endless order also fit the
// endless map. The story's content: a file for every level, a boss at the end of every big
// level, turrets and doors woken exactly where the maps place them, and an endless order
// that finds a file at every step and grows harder along it.
#include "EnemyTestSupport.h"

#include <cstring>
#include <set>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Plist.h"
#include "engine/String.h"
#include "engine/TMXObjectGroup.h"
#include "engine/TMXTiledMap.h"
#include "sprite/TempOutDoor.h"
#include "sprite/Turret.h"

namespace enemytest {
namespace {

// The match is on a substring anywhere in the name, not on a prefix. A queue entry such as "pt_1"
// therefore passes without a look in the enemy table.
bool isCommand(const std::string& name)
{
    for (const char* command : {"drop", "pt_", "td_", "showdialog_"})
        if (name.find(command) != std::string::npos) return true;
    return false;
}

class ShippedWavesTest : public EnemyTest {
protected:
    // The -1 stands for a map that could not be loaded. It fails the callers' "greater than 0"
    // checks, just as a map without spawn points does.
    struct MapFacts {
        int spawnPoints = -1;
        std::vector<std::string> structures;  // names of its doors and turrets
    };
    // Loads the map afresh on each call. The spawn points come from the map's entries, the
    // structure names from the "name" property of the objects in its two structure groups.
    static MapFacts factsOf(const std::string& mapFile)
    {
        MapFacts facts;
        HTMXTiledMap* map = HTMXTiledMap::create(mapFile);
        if (!map) return facts;
        // The count becomes a signed int so that it can share a field with -1 and be compared with
        // the signed outlet numbers.
        facts.spawnPoints = static_cast<int>(map->entries().size());
        for (const char* group : {"mondoor", "paota_point"}) {
            engine::TMXObjectGroup* objects = map->getm_pTileMap()->objectGroupNamed(group);
            // A map may have no doors or no turrets, so a missing or empty group adds nothing and
            // is no error.
            if (!objects || !objects->getObjects()) continue;
            // The cast is unchecked and relies on each object of a group being a Dictionary.
            for (engine::Ref* item : *objects->getObjects())
                facts.structures.push_back(static_cast<engine::Dictionary*>(item)->valueForKey("name")->getString());
        }
        return facts;
    }
    int spawnPoints(const std::string& mapFile) { return factsOf(mapFile).spawnPoints; }

    // Every problem of one file against the spawn points (and, with `structures`, the doors
    // and turrets) of a map.
    std::vector<std::string> problems(const std::string& file, int points, const std::vector<std::string>* structures = nullptr)
    {
        // Problems are gathered instead of asserted. The callers compare the list with an empty
        // one, so a single failure prints everything wrong with the file.
        std::vector<std::string> out;
        // The folder is added here, so callers pass a bare file name such as "out23.plist".
        // namesByWave, in contrast, takes the path with its folder.
        engine::Dictionary* root = engine::plist::dictionaryFromFile("out/" + file);
        if (!root) return {"cannot be read"};
        const int waves = root->valueForKey("waveNum")->intValue();
        // This is the highest outlet number looked up in each timeline: with outNum 3 the keys
        // out1, out2 and out3 are tried.
        const int outlets = root->valueForKey("outNum")->intValue();
        if (waves < 1) out.push_back("no waves");
        for (int w = 1; w <= waves; ++w) {
            // Wave keys count from 1. The dynamic_cast turns a value of the wrong type into null,
            // which is then reported like a missing wave.
            auto* wave = dynamic_cast<engine::Dictionary*>(root->objectForKey("wave" + std::to_string(w)));
            auto* timelines = wave ? dynamic_cast<engine::Array*>(wave->objectForKey("timelines")) : nullptr;
            if (!timelines || timelines->count() == 0) {
                out.push_back("wave" + std::to_string(w) + " has no timelines");
                continue;
            }
            for (engine::Ref* item : *timelines) {
                auto* timeline = dynamic_cast<engine::Dictionary*>(item);
                for (int k = 1; timeline && k <= outlets; ++k) {
                    auto* outlet = dynamic_cast<engine::Dictionary*>(timeline->objectForKey("out" + std::to_string(k)));
                    // A timeline need not use each outlet, so an absent one is skipped without a
                    // complaint.
                    if (!outlet) continue;
                    auto* queue = dynamic_cast<engine::Array*>(outlet->objectForKey("duilie"));
                    if (!queue) out.push_back("out" + std::to_string(k) + " without a queue");
                    // Outlet k needs at least k spawn points, as both count from 1. On a map with
                    // two points, out2 fits and out3 is reported, whether or not it has a queue.
                    if (k > points) out.push_back("out" + std::to_string(k) + " beyond the map's spawn points");
                    for (unsigned int j = 0; queue && j < queue->count(); ++j) {
                        auto* name = dynamic_cast<engine::String*>(queue->objectAtIndex(j));
                        // An entry that is not a string has no name to check.
                        if (!name) continue;
                        const std::string& text = name->getString();
                        if (!isCommand(text) && !EnemyManager::isKnownEnemyName(name->getCString()))
                            out.push_back("unknown enemy " + text);
                        // Only these two commands address a structure of the map. "drop" and
                        // "showdialog_" are accepted as commands and looked up nowhere.
                        const bool wakes = text.find("td_") != std::string::npos || text.find("pt_") != std::string::npos;
                        // The whole entry must equal a structure's name: "td_1" does not match a
                        // door called "td_10". With a null list the lookup is left out.
                        if (wakes && structures &&
                            std::find(structures->begin(), structures->end(), text) == structures->end())
                            out.push_back("no door or turret " + text + " on the map");
                    }
                }
            }
        }
        return out;
    }
};

// The names of a wave file, wave by wave (empty when the file cannot be read).
std::vector<std::vector<std::string>> namesByWave(const std::string& file)
{
    // Commands are kept in the lists beside the enemy names, in file order, so callers must filter
    // for what they want.
    std::vector<std::vector<std::string>> waves;
    engine::Dictionary* root = engine::plist::dictionaryFromFile(file);
    if (!root) return waves;
    const int outlets = root->valueForKey("outNum")->intValue();
    for (int w = 1; w <= root->valueForKey("waveNum")->intValue(); ++w) {
        // The entry is added before the wave is looked up. A missing or malformed wave thus leaves
        // an empty list and the later waves keep their places: index w is always wave w + 1.
        waves.emplace_back();
        auto* wave = dynamic_cast<engine::Dictionary*>(root->objectForKey("wave" + std::to_string(w)));
        auto* timelines = wave ? dynamic_cast<engine::Array*>(wave->objectForKey("timelines")) : nullptr;
        for (unsigned int t = 0; timelines && t < timelines->count(); ++t) {
            auto* timeline = dynamic_cast<engine::Dictionary*>(timelines->objectAtIndex(t));
            for (int k = 1; timeline && k <= outlets; ++k) {
                auto* outlet = dynamic_cast<engine::Dictionary*>(timeline->objectForKey("out" + std::to_string(k)));
                auto* queue = outlet ? dynamic_cast<engine::Array*>(outlet->objectForKey("duilie")) : nullptr;
                for (unsigned int j = 0; queue && j < queue->count(); ++j)
                    if (auto* name = dynamic_cast<engine::String*>(queue->objectAtIndex(j)))
                        waves.back().push_back(name->getString());
            }
        }
    }
    return waves;
}

// The two digits follow each other without a separator: big 2 and small 3 give "out/out23.plist",
// and storyMap gives "map/level23.tmx".
std::string storyFile(int big, int small) { return "out/out" + std::to_string(big) + std::to_string(small) + ".plist"; }
std::string storyMap(int big, int small) { return "map/level" + std::to_string(big) + std::to_string(small) + ".tmx"; }

// Used as a predicate over whole waves, so it is handed command names as well as enemy names.
bool isBossName(const std::string& name) { return EnemyKinds::isBoss(EnemyKinds::classOfName(name.c_str())); }

TEST_F(ShippedWavesTest, EveryWaveFileFitsTheEnemyTableAndItsMaps)
{
    namespace fs = std::filesystem;
    // Loaded once before the loop, since each file from out21 on is measured against the same map.
    const int endlessPoints = spawnPoints("map/infinitemap_1.tmx");
    std::vector<std::string> files;
    // The list comes from the source folder itself, so a newly added wave file is checked without
    // being named here.
    for (const auto& entry : fs::directory_iterator(fs::path(SOURCE_RESOURCES_DIR) / "out"))
        if (entry.path().extension() == ".plist") files.push_back(entry.path().filename().string());
    // The order of a directory iterator is unspecified; sorting makes failures appear in the same
    // order on each run.
    std::sort(files.begin(), files.end());
    // With an empty list the loop below would pass without checking anything. The next line also
    // makes sure that a known file is among those found.
    ASSERT_FALSE(files.empty());
    ASSERT_TRUE(std::find(files.begin(), files.end(), "out11.plist") != files.end());
    for (const std::string& file : files) {
        int big = 0, small = 0;
        // Each %1d takes a single digit, so "out23.plist" gives big 2 and small 3. A name that
        // does not yield both numbers stops the test, because no map could be derived from it.
        ASSERT_EQ(std::sscanf(file.c_str(), "out%1d%1d.plist", &big, &small), 2) << file;
        const MapFacts facts = factsOf("map/level" + std::to_string(big) + std::to_string(small) + ".tmx");
        // An assertion, since with -1 points problems() would report each outlet in use and bury
        // the real cause.
        ASSERT_GT(facts.spawnPoints, 0) << file;
        EXPECT_EQ(problems(file, facts.spawnPoints, &facts.structures), std::vector<std::string>()) << file;
        // The endless order runs through out21 .. out68 on the endless map.
        if (big >= 2) {
            // No structures are passed, so the door and turret names are not looked up on the
            // endless map; only the names and the outlet numbers are checked.
            EXPECT_EQ(problems(file, endlessPoints), std::vector<std::string>()) << file << " (endless)";
        }
    }
}

// Follows the references in two stages: first from the door table through its queues to the enemy
// table, then from the objects on the maps to the door table or the enemy table.
TEST_F(ShippedWavesTest, EveryDoorAndTurretOfTheMapsHasItsTableEntries)
{
    namespace fs = std::filesystem;
    const std::string plists = std::string(SOURCE_RESOURCES_DIR) + "/plist/";
    engine::Dictionary* doors = engine::plist::dictionaryFromFile(plists + "tempdoorInfo.plist");
    engine::Dictionary* queues = engine::plist::dictionaryFromFile(plists + "queue.plist");
    ASSERT_NE(doors, nullptr);
    ASSERT_NE(queues, nullptr);
    for (const auto& entry : *doors) {
        auto* door = dynamic_cast<engine::Dictionary*>(entry.second);
        ASSERT_NE(door, nullptr);
        // The door's "queue" value is itself a key into queue.plist, so the enemy names are
        // reached in two steps.
        auto* queue = dynamic_cast<engine::Array*>(queues->objectForKey(door->valueForKey("queue")->getString()));
        ASSERT_NE(queue, nullptr) << entry.first.strKey;
        EXPECT_GT(door->valueForKey("maxN")->intValue(), 0) << entry.first.strKey;
        for (engine::Ref* name : *queue)
            EXPECT_TRUE(EnemyManager::isKnownEnemyName(static_cast<engine::String*>(name)->getCString())) << entry.first.strKey;
    }
    for (const auto& file : fs::directory_iterator(fs::path(SOURCE_RESOURCES_DIR) / "map")) {
        if (file.path().extension() != ".tmx") continue;
        HTMXTiledMap* map = HTMXTiledMap::create("map/" + file.path().filename().string());
        ASSERT_NE(map, nullptr) << file.path();
        for (const char* group : {"mondoor", "paota_point"}) {
            engine::TMXObjectGroup* objects = map->getm_pTileMap()->objectGroupNamed(group);
            if (!objects || !objects->getObjects()) continue;
            for (engine::Ref* item : *objects->getObjects()) {
                // The "plist" property names the table entry. It is a different property from
                // "name", which factsOf collects and which the wave commands refer to.
                const std::string table = static_cast<engine::Dictionary*>(item)->valueForKey("plist")->getString();
                // The group is a C string, so its text has to be compared, not its pointer. Doors
                // are looked up in the door table, turrets in the enemy table.
                if (std::strcmp(group, "mondoor") == 0) {
                    EXPECT_NE(doors->objectForKey(table), nullptr) << file.path() << " " << table;
                } else {
                    EXPECT_TRUE(EnemyManager::isKnownEnemyName(table.c_str())) << file.path() << " " << table;
                }
            }
        }
    }
}

TEST_F(ShippedWavesTest, TheFirstLevelsLoadAndSpawnWithoutAComplaint)
{
    for (const char* level : {"11", "12"}) {
        // Created before the map and manager so that complaints made while loading are captured
        // too, with a new capture for each level.
        engine::LogCapture log;
        // The manager in manager_ is deleted before a new one is stored, because the raw pointer
        // would otherwise be overwritten and the old object leaked.
        delete manager_;
        HTMXTiledMap* map = HTMXTiledMap::create(std::string("map/level") + level + ".tmx");
        ASSERT_NE(map, nullptr);
        scene_->addChild(map);
        stage_.hero = map->getm_pHeroPos();
        manager_ = new EnemyManager(map, &stage_);
        ASSERT_TRUE(manager_->initEnemysWithFile((std::string("out/out") + level + ".plist").c_str()));
        frames(120);
        EXPECT_FALSE(manager_->getm_pEnemys().empty()) << level;
        EXPECT_EQ(log.count("wave file"), 0) << level;
    }
}

TEST_F(ShippedWavesTest, TheFirstTwoLevelsCanBeClearedWaveByWave)
{
    GameWorld::shared()->m_aSkillGrade[0] = 10;  // a bomb that ends every kid
    struct Case {
        const char* level;
        int waves;
    };
    for (const Case& c : {Case{"11", 3}, Case{"12", 4}}) {
        delete manager_;
        // A new stage for each level, so the counts of clears, strikes and announced waves checked
        // below start afresh.
        stage_ = FakeStage();
        HTMXTiledMap* map = HTMXTiledMap::create(std::string("map/level") + c.level + ".tmx");
        ASSERT_NE(map, nullptr);
        scene_->addChild(map);
        stage_.hero = map->getm_pHeroPos();
        manager_ = new EnemyManager(map, &stage_);
        ASSERT_TRUE(manager_->initEnemysWithFile((std::string("out/out") + c.level + ".plist").c_str()));
        int f = 0;
        // At most 36000 frames. A level that never clears leaves the loop with cleared still 0 and
        // fails the check after it.
        for (; f < 60 * 600 && stage_.cleared == 0; ++f) {
            // The bomb falls at frames 599, 1199 and so on. The long gap gives the enemies time to
            // walk up and hit the hero, which the check on strikes needs.
            if (f % 600 == 599) manager_->hurtEnemy_from_fullScreenBomb(stage_.hero, 5000);
            frame();
        }
        EXPECT_EQ(stage_.cleared, 1) << c.level;
        // The first wave is not announced, so the three waves of level 11 give two announcements.
        EXPECT_EQ(stage_.wavesAnnounced, c.waves - 1) << c.level;
        EXPECT_GT(stage_.strikes, 0) << c.level << ": the enemies reached the hero";
        // The loop stopped at the first report; these extra frames would bring out a second one.
        frames(60);
        EXPECT_EQ(stage_.cleared, 1) << c.level;  // reported once
        map->removeFromParent();
    }
}

TEST_F(ShippedWavesTest, EveryStoryLevelSendsEnemiesInEveryWaveAndEachBigLevelEndsWithItsBoss)
{
    // The levels are counted out instead of read from the folder, so a missing file shows up as an
    // empty list and fails.
    for (int big = 1; big <= 6; ++big)
        for (int small = 1; small <= 8; ++small) {
            const std::string file = storyFile(big, small);
            const auto waves = namesByWave(file);
            ASSERT_FALSE(waves.empty()) << file;
            for (size_t w = 0; w < waves.size(); ++w) {
                // A name counts only if it has an enemy class and stands in the enemy table.
                const bool sends = std::any_of(waves[w].begin(), waves[w].end(), [](const std::string& name) {
                    return EnemyKinds::classOfName(name.c_str()) >= 0 && EnemyManager::isKnownEnemyName(name.c_str());
                });
                EXPECT_TRUE(sends) << file << " wave" << w + 1 << " sends nobody";
            }
            // The boss closes the big level: its last wave, and no earlier level.
            const bool lastWaveHasBoss = std::any_of(waves.back().begin(), waves.back().end(), isBossName);
            // Comparing the two truth values tests both directions: the eighth level must have a
            // boss in its last wave, and levels 1 to 7 must not.
            EXPECT_EQ(lastWaveHasBoss, small == 8) << file;
        }
}

// The converse of the structure check in problems(): there a command must find its structure on
// the map, here a structure must find its command in the waves.
TEST_F(ShippedWavesTest, EveryTurretAndDoorOfAStoryMapIsWokenByItsLevel)
{
    // A structure no wave wakes would stand dormant for the whole stage.
    for (int big = 1; big <= 6; ++big)
        for (int small = 1; small <= 8; ++small) {
            const MapFacts facts = factsOf(storyMap(big, small));
            ASSERT_GT(facts.spawnPoints, 0) << storyMap(big, small);
            // Names from all waves of the level go into one set, so it does not matter which wave
            // wakes a structure or how often.
            std::set<std::string> woken;
            for (const auto& wave : namesByWave(storyFile(big, small)))
                for (const std::string& name : wave)
                    if (name.find("pt_") != std::string::npos || name.find("td_") != std::string::npos) woken.insert(name);
            for (const std::string& structure : facts.structures)
                EXPECT_TRUE(woken.count(structure)) << storyFile(big, small) << " never wakes " << structure;
        }
}

TEST_F(ShippedWavesTest, OrdinaryHitPointsNeverFallFromOneStoryLevelToTheNext)
{
    // The bosses stand apart as peaks; everything else only grows along the story, and so
    // along the endless order, which runs through its second half.
    auto ordinaryHitPoints = [](const std::string& file) {
        // A name adds its value each time it is listed. Three enemies of 20 beside a boss of 500
        // would give 60, as bosses and names without an enemy class are left out.
        float total = 0;
        for (const auto& wave : namesByWave(file))
            for (const std::string& name : wave)
                if (EnemyKinds::classOfName(name.c_str()) >= 0 && !isBossName(name))
                    total += GameWorld::shared()->getEnemyInfo(name.c_str(), 7);
        return total;
    };
    // Carried across the big levels as well, so 2-1 is compared with 1-8. Equal totals pass.
    float previous = 0;
    for (int big = 1; big <= 6; ++big)
        for (int small = 1; small <= 8; ++small) {
            const float hitPoints = ordinaryHitPoints(storyFile(big, small));
            EXPECT_GE(hitPoints, previous) << storyFile(big, small) << " is easier than the level before it";
            previous = hitPoints;
        }
}

TEST_F(ShippedWavesTest, TheEndlessOrderFindsAFileThatFitsTheEndlessMapAtEveryStep)
{
    const int endlessPoints = spawnPoints("map/infinitemap_1.tmx");
    ASSERT_GT(endlessPoints, 0);
    // Both numbers count from 0 while file names count from 1: the pair 1, 0 gives out21.
    int first = 1, second = 0;  // what the battle loading sets before the first endless file
    // The 40 steps are five big levels of eight files. The 8 extra steps go past out68 and so
    // cover the jump back.
    for (int step = 0; step < 40 + 8; ++step) {  // out21 .. out68, then out41 .. out48 again
        const std::string file = EnemyManager::waveFileName(first + 1, second + 1);
        // problems() adds the folder itself, so it is cut off the name here.
        EXPECT_EQ(problems(file.substr(std::strlen("out/")), endlessPoints), std::vector<std::string>()) << file;
        // Changes both numbers in place. The test keeps no order of its own and follows whatever
        // sequence this function yields.
        EnemyManager::advanceEndlessFile(first, second);
    }
}

TEST_F(ShippedWavesTest, EveryStoryLevelLoadsOnItsMapAndItsFirstWaveWakesItsTurrets)
{
    for (int big = 1; big <= 6; ++big)
        for (int small = 1; small <= 8; ++small) {
            const std::string file = storyFile(big, small);
            engine::LogCapture log;
            delete manager_;
            stage_ = FakeStage();
            HTMXTiledMap* map = HTMXTiledMap::create(storyMap(big, small));
            ASSERT_NE(map, nullptr) << file;
            scene_->addChild(map);
            stage_.hero = map->getm_pHeroPos();
            manager_ = new EnemyManager(map, &stage_);
            ASSERT_TRUE(manager_->initEnemysWithFile(file.c_str())) << file;
            manager_->initStructures();
            // Enough frames for the first wave to send enemies and to carry out its wake commands
            // before the state is checked.
            frames(60 * 8);
            EXPECT_FALSE(manager_->getm_pEnemys().empty()) << file;
            EXPECT_EQ(log.count("wave file"), 0) << file;
            // pt_1 rises in the first wave of every map that has it.
            auto turret = manager_->getm_pPTEnemys().find("pt_1");
            // Maps without a turret of this name skip the check.
            if (turret != manager_->getm_pPTEnemys().end()) {
                EXPECT_NE(turret->second->getTurretState(), Turret::DORMANT) << file;
            }
            // The manager was built on this map, so it goes first. Setting the pointer to null
            // makes the delete at the top of the next round harmless.
            delete manager_;
            manager_ = nullptr;
            map->removeFromParent();
        }
}

TEST_F(ShippedWavesTest, EveryStoryLevelCanBeFoughtToItsOneWin)
{
    // Nothing in a level may hold a wave open for ever: a strongest bomb every half second and
    // the same blow on every open door clear each level, bosses and their spiders and eggs
    // included, to exactly one stage-cleared call.
    GameWorld::shared()->m_aSkillGrade[0] = 15;
    for (int big = 1; big <= 6; ++big)
        for (int small = 1; small <= 8; ++small) {
            const std::string file = storyFile(big, small);
            delete manager_;
            stage_ = FakeStage();
            HTMXTiledMap* map = HTMXTiledMap::create(storyMap(big, small));
            ASSERT_NE(map, nullptr) << file;
            scene_->addChild(map);
            stage_.hero = map->getm_pHeroPos();
            manager_ = new EnemyManager(map, &stage_);
            ASSERT_TRUE(manager_->initEnemysWithFile(file.c_str())) << file;
            manager_->initStructures();
            // Read from the loaded manager, so the expected number of announcements follows the
            // file and needs no table of wave counts.
            const int waves = manager_->getm_pEnemyWaveManager()->getm_nWaveNum();
            // The limit of 72000 frames turns a wave that never ends into a failed check instead
            // of an endless test.
            for (int f = 0; f < 60 * 1200 && stage_.cleared == 0; ++f) {
                if (f % 30 == 29) {
                    manager_->hurtEnemy_from_fullScreenBomb(stage_.hero, 5000);
                    // Doors are struck directly, on the same frames as the bomb, so that clearing
                    // a level does not depend on the bomb reaching them.
                    for (const auto& door : manager_->getm_pTempOutDoors()) door.second->changeToHurt(26);
                }
                frame();
            }
            // The loop ends after the first frame that reports a clear, so a value of 2 here would
            // mean two reports within that one frame.
            EXPECT_EQ(stage_.cleared, 1) << file;
            EXPECT_EQ(stage_.wavesAnnounced, waves - 1) << file;
            delete manager_;
            manager_ = nullptr;
            map->removeFromParent();
        }
}

} // namespace
} // namespace enemytest
