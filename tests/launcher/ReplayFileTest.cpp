// The replay file: what the recorder writes reads back exactly, a run cut short plays the
// frames it reached, and a damaged file is refused with the line that is wrong.
#include "launcher/ReplayFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using launcher::Replay;
using launcher::ReplayEvent;

const std::string kStart = std::string(launcher::kReplayHeader) +
                           "\nseed 7\nclock 1600000000000000\nframe-time 0.016666666666666666\nframe-size 800 480\n"
                           "start level=2:1\nevents\n";

// Leaves the event's kind at its default, which the round trip compares with what a parsed touch
// line yields.
ReplayEvent touchAt(int frame, int id, engine::TouchPhase phase, float x, float y)
{
    ReplayEvent event;
    event.frame = frame;
    event.touchId = id;
    event.phase = phase;
    event.point = engine::Vec2(x, y);
    return event;
}

// The text is put together as a recording would be: start section, one text per event, then a
// progress line and an end line written by hand. Parsing it must give back the values that went
// in.
TEST(ReplayFile, WhatTheRecorderWritesReadsBackExactly)
{
    Replay start;
    // A negative seed and a clock far beyond 32 bits show that neither sign nor size is lost.
    start.seed = -123456789;
    start.clockStartMicros = 1767000000123456;
    start.width = 1280;
    start.height = 720;
    start.startArgument = "level=3:4";
    // The explicit length 8 keeps the leading zero byte and all that follows; without it the
    // string would end at that zero and be empty.
    start.files = {{"ashgrovesiege_db", std::string("\0\x01\xff rec\n", 8)}, {"settings.txt", "music 1\naim 1\n"}};
    std::string text = launcher::replayHeaderText(start);
    // Points such as 0.1f and 1/3 have no exact short decimal, 1e-7f is tiny, and 799.99994f is
    // the float just below 800, so rounding in the text would show up. Two events share frame 3,
    // so their order within a frame is tested too.
    std::vector<ReplayEvent> events = {touchAt(3, 100, engine::TouchPhase::Began, 0.1f, 1.0f / 3.0f),
                                       touchAt(3, 101, engine::TouchPhase::Moved, -709.123456f, 1e-7f),
                                       touchAt(9, 0, engine::TouchPhase::Cancelled, 799.99994f, 479.5f)};
    ReplayEvent wheel;
    wheel.frame = 9;
    wheel.kind = ReplayEvent::Kind::Wheel;
    wheel.point = engine::Vec2(12.5f, 300);
    wheel.notches = -2;
    // These copies keep the wheel's frame 9, so frame numbers never fall, and also its point and
    // notches, which mean nothing for the new kinds.
    ReplayEvent away = wheel, back = wheel, close = wheel, stay = wheel;
    away.kind = ReplayEvent::Kind::Background;
    back.kind = ReplayEvent::Kind::Foreground;
    close.kind = ReplayEvent::Kind::Close;
    stay.kind = ReplayEvent::Kind::Exit;
    stay.leave = false;
    // The list now holds touches at 0 to 2, the wheel at 3, and the exit event at 7; the checks at
    // the end use these indexes.
    for (const ReplayEvent& e : {wheel, away, back, close, stay}) events.push_back(e);
    for (const ReplayEvent& e : events) text += launcher::replayEventText(e);
    // The last event is at frame 9, so the 61 frames expected below can come from the end line
    // alone.
    text += "60 at\nend 61\n";

    Replay read;
    std::string error;
    ASSERT_TRUE(launcher::parseReplay(text, read, error)) << error;
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.frames, 61);
    EXPECT_EQ(read.seed, start.seed);
    EXPECT_EQ(read.clockStartMicros, start.clockStartMicros);
    EXPECT_EQ(read.frameTime, start.frameTime) << "the frame time survives to the last bit";
    EXPECT_EQ(read.width, 1280);
    EXPECT_EQ(read.height, 720);
    EXPECT_EQ(read.startArgument, "level=3:4");
    ASSERT_EQ(read.files.size(), 2u);
    EXPECT_EQ(read.files[0].bytes, start.files[0].bytes) << "binary save records pass unchanged";
    EXPECT_EQ(read.files[1].name, "settings.txt");
    ASSERT_EQ(read.events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.events[i].frame, events[i].frame);
        EXPECT_EQ(read.events[i].kind, events[i].kind);
        // Background, foreground, close and exit events still carry the wheel's point in the list
        // built above, so their points are not compared.
        if (events[i].kind != ReplayEvent::Kind::Touch && events[i].kind != ReplayEvent::Kind::Wheel) continue;
        // The very bits of every point: the replay must dispatch what the engine got.
        EXPECT_EQ(read.events[i].point.x, events[i].point.x);
        EXPECT_EQ(read.events[i].point.y, events[i].point.y);
    }
    EXPECT_EQ(read.events[1].touchId, 101);
    EXPECT_EQ(read.events[2].phase, engine::TouchPhase::Cancelled);
    EXPECT_EQ(read.events[3].notches, -2.0f);
    EXPECT_FALSE(read.events[7].leave);
}

// Without an end line the length comes from the last line reached. An event at frame n means
// frames 0 to n ran, so frame 5 gives 6 and frame 130 gives 131, while "120 at" counts 120
// finished frames.
TEST(ReplayFile, ARunCutShortPlaysTheFramesItReached)
{
    struct Case {
        const char* events;
        // The expected frame count, or -1 where parsing must fail.
        int frames;
    } cases[] = {
        {"", 0},
        {"5 touch 1 began 10 10\n", 6},
        {"5 touch 1 began 10 10\n120 at\n", 120},
        {"60 at\n120 at\n130 touch 1 ended 10 10\n", 131},
        {"60 at\n120 at\n130 touch 1 ended 10 10\n131 touch 1 be", -1},  // torn last line: refused
    };
    for (const Case& c : cases) {
        Replay replay;
        std::string error;
        const bool read = launcher::parseReplay(kStart + c.events, replay, error);
        EXPECT_EQ(read, c.frames >= 0) << c.events << error;
        if (!read) continue;
        EXPECT_FALSE(replay.complete) << c.events;
        EXPECT_EQ(replay.frames, c.frames) << c.events;
    }
}

TEST(ReplayFile, DamagedFilesAreRefusedNamingTheLine)
{
    const std::string header = launcher::kReplayHeader;
    struct Case {
        std::string text;
        const char* says;
    } cases[] = {
        {"", "empty"},
        {"ashgrove-siege replay 2\n", "line 1"},
        {header + "\nseed 7\nevents\n", "lacks"},
        {header + "\nseed 7\nclock 0\nframe-time 0\nframe-size 800 480\nevents\n", "line 4"},
        {header + "\nseed 7\nclock -5\n", "line 3"},
        {header + "\nseed 99999999999999999999999\n", "line 2"},
        {header + "\nframe-size 800 0\n", "line 2"},
        {header + "\nframe-size 800 480 2\n", "line 2"},
        {header + "\nframe-time nan\n", "line 2"},
        {header + "\nfile ../../.bashrc AAAA\n", "plain file name"},
        {header + "\nfile saves/db AAAA\n", "plain file name"},
        {header + "\nfile .hidden AAAA\n", "plain file name"},
        {header + "\nfile db @@@\n", "base64"},
        {header + "\nfile db AAAA\nfile db AAAA\n", "twice"},
        {header + "\nvolume 3\n", "unknown start line"},
        {header + "\nseed 7\nclock 0\nframe-time 0.01\nframe-size 8 8\n", "before its events"},
        {kStart + "5 touch 1 began nan 10\n", "line 8"},
        {kStart + "5 touch 1 began 1e30 10\n", "line 8"},
        {kStart + "5 touch -1 began 10 10\n", "line 8"},
        {kStart + "5 touch 1 pressed 10 10\n", "line 8"},
        {kStart + "5 touch 1 began 10\n", "line 8"},
        {kStart + "-5 touch 1 began 10 10\n", "line 8"},
        {kStart + "9 touch 1 began 10 10\n5 touch 1 ended 10 10\n", "line 9"},
        {kStart + "120 at\n60 touch 1 began 10 10\n", "line 9"},
        {kStart + "5 wheel 1 2 inf\n", "line 8"},
        {kStart + "5 exit yes\n", "line 8"},
        {kStart + "5 background now\n", "line 8"},
        {kStart + "5 jump\n", "unknown event"},
        {kStart + "9 touch 1 began 10 10\nend 5\n", "before frames"},
        {kStart + "end 5\n6 touch 1 began 10 10\n", "after the end"},
        {kStart + "end\n", "line 8"},
    };
    for (const Case& c : cases) {
        Replay replay;
        // Several cases hold a valid "seed 7" before the damage, so a parser filling the caller's
        // replay as it reads would leave 7 here instead of 42.
        replay.seed = 42;
        std::string error;
        EXPECT_FALSE(launcher::parseReplay(c.text, replay, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
        EXPECT_EQ(replay.seed, 42) << "a refused file changes nothing";
    }
}

} // namespace
