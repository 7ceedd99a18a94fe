// The desktop program as a player starts it: what it prints by default and with --verbose,
// the development start reaching the game, and a window run where there is no display.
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

// Starts the built program through the shell and judges it by its exit code and what it prints.
// The fixture's run() sends both output streams to files in a temp folder, waits for the program
// to end and returns their text in a ProgramRun. A second run in the same test overwrites the
// files, so the results are kept as strings.
struct ProgramRun {
    int exitCode = -1;
    std::string out, err;
};

// A file that cannot be opened gives an empty string.
std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ProgramOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running.
        if (!fs::exists(program_)) GTEST_SKIP() << "the program is not built";
    }

    // Runs the program with `arguments` after `environment` (shell words such as "env -u DISPLAY").
    ProgramRun run(const std::string& arguments, const std::string& environment = "") const
    {
        // The environment words come first, so "env -u" removes its variables for all that
        // follows. timeout stops a hanging program after 120 seconds and then exits with 124,
        // which fails the exit code checks. The arguments are not quoted, so the shell splits
        // them.
        const std::string command = environment + " timeout 120 '" + program_ + "' --save-dir '" + folder_.path() +
                                    "saves' " + arguments + " >'" + folder_.path() + "out.txt' 2>'" +
                                    folder_.path() + "err.txt'";
        const int status = std::system(command.c_str());
        ProgramRun result;
        // The result of system() is a wait status and has to be unpacked; -1 stands for a shell
        // that did not exit normally.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readAll(folder_.path() + "out.txt");
        result.err = readAll(folder_.path() + "err.txt");
        return result;
    }

    const std::string program_ = std::string(BUILD_RESOURCES_DIR) + "/../bin/ashgrove-siege";
    testsupport::TempFolder folder_{"program-output"};
};

TEST_F(ProgramOutput, APlainLaunchPrintsOnlyWarningsAndErrorsAndVerboseTheWholeLog)
{
    const ProgramRun plain = run("--headless --frames 30");
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(plain.out, "") << "info lines go to standard output; a plain launch shows none";
    EXPECT_EQ(plain.err.find("Launcher: assets from"), std::string::npos) << plain.err;

    const ProgramRun verbose = run("--headless --frames 30 --verbose");
    EXPECT_EQ(verbose.exitCode, 0) << verbose.err;
    // The line the plain run must not show is required here, which proves that the text searched
    // for is really printed.
    EXPECT_NE(verbose.out.find("Launcher: assets from"), std::string::npos) << verbose.out;
    EXPECT_NE(verbose.out.find("Launcher: headless run ended after 30 frames"), std::string::npos) << verbose.out;
}

TEST_F(ProgramOutput, TheLevelOptionStartsTheGameInThatLevel)
{
    const ProgramRun result = run("--headless --frames 30 --verbose --level 2:3");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("development start in level 2:3"), std::string::npos) << result.out;
}

TEST_F(ProgramOutput, AWindowRunWithoutADisplaySaysSoAndFails)
{
    // SDL_VIDEODRIVER is removed as well, since it could choose a driver that needs no display.
    const ProgramRun result = run("--frames 30", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("--headless"), std::string::npos) << "it names the way out: " << result.err;
}

} // namespace
