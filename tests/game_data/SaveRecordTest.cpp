#include "DataTestSupport.h"

#include <cstring>

#include "data/AtomicFile.h"
#include "data/GameRecord.h"
#include "extension/io/RecordStore.h"

namespace {

// Builds the expected bytes of a record by hand, item by item, in the documented encoding.
class Bytes {
public:
    Bytes& i32(int32_t v) { return raw(&v, 4); }
    Bytes& boolean(bool v) { unsigned char b = v ? 1 : 0; return raw(&b, 1); }
    Bytes& f64(double v) { return raw(&v, 8); }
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

struct Snapshot {
    int coins, diamonds, strength, level, firstGrade, skill0;
    std::vector<GunType> bought;
    std::vector<int> teaching, clicked;
    bool operator==(const Snapshot& o) const
    {
        return coins == o.coins && diamonds == o.diamonds && strength == o.strength && level == o.level &&
               firstGrade == o.firstGrade && skill0 == o.skill0 && bought == o.bought &&
               teaching == o.teaching && clicked == o.clicked;
    }
};

Snapshot snapshot()
{
    GameWorld* w = GameWorld::shared();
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

    double now = MoneyData::shared()->getStrengthTime();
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
    for (const TaskInfo& t : world->m_aTasks)             // 25 tasks (drawn at random)
        e.i32(t.id).i32(1).i32(0).i32(GameWorld::m_aTaskTable[t.id][0])
            .i32(GameWorld::m_aTaskTable[t.id][1]).i32(GameWorld::m_aTaskTable[t.id][2]);

    EXPECT_EQ(readFile(recordPath(MAIN_RECORD_NAME)), e.data);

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
    world->m_vCompletedTeaching = {111, 111, 112};
    world->m_vClickedGuns = {0, 3};
    world->m_aReservedA[9] = 42;
    world->equipAGun(GUN_JIQIANG_1);  // saves
    Snapshot before = snapshot();

    resetSingletons();
    GameRecord::readRMS();
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(GameWorld::shared()->getGunTypeOfID(1), GUN_JIQIANG_1);
    EXPECT_EQ(GameWorld::shared()->m_aGunGrade[5][2], 4);
    EXPECT_EQ(GameWorld::shared()->m_aReservedA[9], 42);

    GameRecord::readRMS();  // reading again does not duplicate list entries
    EXPECT_EQ(GameWorld::shared()->m_vClickedGuns, (std::vector<int>{0, 3}));
}

TEST_F(DataTest, AnInterruptedSaveNeverLeavesWorseProgress)
{
    MoneyData::shared()->setCoinsValue(500);
    GameRecord::writeRMS();
    Snapshot saved = snapshot();
    std::vector<unsigned char> good = readFile(recordPath(MAIN_RECORD_NAME));

    MoneyData::shared()->setCoinsValue(9000);
    PlayerData::shared()->setPlayerLevel(7);
    for (long cut = 0; cut < static_cast<long>(good.size()); ++cut) {
        AtomicFile::failWritesAfterBytesForTesting(cut);
        GameRecord::writeRMS();
        AtomicFile::failWritesAfterBytesForTesting(-1);
        ASSERT_EQ(readFile(recordPath(MAIN_RECORD_NAME)), good) << "cut at byte " << cut;
    }
    resetSingletons();
    GameRecord::readRMS();
    EXPECT_EQ(snapshot(), saved);
}

TEST_F(DataTest, DamagedRecordsReadAsZerosWithoutOverreading)
{
    GameRecord::writeRMS();
    std::vector<unsigned char> full = readFile(recordPath(MAIN_RECORD_NAME));

    // Truncated at a few interesting points: inside the strings, inside the gun lists, at the end.
    for (size_t keep : {size_t(0), size_t(3), size_t(30), size_t(400), full.size() - 9}) {
        writeFile(recordPath(MAIN_RECORD_NAME), std::vector<unsigned char>(full.begin(), full.begin() + keep));
        resetSingletons();
        GameRecord::readRMS();
        SUCCEED() << "read a record cut to " << keep << " bytes";
    }
    writeFile(recordPath(MAIN_RECORD_NAME), {});
    resetSingletons();
    GameRecord::readRMS();
    EXPECT_EQ(MoneyData::shared()->getCoinsNum(), 0);
    EXPECT_TRUE(PlayerData::shared()->m_vBuyGuns.empty());

    // An absurd list count is the end of the file: the list is empty and nothing after it is read.
    std::vector<unsigned char> bad = full;
    size_t listAt = 1 + 8 + 8 + 12 + 8 + 8 + 60 + 240 + 20;  // item 10's count
    int32_t huge = 0x7fffffff;
    std::memcpy(&bad[listAt], &huge, 4);
    writeFile(recordPath(MAIN_RECORD_NAME), bad);
    resetSingletons();
    GameRecord::readRMS();
    EXPECT_TRUE(PlayerData::shared()->m_vBuyGuns.empty());
    EXPECT_TRUE(PlayerData::shared()->m_vUnClockGuns.empty());
}

TEST_F(DataTest, StrengthRefillsOnePointPerTenMinutes)
{
    MoneyData* money = MoneyData::shared();
    money->setStrengthValue(30);
    double start = money->getStrengthTime();

    engine::Clock::advance(25 * 60);
    EXPECT_EQ(money->getStrengthValue(true), 32);
    EXPECT_DOUBLE_EQ(money->getStrengthTime(), start + 20 * 60);  // five minutes carry over
    EXPECT_TRUE(RecordStore::isExis(MAIN_RECORD_NAME));          // the refill saved

    money->setStrengthValue(60);
    engine::Clock::advance(3600);
    EXPECT_EQ(money->getStrengthValue(true), 60);
    money->alertStrengthValue(5, true);
    EXPECT_EQ(money->getStrengthValue(false), 65);
    money->alertStrengthValue(5, false);
    EXPECT_EQ(money->getStrengthValue(false), 65);

    engine::Clock::useManualTime(localMicros(2026, 3, 1));  // the clock went back
    money->setStrengthValue(10);
    EXPECT_EQ(money->getStrengthValue(true), 10);
    EXPECT_DOUBLE_EQ(money->getStrengthTime(), XTools::getSystemTimeForSecond());
}

TEST_F(DataTest, AmountsNeverGoNegativeAndAreStoredAsBase64)
{
    MoneyData* money = MoneyData::shared();
    EXPECT_EQ(money->getStoredCoins(), "MjAwMA==");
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
    engine::Clock::useManualTime(localMicros(2026, 3, 13));
    resetSingletons();
    GameRecord::readRMS();
    player = PlayerData::shared();
    EXPECT_EQ(player->m_aSignInDay[1], 2);
    EXPECT_EQ(player->m_aSignInDay[2], 1);
    EXPECT_EQ(player->m_aSignInDay[3], 1);
    EXPECT_EQ(player->m_aSignInDay[4], 0);
}
