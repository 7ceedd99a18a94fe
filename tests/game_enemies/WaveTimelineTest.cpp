// The wave driver: when timelines fire, how queues leave their outlets, how much the pools
// pre-create, and what a damaged wave file does.
#include "EnemyTestSupport.h"

#include "engine/Log.h"

namespace enemytest {
namespace {

// Loads wave files into the enemy manager, runs frames and compares the classes in its enemy list
// with what should have fired by then. Loading does the checking and the pooling; enemies enter
// the list only as frames run. The manager's waiting flag tells whether a wave still has timelines
// to fire, and the fake stage counts how often it was cleared. The damaged-file test writes its
// own files and builds a new manager and stage for each, so no case inherits enemies or counts
// from the one before.
class WaveTimelineTest : public EnemyTest {
protected:
    // Keeps the list's order, so a comparison checks number and order together. Enemies still
    // hidden at their outlet are included.
    std::vector<int> classesInList() const
    {
        std::vector<int> out;
        for (Enemy* e : manager_->getm_pEnemys()) out.push_back(e->getm_nClass_Id());
        return out;
    }
};

TEST_F(WaveTimelineTest, StartTimeZeroFiresOnTheFirstFrameAndEqualStartTimesOnConsecutiveFrames)
{
    ASSERT_TRUE(manager_->initEnemysWithFile("out/timelines.plist"));
    EXPECT_TRUE(manager_->getm_pEnemys().empty());
    frame();
    EXPECT_EQ(classesInList(), std::vector<int>({ENEMY_CLASS_BOY}));

    // Both 1.0 s timelines are due on the same frame; they fire one frame apart.
    int firstFrame = -1;
    // Frame 1 has already run, hence the start at 2. Frame 60 brings the run time to 1.0 s, which
    // is not yet above the start time, so frame 61 is the first to fire. The limit of 120 ends the
    // loop if nothing comes.
    for (int f = 2; f <= 120 && manager_->getm_pEnemys().size() < 2; ++f) {
        frame();
        firstFrame = f;
    }
    ASSERT_EQ(manager_->getm_pEnemys().size(), 2u);
    EXPECT_EQ(firstFrame, 61);  // the first frame whose run time is above 1.0 s
    // One of the two equal timelines has yet to fire, so the wave is not finished sending. The
    // flag turns true on the next frame, with the last one.
    EXPECT_FALSE(manager_->getm_pEnemyWaveManager()->getm_bWaitForNextWave());
    frame();
    EXPECT_EQ(classesInList(), std::vector<int>({ENEMY_CLASS_BOY, ENEMY_CLASS_GIRL, ENEMY_CLASS_DOG}));
    EXPECT_TRUE(manager_->getm_pEnemyWaveManager()->getm_bWaitForNextWave());
    // From outlet 3 (it has taken its first step in the frame it came).
    EXPECT_LT(manager_->getm_pEnemys()[2]->getPosition().distance(map_->entries()[2]), 5.0f);
}

TEST_F(WaveTimelineTest, AQueueLeavesItsOutletOneNameEveryDelayFrames)
{
    ASSERT_TRUE(manager_->initEnemysWithFile("out/queue.plist"));
    // Frame 1 fires the timeline; the frame an enemy comes in is the first of its waits.
    std::vector<Enemy*> zombies;
    // -1 means not seen yet; only the first visible frame of each zombie is stored.
    std::vector<int> shownOnFrame(3, -1);
    for (int f = 1; f <= 70; ++f) {
        frame();
        // The whole queue is created on the frame its timeline fires, so the three pointers can be
        // taken once. Those behind the first are only hidden.
        if (f == 1) zombies = manager_->getm_pEnemys();
        ASSERT_EQ(zombies.size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            if (shownOnFrame[i] < 0 && zombies[i]->isVisible()) shownOnFrame[i] = f;
        if (f == 1) {
            // Index 0 is left out because the first zombie is already on its way; the others wait
            // on the entry of outlet 2.
            for (size_t i = 1; i < 3; ++i) EXPECT_EQ(zombies[i]->getPosition(), map_->entries()[1]);
        }
    }
    // Since the frame of arrival counts as the first of the wait, the second zombie shows on frame
    // 30 and not 31, and the third on 60 and not 61.
    EXPECT_EQ(shownOnFrame, std::vector<int>({1, 30, 60}));
    EXPECT_EQ(zombies[2]->getm_eCurActionState(), ENEMY_WALK);
}

TEST_F(WaveTimelineTest, PoolsHoldWhatTheLargestWaveNeedsNotTheFileTotal)
{
    ASSERT_TRUE(manager_->initEnemysWithFile("out/largest.plist"));
    // Each class is counted for the wave that needs most of it. Adding the waves together would
    // prepare more than is ever needed at once.
    EXPECT_EQ(manager_->pooledCount(ENEMY_CLASS_ZOMBIE), 5);
    EXPECT_EQ(manager_->pooledCount(ENEMY_CLASS_BOY), 2);
    EXPECT_EQ(manager_->pooledCount(ENEMY_CLASS_GIRL), 0);
}

TEST_F(WaveTimelineTest, ASummonerBossBringsItsSpidersAndASplitterItsCopies)
{
    // One call fills more than one pool: the teacher boss also brings twenty spiders. The
    // splitter's copies are of its own class, so its pool holds eight after a single call.
    manager_->addAEnemyToPool(ENEMY_CLASS_BOSS_TEACHER);
    manager_->addAEnemyToPool(ENEMY_CLASS_BOSS_SPLITTER);
    EXPECT_EQ(manager_->pooledCount(ENEMY_CLASS_BOSS_TEACHER), 1);
    EXPECT_EQ(manager_->pooledCount(ENEMY_CLASS_SPIDER), 20);
    EXPECT_EQ(manager_->pooledCount(ENEMY_CLASS_BOSS_SPLITTER), 8);
}

TEST_F(WaveTimelineTest, TimelinesFireInStartTimeOrderWhateverTheFileOrder)
{
    ASSERT_TRUE(manager_->initEnemysWithFile("out/unsorted.plist"));
    frames(31);  // 0.52 s
    EXPECT_EQ(classesInList(), std::vector<int>({ENEMY_CLASS_GIRL}));
    EXPECT_FALSE(manager_->getm_pEnemyWaveManager()->getm_bWaitForNextWave());
    // 121 frames in all. The girl's timeline is due before 0.52 s and the chef's between 0.52 s
    // and 2.02 s, wherever they stand in the file.
    frames(90);  // 2.02 s
    EXPECT_EQ(classesInList(), std::vector<int>({ENEMY_CLASS_GIRL, ENEMY_CLASS_CHEF}));
    EXPECT_TRUE(manager_->getm_pEnemyWaveManager()->getm_bWaitForNextWave());
}

TEST_F(WaveTimelineTest, ADamagedWaveFileIsReportedOnceAndTheRestOfTheWaveGoesOn)
{
    engine::LogCapture log;
    ASSERT_TRUE(manager_->initEnemysWithFile("out/bad.plist"));
    // Checked before any frame runs, so the faults are reported while loading, and each exactly
    // once.
    EXPECT_EQ(log.count("out/bad.plist names \"nobody_7\""), 1);
    EXPECT_EQ(log.count("out/bad.plist: out5 sends from a spawn point the map lacks"), 1);
    EXPECT_EQ(log.count("out/bad.plist: out2 has no \"duilie\" queue"), 1);
    frame();
    // The bad entries are passed over and the two boys with valid entries still come on the first
    // frame.
    EXPECT_EQ(classesInList(), std::vector<int>({ENEMY_CLASS_BOY, ENEMY_CLASS_BOY}));
    EXPECT_TRUE(manager_->getm_pEnemyWaveManager()->getm_bWaitForNextWave());
}

TEST_F(WaveTimelineTest, DamagedCountsTypesAndNumbersNeitherHangNorCrashAndTheStageStillEnds)
{
    // Wraps an outlet in one wave with one timeline that starts at 0, so whatever is valid in it
    // appears on the first frame.
    auto wave = [](const std::string& outlet) {
        return "<key>wave1</key><dict><key>timelines</key><array><dict><key>startTime</key><real>0</real>" + outlet +
               "</dict></array></dict>";
    };
    const std::string boy = "<key>out1</key><dict><key>delay</key><real>10</real><key>duilie</key><array>"
                            "<string>boy_1</string><string>boy_1</string></array></dict>";
    struct Case {
        const char* what;
        std::string body;
        int boys;          // made on the first frames
        bool ends = true;  // the stage is cleared within ten seconds once they are gone
    };
    // Each row spoils one thing. Huge counts must not be trusted as loop limits: only the one wave
    // and outlet really present give enemies. A number among the names is skipped and the boy
    // after it kept. Negative counts leave no wave, hence nothing to clear. With a delay of 1e30
    // both boys are made at once, but the second stays hidden past the ten seconds, so that stage
    // stays open.
    const Case cases[] = {
        {"huge counts", "<key>waveNum</key><integer>2000000000</integer><key>outNum</key><integer>2000000000</integer>" + wave(boy), 2},
        {"negative counts", "<key>waveNum</key><integer>-3</integer><key>outNum</key><integer>-1</integer>" + wave(boy), 0, false},
        {"timelines not a list", "<key>waveNum</key><integer>1</integer><key>outNum</key><integer>1</integer>"
                                 "<key>wave1</key><dict><key>timelines</key><string>soon</string></dict>", 0},
        {"queue not a list", "<key>waveNum</key><integer>1</integer><key>outNum</key><integer>1</integer>" +
                                 wave("<key>out1</key><dict><key>duilie</key><dict/></dict>"), 0},
        {"names not texts", "<key>waveNum</key><integer>1</integer><key>outNum</key><integer>1</integer>" +
                                wave("<key>out1</key><dict><key>duilie</key><array><integer>7</integer><string>boy_1</string></array></dict>"), 1},
        {"delays not numbers", "<key>waveNum</key><integer>1</integer><key>outNum</key><integer>2</integer>" +
                                   wave("<key>out1</key><dict><key>delay</key><string>nan</string><key>duilie</key><array><string>boy_1</string><string>boy_1</string></array></dict>"
                                        "<key>out2</key><dict><key>delay</key><real>-5</real><key>duilie</key><array><string>boy_1</string><string>boy_1</string></array></dict>"), 4},
        {"a huge delay", "<key>waveNum</key><integer>1</integer><key>outNum</key><integer>1</integer>" +
                             wave("<key>out1</key><dict><key>delay</key><real>1e30</real><key>duilie</key><array><string>boy_1</string><string>boy_1</string></array></dict>"), 2, false},
        {"start not a number", "<key>waveNum</key><integer>1</integer><key>outNum</key><integer>1</integer>"
                                   "<key>wave1</key><dict><key>timelines</key><array><dict><key>startTime</key><string>nan</string>" + boy + "</dict></array></dict>", 2},
    };
    for (const Case& c : cases) {
        const std::string file = folder_ + "/damaged.plist";
        FILE* out = std::fopen(file.c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fprintf(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>%s</dict></plist>", c.body.c_str());
        // Closing writes out the buffered text; the manager reads the file by name just below.
        std::fclose(out);
        // The manager holds a pointer to the stage, so it goes before the stage is reset.
        delete manager_;
        stage_ = FakeStage();
        manager_ = new EnemyManager(map_, &stage_);
        // The result is left unchecked because a row is judged by the enemies that appear and by
        // whether the stage ends.
        manager_->initEnemysWithFile(file.c_str());
        frames(3);
        EXPECT_EQ(static_cast<int>(manager_->getm_pEnemys().size()), c.boys) << c.what;
        // The stage still comes to its end once what came out is gone.
        for (int f = 0; f < 600 && stage_.cleared == 0; ++f) {
            // Runs on a copy because finishing an enemy can change the list. One that cannot be
            // hurt yet is left for a later frame, so a queue is cleared as it comes out.
            for (Enemy* e : std::vector<Enemy*>(manager_->getm_pEnemys()))
                if (!e->bCanNotHurt()) finish(e);
            frame();
        }
        // Exactly 1: the end must be reported once, not again on later frames.
        EXPECT_EQ(stage_.cleared, c.ends ? 1 : 0) << c.what;
    }
}

TEST_F(WaveTimelineTest, AMissingWaveFileLeavesAStageWithoutWaves)
{
    engine::LogCapture log;
    EXPECT_FALSE(manager_->initEnemysWithFile("out/none.plist"));
    EXPECT_TRUE(log.contains("wave file out/none.plist cannot be read"));
    frames(5);
    EXPECT_TRUE(manager_->getm_pEnemys().empty());
    // Without waves there is nothing to win, so an empty enemy list alone must not clear the
    // stage.
    EXPECT_EQ(stage_.cleared, 0);
}

TEST_F(WaveTimelineTest, CommandNamesOpenDialogsAndSpawnNothing)
{
    ASSERT_TRUE(manager_->initEnemysWithFile("out/commands.plist"));
    frame();
    // The command in the queue reaches the stage as dialog number 3 and takes no place in the
    // enemy list; the boy beside it still comes.
    EXPECT_EQ(stage_.dialogs, std::vector<int>({3}));
    EXPECT_EQ(classesInList(), std::vector<int>({ENEMY_CLASS_BOY}));
}

} // namespace
} // namespace enemytest
