/*
 * Checks what the two save records hold on disk and what the game makes of them when they are
 * whole, cut short, patched, missing or randomly damaged, and how strength refills with time. The
 * usual path is to change the shared objects, save with GameRecord::writeRMS, alter the files,
 * call resetSingletons and load with GameRecord::readRMS. The reset has to come before the read:
 * without it the old values would still be in memory and a read that did nothing would pass.
 * Pointers to the shared objects are fetched again after it. Bytes gives the expected file
 * contents, and Snapshot compares progress before and after.
 */
#include "DataTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "data/AtomicFile.h"
#include "data/GameRecord.h"
#include "extension/io/RecordStore.h"

namespace {

// Builds the expected bytes of a record by hand, item by item, in the documented encoding.
class Bytes {
public:
    // Copies the four bytes as they lie in memory, so the expected record has the byte order of
    // the machine that runs the test.
    Bytes& i32(int32_t v) { return raw(&v, 4); }
    Bytes& boolean(bool v) { unsigned char b = v ? 1 : 0; return raw(&b, 1); }
    Bytes& f64(double v) { return raw(&v, 8); }
    // A text is its length as a 4-byte int, then its characters without a closing zero: a text of
    // 4 characters takes 8 bytes, one of 8 characters takes 12.
    Bytes& str(const std::string& s) { i32(static_cast<int32_t>(s.size())); return raw(s.data(), s.size()); }
    Bytes& repeat(int32_t v, int n) { for (int i = 0; i < n; ++i) i32(v); return *this; }
    std::vector<unsigned char> data;

private:
    Bytes& raw(const void* p, size_t n)
    {
        const unsigned char* c = static_cast<const unsigned char*>(p);
        data.insert(data.end(), c, c + n);
        return *this;
    }
};

// A sample of the progress, not all of it: of the grades it holds just the first gun's first grade
// and the first skill's. Tests that change something else have to compare it themselves.
struct Snapshot {
    int coins, diamonds, strength, level, firstGrade, skill0;
    std::vector<GunType> bought;
    std::vector<int> teaching, clicked;
    bool operator==(const Snapshot& o) const
    {
        // A field added to the struct must be added here too, or a difference in it goes
        // unnoticed.
        return coins == o.coins && diamonds == o.diamonds && strength == o.strength && level == o.level &&
               firstGrade == o.firstGrade && skill0 == o.skill0 && bought == o.bought &&
               teaching == o.teaching && clicked == o.clicked;
    }
};

Snapshot snapshot()
{
    GameWorld* w = GameWorld::shared();
    // The values are matched to the fields by position. Six ints in a row mean that two swapped
    // ones would still compile, so keep the order of the struct.
    return {MoneyData::shared()->getCoinsNum(), MoneyData::shared()->getZuanNum(),
            MoneyData::shared()->getStrengthValue(false), PlayerData::shared()->getPlayerLevel(),
            w->m_aGunGrade[0][0], w->m_aSkillGrade[0], PlayerData::shared()->m_vBuyGuns,
            w->m_vCompletedTeaching, w->m_vClickedGuns};
}

} // namespace

TEST_F(DataTest, DefaultMainRecordMatchesTheLayoutByteForByte)
{
    GameWorld* world = GameWorld::shared();
    GameRecord::writeRMS();

    // Taken from the running game because the stamp depends on the clock; the test fixes its place
    // and width in the record, not its value.
    double now = MoneyData::shared()->getStrengthTime();
    // The day number is year * 365 + month * 30 + day, here 739490 + 90 + 10 = 739590. It is not a
    // true count of calendar days.
    long today = 2026L * 365 + 3 * 30 + 10;
    Bytes e;
    e.boolean(true);                                      // 1 first run
    e.str("NjA=").f64(now).str("MjAwMA==").str("NQ==");   // 2-5 strength, time, coins, diamonds
    e.i32(static_cast<int32_t>(today)).i32(0);            // 6 login days
    e.i32(1).repeat(0, 14);                               // 7 sign-in days
    e.repeat(0, 60);                                      // 8 achievements
    e.repeat(0, 5);                                       // 9 counters
    e.i32(1).i32(0);                                      // 10 bought guns
    e.i32(8).i32(0).i32(5).i32(10).i32(12).i32(13).i32(14).i32(15).i32(17);  // 11 unlocked guns
    e.i32(0);                                             // 12 player level
    e.i32(0).i32(22).i32(22).i32(22).i32(16).i32(17);     // 13 equipment
    e.repeat(0, 144);                                     // 14 gun grades
    e.repeat(1, 9);                                       // 15 skill grades
    // Each small level takes three ints: whether it is open, the hurt count with -1 for no result
    // yet, and a zero. Only the very first level starts open.
    for (int d = 0; d < 3; ++d)                           // 16 small levels
        for (int b = 0; b < 6; ++b)
            for (int s = 0; s < 8; ++s) e.i32(d == 0 && b == 0 && s == 0 ? 1 : 0).i32(-1).i32(0);
    for (int d = 0; d < 3; ++d)                           // 17 big levels
        for (int b = 0; b < 6; ++b) e.i32(d == 0 && b == 0 ? 1 : 0).i32(0);
    e.i32(1).i32(0).i32(0);                               // 18 difficulties
    e.i32(1);                                             // 19 first enter
    e.i32(0);                                             // 20 reserved
    e.i32(0);                                             // 21 tutorials
    e.repeat(0, 10).repeat(0, 6);                         // 22, 23 reserved
    e.i32(static_cast<int32_t>(today));                   // 24 task day
    // The ids have to come from memory, but the rest of a task follows from its id: the three
    // numbers at the end are that id's row in the task table.
    for (const TaskInfo& t : world->m_aTasks)             // 25 tasks (drawn at random)
        e.i32(t.id).i32(1).i32(0).i32(GameWorld::m_aTaskTable[t.id][0])
            .i32(GameWorld::m_aTaskTable[t.id][1]).i32(GameWorld::m_aTaskTable[t.id][2]);

    EXPECT_EQ(readFile(recordPath(MAIN_RECORD_NAME)), e.data);

    // The second record is 10 bytes: two flags of one byte, then the clicked guns as a count of 1
    // and gun 0, which counts as clicked for a new player.
    Bytes second;
    second.boolean(false).boolean(false).i32(1).i32(0);
    EXPECT_EQ(readFile(recordPath(SECOND_RECORD_NAME)), second.data);
}

TEST_F(DataTest, RecordsReadBackEveryChange)
{
    GameWorld* world = GameWorld::shared();
    MoneyData::shared()->setCoinsValue(12345);
    MoneyData::shared()->setZuanValue(77);
    PlayerData::shared()->doBuyAGun(GUN_JIQIANG_1);
    PlayerData::shared()->setPlayerLevel(3);
    world->m_aGunGrade[5][2] = 4;
    // The repeated 111 is on purpose: the list must come back with its repeats, not as a set.
    world->m_vCompletedTeaching = {111, 111, 112};
    world->m_vClickedGuns = {0, 3};
    world->m_aReservedA[9] = 42;
    world->equipAGun(GUN_JIQIANG_1);  // saves
    // The snapshot is taken after the last change and its save, so memory and disk agree at this
    // point. A change made between the two would make the comparison below fail.
    Snapshot before = snapshot();

    resetSingletons();
    GameRecord::readRMS();
    EXPECT_EQ(snapshot(), before);
    // Slot 0 holds the default gun, so the newly equipped one went to slot 1.
    EXPECT_EQ(GameWorld::shared()->getGunTypeOfID(1), GUN_JIQIANG_1);
    EXPECT_EQ(GameWorld::shared()->m_aGunGrade[5][2], 4);
    EXPECT_EQ(GameWorld::shared()->m_aReservedA[9], 42);

    GameRecord::readRMS();  // reading again does not duplicate list entries
    EXPECT_EQ(GameWorld::shared()->m_vClickedGuns, (std::vector<int>{0, 3}));
}

// Stops a save after 0, 1, 2 and so on bytes, and expects the old record to stay untouched on disk
// each time, although memory already holds newer progress.
TEST_F(DataTest, AnInterruptedSaveNeverLeavesWorseProgress)
{
    MoneyData::shared()->setCoinsValue(500);
    GameRecord::writeRMS();
    Snapshot saved = snapshot();
    std::vector<unsigned char> good = readFile(recordPath(MAIN_RECORD_NAME));

    MoneyData::shared()->setCoinsValue(9000);
    PlayerData::shared()->setPlayerLevel(7);
    // Each cut is sure to fall inside the new record. 500 is three digits and takes 4 base64
    // characters, 9000 is four digits and takes 8, so the new record is 4 bytes longer than the
    // old one whose size ends the loop.
    for (long cut = 0; cut < static_cast<long>(good.size()); ++cut) {
        AtomicFile::failWritesAfterBytesForTesting(cut);
        GameRecord::writeRMS();
        // Passing -1 lifts the limit again. The setting outlasts the call, so without this line it
        // would reach into later saves.
        AtomicFile::failWritesAfterBytesForTesting(-1);
        ASSERT_EQ(readFile(recordPath(MAIN_RECORD_NAME)), good) << "cut at byte " << cut;
    }
    resetSingletons();
    GameRecord::readRMS();
    EXPECT_EQ(snapshot(), saved);
}

// Offset of item 10's count (the bought guns) in a main record with the default texts.
constexpr size_t kBoughtGunsCountAt = 1 + 8 + 8 + 12 + 8 + 8 + 60 + 240 + 20;

// Only the main record is damaged here, and its backup stays good. Each case must therefore bring
// back the full saved progress, with exactly one log line about damage.
TEST_F(DataTest, DamagedRecordReadsItsBackupWithOneLogLine)
{
    MoneyData::shared()->setCoinsValue(4321);
    PlayerData::shared()->doBuyAGun(GUN_JIQIANG_1);
    GameRecord::writeRMS();
    Snapshot saved = snapshot();
    const std::vector<unsigned char> full = readFile(recordPath(MAIN_RECORD_NAME));
    EXPECT_EQ(readFile(recordPath(MAIN_RECORD_NAME) + ".bak"), full);

    std::vector<unsigned char> hugeCount = full;
    int32_t huge = 0x7fffffff;
    // Copied with memcpy because the count starts at byte 365, which is not a multiple of 4, so it
    // can't be written through an int pointer. The coins 4321 fill as many characters as the
    // default 2000, which keeps the offset valid.
    std::memcpy(&hugeCount[kBoughtGunsCountAt], &huge, 4);
    std::vector<unsigned char> trailing = full;
    // A record must end exactly with its last item: one byte too many counts as damage, just like
    // one too few.
    trailing.push_back(0);
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<Case> cases = {{"empty", {}}, {"cut inside the strength text", {full.begin(), full.begin() + 3}}};
    // The cuts fall in different kinds of items: 30 bytes end inside the length of the diamonds
    // text, 400 inside the list of unlocked guns, and the last two inside the final task, which is
    // 24 bytes long.
    for (size_t keep : {size_t(30), size_t(400), full.size() - 9, full.size() - 1})
        cases.push_back({"cut short", {full.begin(), full.begin() + static_cast<long>(keep)}});
    cases.push_back({"an impossible list count", hugeCount});
    cases.push_back({"bytes after the last item", trailing});

    for (const Case& c : cases) {
        writeFile(recordPath(MAIN_RECORD_NAME), c.bytes);
        // Without a reset in each round, the progress restored by the round before would hide a
        // failed read.
        resetSingletons();
        engine::LogCapture log;
        GameRecord::readRMS();
        EXPECT_EQ(snapshot(), saved) << c.what << " (" << c.bytes.size() << " bytes)";
        int damagedLines = 0;
        // The comparison gives 0 or 1, so the sum is the number of lines that contain the word.
        for (const std::string& line : log.lines()) damagedLines += line.find("damaged") != std::string::npos;
        EXPECT_EQ(damagedLines, 1) << c.what;
    }
}

TEST_F(DataTest, RecordAndBackupBothDamagedKeepTheDefaults)
{
    MoneyData::shared()->setCoinsValue(4321);
    GameRecord::writeRMS();
    std::vector<unsigned char> full = readFile(recordPath(MAIN_RECORD_NAME));
    std::vector<unsigned char> cut(full.begin(), full.begin() + 400);
    // The first 400 bytes still contain the coins, 4321, in full. The test expects 2000 below, so
    // a record that breaks off later must not be applied in part.
    writeFile(recordPath(MAIN_RECORD_NAME), cut);
    // 17 bytes are the flag, the strength text and the time (1 + 8 + 8), so the backup ends right
    // before the coins.
    writeFile(recordPath(MAIN_RECORD_NAME) + ".bak", {full.begin(), full.begin() + 17});
    writeFile(recordPath(SECOND_RECORD_NAME), {1});
    std::remove((recordPath(SECOND_RECORD_NAME) + ".bak").c_str());

    resetSingletons();
    // Differs from the default list, which holds gun 0 alone. Finding {0, 9} after the read shows
    // that a failed read leaves the values in memory alone rather than resetting them.
    GameWorld::shared()->m_vClickedGuns = {0, 9};
    engine::LogCapture log;
    GameRecord::readRMS();
    EXPECT_TRUE(log.contains("and its backup are damaged"));
    EXPECT_EQ(MoneyData::shared()->getCoinsNum(), 2000);
    EXPECT_EQ(PlayerData::shared()->m_vBuyGuns, (std::vector<GunType>{GUN_SHOUQIANG_1}));
    EXPECT_EQ(GameWorld::shared()->getGunTypeOfID(0), GUN_SHOUQIANG_1);
    EXPECT_EQ(GameWorld::shared()->m_vClickedGuns, (std::vector<int>{0, 9}));
}

TEST_F(DataTest, AMissingRecordIsRestoredFromItsBackupWithOneLogLine)
{
    MoneyData::shared()->setCoinsValue(4321);
    PlayerData::shared()->doBuyAGun(GUN_JIQIANG_1);
    // A list other than the default makes the second record's restore visible in the snapshot as
    // well.
    GameWorld::shared()->m_vClickedGuns = {0, 9};
    GameRecord::writeRMS();
    Snapshot saved = snapshot();
    const std::vector<unsigned char> mainBytes = readFile(recordPath(MAIN_RECORD_NAME));
    const std::vector<unsigned char> secondBytes = readFile(recordPath(SECOND_RECORD_NAME));
    EXPECT_FALSE(GameRecord::isFirstLaunch());
    std::remove(recordPath(MAIN_RECORD_NAME).c_str());
    std::remove(recordPath(SECOND_RECORD_NAME).c_str());
    // A true result here would make a player whose records were lost look like a new one, although
    // the backups can still be read.
    EXPECT_FALSE(GameRecord::isFirstLaunch()) << "the backup still holds the progress";

    resetSingletons();
    engine::LogCapture log;
    GameRecord::readRMS();
    EXPECT_EQ(snapshot(), saved);
    int missingLines = 0;
    for (const std::string& line : log.lines()) missingLines += line.find("is missing; restoring") != std::string::npos;
    // One line for each of the two records.
    EXPECT_EQ(missingLines, 2);
    // The records are back in place, byte for byte, before any further save.
    EXPECT_EQ(readFile(recordPath(MAIN_RECORD_NAME)), mainBytes);
    EXPECT_EQ(readFile(recordPath(SECOND_RECORD_NAME)), secondBytes);
}

TEST_F(DataTest, OnlyNoRecordAndNoBackupIsAFirstLaunch)
{
    EXPECT_TRUE(GameRecord::isFirstLaunch());
    {
        // The inner block ends this capture before the test makes the next one.
        engine::LogCapture log;
        GameRecord::readRMS();
        EXPECT_FALSE(log.contains("save:")) << "a first launch is no fault";
    }
    MoneyData::shared()->setCoinsValue(4321);
    GameRecord::writeRMS();
    std::remove((recordPath(MAIN_RECORD_NAME) + ".bak").c_str());
    EXPECT_FALSE(GameRecord::isFirstLaunch()) << "the record alone";

    // A missing record with a damaged backup keeps the progress in use and says so.
    const std::vector<unsigned char> full = readFile(recordPath(MAIN_RECORD_NAME));
    writeFile(recordPath(MAIN_RECORD_NAME) + ".bak", {full.begin(), full.begin() + 17});
    std::remove(recordPath(MAIN_RECORD_NAME).c_str());
    // Being there is enough: a backup that can't be read still rules out a first launch.
    EXPECT_FALSE(GameRecord::isFirstLaunch());
    resetSingletons();
    engine::LogCapture log;
    GameRecord::readRMS();
    EXPECT_TRUE(log.contains("is missing and its backup is damaged"));
    // 4321 is gone from memory with the reset and can't be read from the 17 bytes, so the default
    // amount remains.
    EXPECT_EQ(MoneyData::shared()->getCoinsNum(), 2000);
}

namespace {

// Writes ints over a stored record, from the byte `at` on.
void patchInts(std::vector<unsigned char>& bytes, size_t at, std::initializer_list<int32_t> values)
{
    // Overwrites in place and never grows the record, so the bytes must reach at least to at + 4 *
    // the number of values. The items behind the patch keep their offsets.
    for (int32_t value : values) {
        std::memcpy(&bytes[at], &value, 4);
        at += 4;
    }
}

} // namespace

TEST_F(DataTest, OutOfRangeValuesInARecordBecomeSafeOnes)
{
    GameWorld* world = GameWorld::shared();
    world->m_aGunGrade[0][GUN_ATTR_HURT] = -3;
    world->m_aGunGrade[1][GUN_ATTR_CAPACITY] = 100000;
    world->m_aSkillGrade[2] = 0;
    world->m_aSkillGrade[3] = 1 << 30;
    world->m_aTasks[1].id = 99;
    world->m_aTasks[3].state = -40;
    GameRecord::writeRMS();
    // Item 13, the equipment, follows the default gun lists (1 + 8 entries) and the level.
    std::vector<unsigned char> bytes = readFile(recordPath(MAIN_RECORD_NAME));
    // The offset is 365 + 4 + 4 + 4 + 32 + 4 = 413: the bought count, one gun, the unlocked count,
    // eight guns and the level. Of the six slots, -7, 18 (one past the last gun, 17) and 1 << 30
    // must come back empty, and GUN_JUJI_2 is kept. Slots 4 and 5 get their fixed guns back
    // whatever the record says.
    patchInts(bytes, kBoughtGunsCountAt + 4 + 4 + 4 + 8 * 4 + 4, {-7, GUN_JUJI_2, 18, 1 << 30, 0, 22});
    writeFile(recordPath(MAIN_RECORD_NAME), bytes);

    resetSingletons();
    GameRecord::readRMS();
    world = GameWorld::shared();
    EXPECT_EQ(world->getGunTypeOfID(0), GUN_NONE);
    EXPECT_EQ(world->getGunTypeOfID(1), GUN_JUJI_2);
    EXPECT_EQ(world->getGunTypeOfID(2), GUN_NONE);
    EXPECT_EQ(world->getGunTypeOfID(3), GUN_NONE);
    EXPECT_EQ(world->getGunTypeOfID(4), GUN_JIATELING);
    EXPECT_EQ(world->getGunTypeOfID(5), GUN_HUOJIANTONG);
    // Gun grades start at 0, while skill grades start at 1, so the two low values -3 and 0 are
    // raised to different floors.
    EXPECT_EQ(world->m_aGunGrade[0][GUN_ATTR_HURT], 0);
    int capacityGrades = static_cast<int>(world->getValueOfGunAttribute(GUN_JIQIANG_1, GUN_ATTR_CAPACITY, GUN_MODE_GRADE_NUM));
    // Must stop the test when it fails: with no grades to reach, the comparison with the cap below
    // would prove nothing.
    ASSERT_GT(capacityGrades, 0);
    EXPECT_EQ(world->m_aGunGrade[1][GUN_ATTR_CAPACITY], capacityGrades);  // the last grade the store reaches
    // A grade at the cap must still lead to a usable value, not past the end of the grades.
    EXPECT_GT(world->getValueOfGunAttribute(GUN_JIQIANG_1, GUN_ATTR_CAPACITY, GUN_MODE_VALUE), 0);
    EXPECT_EQ(world->m_aSkillGrade[2], 1);
    EXPECT_EQ(world->m_aSkillGrade[3], static_cast<int>(world->getSkillUpdateInfo(3, SKILL_KIND_GRADE_NUM, 1)));
    EXPECT_GT(world->getCurSkillUpdateValue(3), 0);
    std::vector<int> ids;
    for (const TaskInfo& task : world->m_aTasks) {
        EXPECT_TRUE(task.id >= 0 && task.id < GameWorld::kTaskKinds) << task.id;
        EXPECT_TRUE(task.state >= TASK_DONE && task.state <= TASK_COLLECTED) << task.state;
        ids.push_back(task.id);
    }
    std::sort(ids.begin(), ids.end());
    // std::unique finds only equal neighbours, hence the sort. If it returns the end, the id that
    // took the place of 99 is not one that another task already has.
    EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

TEST_F(DataTest, OutOfRangeGunsInTheGunListsAreDropped)
{
    GameWorld::shared();  // the world resets the player record when it is made
    PlayerData* player = PlayerData::shared();
    // Four bought guns fix the size of the list, so the patches below can replace entries without
    // moving anything behind them.
    player->m_vBuyGuns = {GUN_SHOUQIANG_1, GUN_SANDAN_1, GUN_JIQIANG_1, GUN_JUJI_1};
    GameRecord::writeRMS();
    std::vector<unsigned char> bytes = readFile(recordPath(MAIN_RECORD_NAME));
    // Of 0, -1, 1 and 40 only 0 and 1 are guns, so the list read back has two entries although its
    // stored count is 4.
    patchInts(bytes, kBoughtGunsCountAt + 4, {0, -1, 1, 40});  // bought guns
    // Skips the bought count, four guns and the unlocked count: 365 + 4 + 16 + 4 = 389. The value
    // 22 is no gun, so seven of the eight unlocked guns remain, in their old order.
    patchInts(bytes, kBoughtGunsCountAt + 4 + 4 * 4 + 4, {22});  // the first unlocked gun
    writeFile(recordPath(MAIN_RECORD_NAME), bytes);

    resetSingletons();
    GameRecord::readRMS();
    EXPECT_EQ(PlayerData::shared()->m_vBuyGuns, (std::vector<GunType>{GUN_SHOUQIANG_1, GUN_JIQIANG_1}));
    EXPECT_EQ(PlayerData::shared()->m_vUnClockGuns,
              (std::vector<GunType>{GUN_JIQIANG_2, GUN_SANDAN_3, GUN_SHOUQIANG_4, GUN_JIQIANG_4, GUN_SANDAN_4,
                                    GUN_JUJI_4, GUN_HUOJIANTONG}));
}

TEST_F(DataTest, StrengthRefillsOnePointPerTenMinutes)
{
    MoneyData* money = MoneyData::shared();
    money->setStrengthValue(30);
    double start = money->getStrengthTime();

    engine::Clock::advance(25 * 60);
    // 25 minutes hold two full steps of ten, so 30 becomes 32.
    EXPECT_EQ(money->getStrengthValue(true), 32);
    EXPECT_DOUBLE_EQ(money->getStrengthTime(), start + 20 * 60);  // five minutes carry over
    EXPECT_TRUE(RecordStore::isExis(MAIN_RECORD_NAME));          // the refill saved

    money->setStrengthValue(60);
    engine::Clock::advance(3600);
    // 60 is the cap for refills, so an hour at the cap adds nothing.
    EXPECT_EQ(money->getStrengthValue(true), 60);
    // With true an added amount may pass the cap, 60 + 5 = 65. With false nothing is added above
    // it, but the 65 is not cut back either.
    money->alertStrengthValue(5, true);
    EXPECT_EQ(money->getStrengthValue(false), 65);
    money->alertStrengthValue(5, false);
    EXPECT_EQ(money->getStrengthValue(false), 65);

    engine::Clock::useManualTime(localMicros(2026, 3, 1));  // the clock went back
    money->setStrengthValue(10);
    // The step time now lies in the future. No points are added or taken, and the step time moves
    // to the present so that counting can start again.
    EXPECT_EQ(money->getStrengthValue(true), 10);
    EXPECT_DOUBLE_EQ(money->getStrengthTime(), XTools::getSystemTimeForSecond());
}

TEST_F(DataTest, AmountsNeverGoNegativeAndAreStoredAsBase64)
{
    MoneyData* money = MoneyData::shared();
    EXPECT_EQ(money->getStoredCoins(), "MjAwMA==");
    // 2000 - 5000 stops at 0 instead of leaving a debt.
    money->alertCoinsNum(-5000);
    EXPECT_EQ(money->getCoinsNum(), 0);
    money->alertZuanNum(-1);
    EXPECT_EQ(money->getZuanNum(), 4);
    money->setStrengthValue(-3);
    EXPECT_EQ(money->getStrengthValue(false), 0);
}

TEST_F(DataTest, SignInDaysOpenAsTheCalendarAdvances)
{
    GameWorld::shared();  // the world resets the player record when it is made
    PlayerData* player = PlayerData::shared();
    player->m_aSignInDay[1] = 2;  // claimed
    GameRecord::writeRMS();
    // Three days after the save, so the entries 1 to 3 are due and 4 is not.
    engine::Clock::useManualTime(localMicros(2026, 3, 13));
    resetSingletons();
    GameRecord::readRMS();
    player = PlayerData::shared();
    // Opening a due day must not turn a claimed one (2) back into one that is merely open (1), or
    // it could be claimed twice.
    EXPECT_EQ(player->m_aSignInDay[1], 2);
    EXPECT_EQ(player->m_aSignInDay[2], 1);
    EXPECT_EQ(player->m_aSignInDay[3], 1);
    EXPECT_EQ(player->m_aSignInDay[4], 0);
}

TEST_F(DataTest, RandomDamageNeverCrashesNorLeavesValuesOutOfRange)
{
    GameWorld::shared();
    GameRecord::writeRMS();
    const std::vector<unsigned char> good = readFile(recordPath(MAIN_RECORD_NAME));
    // A fixed seed, so that a failing round number can be found again.
    std::srand(11);
    for (int round = 0; round < 100; ++round) {
        std::vector<unsigned char> bytes = good;
        for (int flips = 1 + std::rand() % 8; flips > 0; --flips) bytes[std::rand() % bytes.size()] = static_cast<unsigned char>(std::rand());
        // By round % 3 the record has bytes overwritten, is also cut short, or also gets one byte
        // inserted, which shifts all that follows. Together with the odd and even rounds for the
        // backup, six rounds in a row cover all six combinations.
        if (round % 3 == 1) bytes.resize(std::rand() % bytes.size());
        if (round % 3 == 2) bytes.insert(bytes.begin() + std::rand() % bytes.size(), static_cast<unsigned char>(std::rand()));
        writeFile(recordPath(MAIN_RECORD_NAME), bytes);
        if (round % 2) writeFile(recordPath(MAIN_RECORD_NAME) + ".bak", bytes);  // no good backup either
        else writeFile(recordPath(MAIN_RECORD_NAME) + ".bak", good);

        resetSingletons();
        GameRecord::readRMS();
        GameWorld* world = GameWorld::shared();
        for (int slot = 0; slot < 4; ++slot) {
            int gun = world->getGunTypeOfID(slot);
            // The first four slots may be empty; slots 4 and 5 may not, and are checked for their
            // fixed guns below.
            ASSERT_TRUE(gun == GUN_NONE || (gun >= 0 && gun < kGunCount)) << "round " << round << " slot " << slot;
        }
        ASSERT_EQ(world->getGunTypeOfID(4), GUN_JIATELING) << round;
        ASSERT_EQ(world->getGunTypeOfID(5), GUN_HUOJIANTONG) << round;
        for (GunType gun : PlayerData::shared()->m_vBuyGuns) ASSERT_TRUE(gun >= 0 && gun < kGunCount) << round;
        for (const TaskInfo& task : world->m_aTasks) ASSERT_TRUE(task.id >= 0 && task.id < GameWorld::kTaskKinds) << round;
        MoneyData::shared()->getStrengthValue(true);  // a damaged step time is no trap either
    }
}

TEST_F(DataTest, SavingNeverFollowsALinkOrStumblesOverAStaleTemporaryFile)
{
    const std::string record = recordPath(MAIN_RECORD_NAME);
    const std::string outside = saveDir_ + "outside.txt";
    writeFile(outside, {'k', 'e', 'e', 'p'});
    // Links under the temporary names a save could pick, a stale file and a stale folder.
    ASSERT_EQ(symlink(outside.c_str(), (record + ".tmp").c_str()), 0);
    ASSERT_EQ(symlink(outside.c_str(), (recordPath(SECOND_RECORD_NAME) + ".tmp").c_str()), 0);
    // A folder can't be opened for writing as a file, so a save that relied on this one name would
    // fail to make its backup.
    ASSERT_EQ(mkdir((record + ".bak.tmp").c_str(), 0755), 0);
    writeFile(record + ".tmp.000000", {1, 2, 3});

    MoneyData::shared()->setCoinsValue(777);
    GameRecord::writeRMS();
    // The second save has to replace a record and a backup that already exist, which the first did
    // not.
    MoneyData::shared()->setCoinsValue(778);
    GameRecord::writeRMS();

    EXPECT_EQ(readFile(outside), (std::vector<unsigned char>{'k', 'e', 'e', 'p'}));
    char target[256] = {};
    // readlink adds no closing zero; the zeroed buffer and the size less one supply it. It also
    // fails on anything but a link, so this shows that the link was not replaced by a file.
    ASSERT_GT(readlink((record + ".tmp").c_str(), target, sizeof target - 1), 0);
    EXPECT_EQ(std::string(target), outside);
    resetSingletons();
    GameRecord::readRMS();
    EXPECT_EQ(MoneyData::shared()->getCoinsNum(), 778);
    EXPECT_EQ(readFile(record + ".bak"), readFile(record));
}

TEST_F(DataTest, ADamagedStrengthTimeCountsAsNowAndRefillsGoOn)
{
    MoneyData* money = MoneyData::shared();
    // Not a number, both infinities, and times far off or negative. NaN needs care because
    // comparing it with < or > is false either way, so it slips through a plain range check.
    for (double stamp : {std::nan(""), HUGE_VAL, -HUGE_VAL, -1e300, 1e300, -5.0}) {
        money->setStrengthValue(10);
        money->setStrengthTime(stamp);
        EXPECT_EQ(money->getStrengthValue(true), 10) << stamp;
        EXPECT_DOUBLE_EQ(money->getStrengthTime(), XTools::getSystemTimeForSecond()) << stamp;
        engine::Clock::advance(600);
        // The first read set the step time to now, so 600 seconds later exactly one point is due.
        EXPECT_EQ(money->getStrengthValue(true), 11) << stamp;
    }
    money->setStrengthValue(10);
    // Unlike the stamps above, 1.0 is taken as a real time, so the refill runs and stops at 60.
    money->setStrengthTime(1.0);  // a stamp from long ago refills to the cap
    EXPECT_EQ(money->getStrengthValue(true), 60);
}

TEST_F(DataTest, StrengthRefillKeepsCountingAcrossMonthAndYearEnds)
{
    struct Case {
        int year, month, day;  // the last day before the end; the refill is read 40 minutes later
    };
    // Time counted as month * 30 + day would stand still at some of these ends: 31 January gives
    // 30 + 31 = 61 and 1 February 60 + 1 = 61. The refill has to follow the seconds that really
    // passed.
    for (const Case& c : {Case{2026, 1, 31}, Case{2026, 2, 28}, Case{2026, 12, 31}, Case{2026, 4, 30}, Case{2028, 2, 29}}) {
        for (bool throughTheRecord : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day
                                            << (throughTheRecord ? " saved and read again" : " in one run"));
            // The clock is set before the reset and resetData, so that the step time starts at
            // 23:50 of this day and not at a time left by the case before.
            engine::Clock::useManualTime(localMicros(c.year, c.month, c.day, 23, 50));
            resetSingletons();
            MoneyData::shared()->resetData();
            MoneyData::shared()->setStrengthValue(10);
            double stamp = MoneyData::shared()->getStrengthTime();
            if (throughTheRecord) {
                GameRecord::writeRMS();
                resetSingletons();
            }
            // 2430 seconds are four steps of 600 and 30 seconds over, which takes the strength
            // from 10 to 14.
            engine::Clock::advance(40 * 60 + 30);
            // Read after the clock has moved, as in a game closed before midnight and opened after
            // it. The stamp must come back unchanged, because the points are counted from it.
            if (throughTheRecord) GameRecord::readRMS();
            EXPECT_DOUBLE_EQ(MoneyData::shared()->getStrengthTime(), stamp);
            EXPECT_EQ(MoneyData::shared()->getStrengthValue(true), 14);
            // Four steps: the step time is the stamp of 00:30, the half minute carries over.
            EXPECT_DOUBLE_EQ(MoneyData::shared()->getStrengthTime(), XTools::getSystemTimeForSecond() - 30);
        }
    }
}
