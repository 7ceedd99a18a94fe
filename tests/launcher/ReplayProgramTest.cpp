// Replays through the desktop program: a battle recorded from scripted input, with a played
// game's saves and settings, replays in a fresh run to the same saves and the same picture;
// damaged replays and a save folder that is not empty are refused with a clear line.
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeAll(const fs::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class ReplayProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(program_)) GTEST_SKIP() << "the program is not built";
    }

    // Runs the program headless; returns its exit code, standard error in `err`.
    int run(const std::string& arguments, std::string* err = nullptr) const
    {
        const std::string errPath = folder_.path() + "err.txt";
        const std::string command = "timeout 120 '" + program_ + "' --headless " + arguments + " >/dev/null 2>'" +
                                    errPath + "'";
        const int status = std::system(command.c_str());
        if (err) *err = readAll(errPath);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string path(const std::string& name) const { return folder_.path() + name; }

    const std::string program_ = std::string(BUILD_RESOURCES_DIR) + "/../bin/ashgrove-siege";
    testsupport::TempFolder folder_{"replay-program"};
};

// A street battle with enemies: walk up and right, then fire to the right while walking.
const char* const kBattleInput =
    "150 1 began 95 95\n160 1 moved 150 110\n260 1 moved 95 150\n"
    "200 2 began 709.5 90\n210 2 moved 760 95\n300 2 moved 700 140\n380 2 ended 700 140\n420 1 ended 95 150\n";

TEST_F(ReplayProgram, ARecordedBattleReplaysToTheSameSavesAndPicture)
{
    // A played game: records from an earlier run and manual aim chosen in the settings.
    ASSERT_EQ(run("--frames 20 --save-dir '" + path("played") + "'"), 0);
    writeAll(path("played/settings.txt"), "music 1\neffects 1\naim 1\n");
    writeAll(path("battle.touches"), kBattleInput);

    std::string err;
    ASSERT_EQ(run("--level 2:1 --frames 480 --seed 5 --touch-script '" + path("battle.touches") + "' --record '" +
                      path("battle.replay") + "' --save-dir '" + path("played") + "' --screenshot 480:'" +
                      path("recorded.png") + "'",
                  &err),
              0)
        << err;
    ASSERT_EQ(run("--replay '" + path("battle.replay") + "' --save-dir '" + path("fresh") + "' --screenshot 480:'" +
                      path("replayed.png") + "'",
                  &err),
              0)
        << err;

    const std::string recorded = readAll(path("recorded.png"));
    ASSERT_FALSE(recorded.empty());
    EXPECT_TRUE(recorded == readAll(path("replayed.png"))) << "the replay's last frame differs from the recording's";
    int compared = 0;
    for (const fs::directory_entry& file : fs::directory_iterator(path("played"))) {
        const fs::path twin = fs::path(path("fresh")) / file.path().filename();
        EXPECT_TRUE(fs::exists(twin)) << twin;
        EXPECT_TRUE(readAll(file.path()) == readAll(twin)) << file.path().filename() << " differs after the replay";
        ++compared;
    }
    EXPECT_GE(compared, 3) << "both records and the settings";

    // The same start without the input ends elsewhere, so the picture shows the input's effect.
    ASSERT_EQ(run("--level 2:1 --frames 480 --seed 5 --save-dir '" + path("idle") + "' --screenshot 480:'" +
                  path("idle.png") + "'"),
              0);
    EXPECT_FALSE(recorded == readAll(path("idle.png")));
}

TEST_F(ReplayProgram, DamagedReplaysAndFullSaveFoldersAreRefusedClearly)
{
    writeAll(path("short.touches"), "40 1 began 95 95\n50 1 moved 150 110\n");
    ASSERT_EQ(run("--level 2:1 --frames 90 --touch-script '" + path("short.touches") + "' --record '" +
                  path("good.replay") + "' --save-dir '" + path("a") + "'"),
              0);
    const std::string good = readAll(path("good.replay"));
    ASSERT_NE(good.find("touch 1 moved 150 110"), std::string::npos) << good.substr(0, 400);

    struct Case {
        std::string name, text, says;
    } cases[] = {
        {"empty.replay", "", "is damaged (the file is empty)"},
        {"flipped.replay", good.substr(0, good.find("touch 1 moved")) + "touch 1 moved 1x0 110\n", "is damaged (line"},
        {"binary.replay", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not a replay"},
    };
    for (const Case& c : cases) {
        writeAll(path(c.name), c.text);
        std::string err;
        EXPECT_EQ(run("--replay '" + path(c.name) + "'", &err), 1) << c.name;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.name << ": " << err;
    }

    // Cut short mid-line, as a crash leaves it: the frames up to the last whole line play.
    writeAll(path("cut.replay"), good.substr(0, good.find("moved 150 110") + 5));
    std::string err;
    EXPECT_EQ(run("--replay '" + path("cut.replay") + "'", &err), 1) << "a torn last line is damage";
    writeAll(path("cut.replay"), good.substr(0, good.find("50 touch 1 moved")));
    EXPECT_EQ(run("--replay '" + path("cut.replay") + "'", &err), 0) << err;
    EXPECT_NE(err.find("has no end line"), std::string::npos) << err;

    // The player's own saves are never written over by a replay.
    const std::string before = readAll(path("a/ashgrovesiege_db"));
    EXPECT_EQ(run("--replay '" + path("good.replay") + "' --save-dir '" + path("a") + "'", &err), 1);
    EXPECT_NE(err.find("needs an empty --save-dir"), std::string::npos) << err;
    EXPECT_TRUE(before == readAll(path("a/ashgrovesiege_db")));
}

} // namespace
