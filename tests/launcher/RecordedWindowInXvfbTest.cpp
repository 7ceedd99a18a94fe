// A replay of a window session: this test program starts itself again under Xvfb and there
// records a battle played with real SDL key and mouse events (D walks, the left button fires
// toward the pointer), then plays the replay back in a fresh window run: the same last frame,
// pixel for pixel, and the same save files.
#include "launcher/HudControls.h"
#include "launcher/Launcher.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "BattleLaunch.h"
#include "RealWindow.h"
#include "SelfInXvfb.h"
#include "TempFolder.h"
#include "data/GameWorld.h"
#include "engine/Log.h"
#include "scene/HudLayer.h"

namespace {

namespace fs = std::filesystem;
using launchertest::pushKey;
using launchertest::pushMouseButton;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The desktop controls with a player's input pushed as real events before chosen frames.
class PlayingControls : public launcher::HudControls {
public:
    PlayingControls() { setAimOrigin(&HudLayer::heroScreenPosition); }
    void onFrame(float dt) override
    {
        const int frame = ++frames_;
        if (frame == 170) pushKey(SDL_KEYDOWN, SDLK_d);
        if (frame == 200) pushKey(SDL_KEYDOWN, SDLK_w);
        if (frame == 230) pushKey(SDL_KEYUP, SDLK_d), pushKey(SDL_KEYUP, SDLK_w);
        if (frame == 240) pushMouseButton(SDL_MOUSEBUTTONDOWN, 700, 150);  // up-right of the hero
        if (frame == 280) pushMouseButton(SDL_MOUSEBUTTONUP, 700, 150);
        HudControls::onFrame(dt);
    }

private:
    int frames_ = 0;
};

// A street battle with enemies, aimed with the mouse.
void streetBattle(GameWorld* world)
{
    world->m_nCurBigLevel = 1;
    world->m_nControlMode = 1;
}

bool insideXvfb()
{
    return testsupport::isInsideXvfb("RECORDED_WINDOW_INSIDE_XVFB");
}

TEST(RecordedWindowInside, AWindowSessionReplaysToTheSameFrameAndSaves)
{
    if (!insideXvfb()) GTEST_SKIP() << "runs inside Xvfb only (started by RecordedWindowInXvfb)";
    engine::setLogToConsole(false);
    const std::string folder = testsupport::makeTempFolder("recorded-window");
    PlayingControls controls;
    engine::setInputMapper(&controls);

    launcher::LauncherOptions options;
    options.mute = true;
    options.frames = 320;
    options.saveDir = folder + "played/";
    options.recordFile = folder + "session.replay";
    options.screenshots = {{320, folder + "recorded.png"}};
    ASSERT_EQ(launcher::runLauncher(options, new testsupport::BattleApplication(streetBattle)), 0);

    launcher::LauncherOptions replay;
    replay.mute = true;
    replay.replayFile = folder + "session.replay";
    replay.saveDir = folder + "replayed/";
    replay.screenshots = {{320, folder + "replayed.png"}};
    ASSERT_EQ(launcher::runLauncher(replay, new testsupport::BattleApplication(streetBattle)), 0);
    engine::setInputMapper(nullptr);

    const std::string session = readAll(folder + "session.replay");
    EXPECT_NE(session.find(" touch 100 began "), std::string::npos) << "the keys held the move stick";
    EXPECT_NE(session.find(" touch 101 began "), std::string::npos) << "the mouse held the fire stick";
    EXPECT_NE(session.find("end 320"), std::string::npos);
    const std::string recorded = readAll(folder + "recorded.png");
    ASSERT_FALSE(recorded.empty());
    EXPECT_TRUE(recorded == readAll(folder + "replayed.png")) << "the replay's last frame differs";
    for (const fs::directory_entry& file : fs::directory_iterator(folder + "played/")) {
        EXPECT_TRUE(readAll(file.path()) == readAll(fs::path(folder + "replayed/") / file.path().filename()))
            << file.path().filename() << " differs after the replay";
    }
}

TEST(RecordedWindowInXvfb, RecordsAndReplaysAWindowSession)
{
    if (insideXvfb()) GTEST_SKIP() << "this is the copy inside Xvfb";
    if (testsupport::xvfbToolsMissing()) GTEST_SKIP() << "xvfb-run (or flock) is not installed";
    const testsupport::XvfbRun run =
        testsupport::runSelfInXvfb("RECORDED_WINDOW_INSIDE_XVFB", "RecordedWindowInside.*", "recorded-window-log");
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 1 test"), std::string::npos) << run.output;
}

} // namespace
