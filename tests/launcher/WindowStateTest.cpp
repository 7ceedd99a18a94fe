// The window state kept between runs: what is written reads back, damage gives the
// defaults line by line, and saving replaces the file.
#include "launcher/WindowState.h"

#include "TempFolder.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using launcher::WindowState;

TEST(WindowState, WhatIsSavedIsWhatTheNextRunReads)
{
    testsupport::TempFolder folder("window-state");
    // Nothing has been saved in the new folder yet, so the load has to give the defaults.
    WindowState none = WindowState::load(folder.path());
    EXPECT_EQ(none.width, 800);
    EXPECT_EQ(none.height, 480);
    EXPECT_FALSE(none.fullscreen);

    WindowState state;
    state.width = 1366;
    state.height = 700;
    state.fullscreen = true;
    ASSERT_TRUE(state.save(folder.path()));
    // Changing one value between the two saves shows that the file is rewritten, not added to: the
    // exact text below has each line once.
    state.fullscreen = false;
    ASSERT_TRUE(state.save(folder.path())) << "a second save replaces the first";
    const WindowState read = WindowState::load(folder.path());
    EXPECT_EQ(read.width, 1366);
    EXPECT_EQ(read.height, 700);
    EXPECT_FALSE(read.fullscreen);
    // The name is appended directly, so the folder's path has to end in a separator.
    std::ifstream in(folder.path() + "window.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              "size 1366 700\nfullscreen 0\n");
}

TEST(WindowState, DamagedLinesAreSkippedAndKeepTheDefaults)
{
    engine::setLogToConsole(false);
    const char* bad[] = {"size 0 480", "size 800", "size 99999 480", "size 800 480 2", "fullscreen 2",
                         "fullscreen", "size -800 -480", "colour 3", "\x01\x02\xff"};
    for (const char* line : bad) {
        // A new capture for each case keeps a message about an earlier line from satisfying the
        // check.
        engine::LogCapture log;
        const WindowState state = WindowState::parse(std::string("fullscreen 1\n") + line + "\n", "window.txt");
        EXPECT_EQ(state.width, 800) << line;
        EXPECT_EQ(state.height, 480) << line;
        EXPECT_TRUE(state.fullscreen) << "the good line still counts: " << line;
        EXPECT_TRUE(log.contains("window.txt:2: line skipped")) << line;
    }
    engine::setLogToConsole(true);
}

} // namespace
