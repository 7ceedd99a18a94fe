// A game killed at any moment of a save: a child process saves again and again and is
// killed (SIGKILL) after a random wait; the saves it leaves must read back, without a
// damaged record, as the last save it finished or the one it was writing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include "DataTestSupport.h"
#include "data/GameRecord.h"

namespace {

// Progress number n: the coins in the main record, and in the second record the clicked
// guns, n in base 18 (gun numbers are 0..17).
void setProgress(int n)
{
    MoneyData::shared()->setCoinsValue(n);
    GameWorld::shared()->m_vClickedGuns = {n / 324 % 18, n / 18 % 18, n % 18};
}

int progressOfSecondRecord()
{
    const std::vector<int>& guns = GameWorld::shared()->m_vClickedGuns;
    return guns.size() == 3 ? guns[0] * 324 + guns[1] * 18 + guns[2] : -1;
}

// Saves progress first, first + 1, ... until killed, telling the parent each finished one.
[[noreturn]] void saveUntilKilled(int first, int reportTo)
{
    for (int n = first;; ++n) {
        setProgress(n);
        GameRecord::writeRMS();
        if (write(reportTo, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(1);
    }
}

TEST_F(DataTest, AKillAtAnyMomentOfASaveLeavesTheLastOrTheNextProgress)
{
    setProgress(1000);
    GameRecord::writeRMS();
    std::mt19937 random(20261225);
    int mainOnDisk = 1000, secondOnDisk = 1000;
    for (int round = 0; round < 40; ++round) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const int first = mainOnDisk + 1;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            saveUntilKilled(first, report[1]);
        }
        close(report[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(200, 20000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int finished = first - 1;  // the last save the child completed
        for (int n; read(report[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n);) finished = n;
        close(report[0]);

        // Each record holds the last save that reached it, or the one being written.
        resetSingletons();
        engine::LogCapture log;
        GameRecord::readRMS();
        const int main = MoneyData::shared()->getCoinsNum();
        const int second = progressOfSecondRecord();
        // (a child killed before finishing one leaves the older second record in place)
        const int secondBefore = finished >= first ? finished : secondOnDisk;
        EXPECT_TRUE(main == finished || main == finished + 1)
            << "round " << round << ": main record at save " << main << ", the child finished " << finished;
        EXPECT_TRUE(second == secondBefore || second == finished + 1)
            << "round " << round << ": second record at save " << second << ", the child finished " << finished;
        EXPECT_LE(second, main) << "the main record is written first";
        EXPECT_FALSE(log.contains("damaged")) << "round " << round;
        mainOnDisk = main;
        secondOnDisk = second;
    }
}

} // namespace
