// The recorder while a session runs: every frame's touches and wheel turns go to the file as
// they came, and once its buffers have their room a recording frame takes nothing from the heap.
#include "launcher/ReplayRecorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "AllocationCounter.h"
#include "TempFolder.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TouchDispatcher.h"

namespace {

using engine::TouchPhase;

// One frame of a player's input: a tap, a drag of the stick's finger and a wheel turn.
void recordFrame(launcher::ReplayRecorder& recorder, int frame)
{
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    const float x = 100.25f + static_cast<float>(frame % 7);
    touches->dispatchTouch(100, TouchPhase::Began, engine::Vec2(x, 95.5f));
    touches->dispatchTouch(100, TouchPhase::Moved, engine::Vec2(x + 30.125f, 120.75f));
    touches->dispatchTouch(100, TouchPhase::Ended, engine::Vec2(x + 30.125f, 120.75f));
    recorder.wheel(engine::Vec2(400, 240), -1.5f);
    recorder.afterFrame(frame);
}

TEST(ReplayRecorder, SteadyRecordingFramesAllocateNothingAndKeepEveryEvent)
{
    engine::setLogToConsole(false);
    testsupport::TempFolder folder("recorder");
    const std::string path = folder.path() + "session.replay";
    constexpr int kWarmUpFrames = 5, kFrames = 185;  // the steady part crosses three flushes
    uint64_t steadyAllocations = 0;
    {
        launcher::ReplayRecorder recorder;
        ASSERT_TRUE(recorder.start(path, launcher::Replay{}, folder.path()));
        for (int frame = 0; frame < kWarmUpFrames; ++frame) recordFrame(recorder, frame);
        const uint64_t before = testsupport::allocationCount();
        for (int frame = kWarmUpFrames; frame < kFrames; ++frame) recordFrame(recorder, frame);
        steadyAllocations = testsupport::allocationCount() - before;
        recorder.finish();
    }
    engine::setLogToConsole(true);
    EXPECT_EQ(steadyAllocations, 0u);

    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    launcher::Replay read;
    std::string error;
    ASSERT_TRUE(launcher::parseReplay(text, read, error)) << error;
    EXPECT_TRUE(read.complete);
    EXPECT_EQ(read.frames, kFrames);
    ASSERT_EQ(read.events.size(), 4u * kFrames);
    const launcher::ReplayEvent& drag = read.events[4 * 100 + 1];
    EXPECT_EQ(drag.frame, 100);
    EXPECT_EQ(drag.phase, TouchPhase::Moved);
    EXPECT_EQ(drag.point.x, 100.25f + 100 % 7 + 30.125f);
    EXPECT_EQ(read.events[4 * 100 + 3].kind, launcher::ReplayEvent::Kind::Wheel);
}

} // namespace
