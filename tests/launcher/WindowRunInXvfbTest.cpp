// The window mode in a real X window: this test program starts itself again under Xvfb
// (when xvfb-run is installed) and there runs the launcher's window loop in-process with an
// application that pushes real SDL events and resizes its window or switches full screen
// (F11) on and off, checking that clicks come out as touches in design points after each
// change. Xvfb has no window manager, so size changes arrive late or not as events.
#include "RealWindow.h"
#include "SelfInXvfb.h"
#include "TempFolder.h"
#include "launcher/Launcher.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using launchertest::pushKey;
using launchertest::theWindow;

struct WindowRecord {
    std::vector<std::string> touches;
    engine::Size frameAfterResize;
    int updates = 0;
    bool destroyed = false;
};

void pushMouse(Uint32 type, int x, int y)
{
    launchertest::pushMouseButton(type, x, y);
}

class ClickLayer : public engine::LayerColor {
public:
    explicit ClickLayer(WindowRecord& record) : record_(record) {}
    bool init() override
    {
        if (!initWithColor(engine::Color4B(20, 30, 40, 255))) return false;
        setTouchEnabled(true);
        scheduleUpdate();
        return true;
    }
    void update(float) override
    {
        ++record_.updates;
        switch (record_.updates) {
        case 3: pushMouse(SDL_MOUSEBUTTONDOWN, 400, 240); break;  // the middle of 800 x 480
        case 4: pushMouse(SDL_MOUSEBUTTONUP, 200, 120); break;
        case 6: SDL_SetWindowSize(theWindow(), 400, 480); break;  // half as wide
        case 20:
            record_.frameAfterResize = engine::Director::getInstance()->getFrameSize();
            pushMouse(SDL_MOUSEBUTTONDOWN, 200, 240);  // the middle again
            break;
        case 21: pushMouse(SDL_MOUSEBUTTONUP, 400, 480); break;
        default: break;
        }
    }
    bool ccTouchBegan(engine::Touch* t, engine::Event*) override { return note("began", t), true; }
    void ccTouchEnded(engine::Touch* t, engine::Event*) override { note("ended", t); }

private:
    void note(const char* phase, engine::Touch* t)
    {
        char line[96];
        std::snprintf(line, sizeof line, "%s %d %.0f,%.0f", phase, t->getID(), t->getLocation().x, t->getLocation().y);
        record_.touches.push_back(line);
    }
    WindowRecord& record_;
};

// What one full-screen switch left behind, and where two clicks landed afterwards.
struct SwitchRecord {
    int serverWidth = 0, serverHeight = 0;  // the window's size as the X server has it
    int pixelWidth = 0, pixelHeight = 0;    // the renderer's output as SDL has it
    engine::Size frame;                   // what the director thinks it is
    std::vector<std::string> touches;
};

// F11 at frame 3 and again at frame 30; after each switch has settled (frames 25 and 55)
// it clicks the middle and the bottom-right corner of the window as SDL reports it then.
class FullscreenLayer : public ClickLayer {
public:
    FullscreenLayer(WindowRecord& record, std::vector<SwitchRecord>& switches) : ClickLayer(record), switches_(switches)
    {
    }
    void update(float) override
    {
        const int frame = ++updates_;
        if (frame == 3 || frame == 30) {
            pushKey(SDL_KEYDOWN, SDLK_F11);
            pushKey(SDL_KEYUP, SDLK_F11);
        }
        if (frame == 25 || frame == 55) {
            SwitchRecord seen;
            SDL_GetRendererOutputSize(SDL_GetRenderer(theWindow()), &seen.pixelWidth, &seen.pixelHeight);
            launchertest::xServerWindowSize(theWindow(), seen.serverWidth, seen.serverHeight);
            seen.frame = engine::Director::getInstance()->getFrameSize();
            switches_.push_back(seen);
            int w = 0, h = 0;
            SDL_GetWindowSize(theWindow(), &w, &h);
            pushMouse(SDL_MOUSEBUTTONDOWN, w / 2, h / 2);
            pushMouse(SDL_MOUSEBUTTONUP, w, h);
        }
    }
    bool ccTouchBegan(engine::Touch* t, engine::Event*) override { return note("began", t), true; }
    void ccTouchEnded(engine::Touch* t, engine::Event*) override { note("ended", t); }

private:
    void note(const char* phase, engine::Touch* t)
    {
        char line[96];
        std::snprintf(line, sizeof line, "%s %.0f,%.0f", phase, t->getLocation().x, t->getLocation().y);
        if (!switches_.empty()) switches_.back().touches.push_back(line);
    }
    std::vector<SwitchRecord>& switches_;
    int updates_ = 0;
};

class ClickApplication : public engine::Application {
public:
    explicit ClickApplication(WindowRecord& record, std::vector<SwitchRecord>* switches = nullptr)
        : record_(record), switches_(switches)
    {
    }
    ~ClickApplication() override { record_.destroyed = true; }
    bool applicationDidFinishLaunching() override
    {
        engine::Director::getInstance()->setDesignResolutionSize(800, 480);
        auto* layer = switches_ ? new FullscreenLayer(record_, *switches_) : new ClickLayer(record_);
        layer->init();
        layer->autorelease();
        auto* scene = engine::Scene::create();
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }

private:
    WindowRecord& record_;
    std::vector<SwitchRecord>* switches_;
};

// Runs `step(frame)` on every frame of a plain scene.
class StepLayer : public engine::Layer {
public:
    explicit StepLayer(std::function<void(int)> step) : step_(std::move(step)) {}
    void update(float) override { step_(++frame_); }

private:
    std::function<void(int)> step_;
    int frame_ = 0;
};

class StepApplication : public engine::Application {
public:
    explicit StepApplication(std::function<void(int)> step) : step_(std::move(step)) {}
    bool applicationDidFinishLaunching() override
    {
        engine::Director::getInstance()->setDesignResolutionSize(800, 480);
        auto* layer = new StepLayer(step_);
        layer->init();
        layer->autorelease();
        layer->scheduleUpdate();
        auto* scene = engine::Scene::create();
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }

private:
    std::function<void(int)> step_;
};

bool insideXvfb()
{
    return testsupport::isInsideXvfb("LAUNCHER_TEST_INSIDE_XVFB");
}

// Runs only in the copy of this program started under Xvfb.
TEST(WindowRunInside, ClicksBecomeTouchesBeforeAndAfterAResize)
{
    if (!insideXvfb()) GTEST_SKIP() << "runs inside Xvfb only (started by WindowRunInXvfb)";
    engine::setLogToConsole(false);
    WindowRecord record;
    launcher::LauncherOptions options;
    options.mute = true;
    options.frames = 40;
    options.saveDir = testsupport::makeTempFolder("launcher-window");
    EXPECT_EQ(launcher::runLauncher(options, new ClickApplication(record)), 0);
    EXPECT_TRUE(record.destroyed);
    EXPECT_EQ(record.updates, 40);
    EXPECT_EQ(record.frameAfterResize.width, 400);
    EXPECT_EQ(record.frameAfterResize.height, 480);
    const std::vector<std::string> expected = {"began 0 400,240", "ended 0 200,360", "began 0 400,240",
                                               "ended 0 800,0"};
    EXPECT_EQ(record.touches, expected);
}

// Into full screen and back without a window manager: the view follows the real output
// each time, so the picture is not a magnified crop and clicks land where they are made.
TEST(WindowRunInside, FullScreenOnAndOffKeepsTheViewOnTheRealOutput)
{
    if (!insideXvfb()) GTEST_SKIP() << "runs inside Xvfb only (started by WindowRunInXvfb)";
    engine::setLogToConsole(false);
    WindowRecord record;
    std::vector<SwitchRecord> switches;
    launcher::LauncherOptions options;
    options.mute = true;
    options.frames = 60;
    options.saveDir = testsupport::makeTempFolder("launcher-fullscreen");
    EXPECT_EQ(launcher::runLauncher(options, new ClickApplication(record, &switches)), 0);
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_EQ(switches[0].serverWidth, 1024) << "full screen covers the 1024 x 768 screen";
    EXPECT_EQ(switches[0].serverHeight, 768);
    EXPECT_EQ(switches[1].serverWidth, 800) << "back to the window it was";
    EXPECT_EQ(switches[1].serverHeight, 480);
    for (const SwitchRecord& seen : switches) {
        EXPECT_EQ(seen.pixelWidth, seen.serverWidth) << "the picture is drawn for the window's real size";
        EXPECT_EQ(seen.pixelHeight, seen.serverHeight);
        EXPECT_EQ(seen.frame.width, seen.serverWidth);
        EXPECT_EQ(seen.frame.height, seen.serverHeight);
        const std::vector<std::string> expected = {"began 400,240", "ended 800,0"};
        EXPECT_EQ(seen.touches, expected) << "after the switch to " << seen.serverWidth << "x" << seen.serverHeight;
    }
}

// The next run opens the window as this one left it: its size, and full screen.
TEST(WindowRunInside, TheNextRunStartsAsTheLastOneEnded)
{
    if (!insideXvfb()) GTEST_SKIP() << "runs inside Xvfb only (started by WindowRunInXvfb)";
    engine::setLogToConsole(false);
    launcher::LauncherOptions options;
    options.mute = true;
    options.saveDir = testsupport::makeTempFolder("launcher-window-state");
    auto serverSize = []() {
        int w = 0, h = 0;
        launchertest::xServerWindowSize(theWindow(), w, h);
        return std::to_string(w) + "x" + std::to_string(h);
    };
    // First run: a smaller window, then full screen.
    options.frames = 30;
    ASSERT_EQ(launcher::runLauncher(options, new StepApplication([](int frame) {
                  if (frame == 3) SDL_SetWindowSize(theWindow(), 640, 400);
                  if (frame == 12) pushKey(SDL_KEYDOWN, SDLK_F11), pushKey(SDL_KEYUP, SDLK_F11);
              })),
              0);
    // Second run: full screen at once; F11 leads back to the 640 x 400 window.
    std::vector<std::string> sizes;
    options.frames = 40;
    ASSERT_EQ(launcher::runLauncher(options, new StepApplication([&](int frame) {
                  if (frame == 10) sizes.push_back(serverSize());
                  if (frame == 11) pushKey(SDL_KEYDOWN, SDLK_F11), pushKey(SDL_KEYUP, SDLK_F11);
                  if (frame == 30) sizes.push_back(serverSize());
              })),
              0);
    EXPECT_EQ(sizes, (std::vector<std::string>{"1024x768", "640x400"}));
    // The command line wins over what was kept.
    sizes.clear();
    options.frames = 12;
    options.width = 500;
    options.height = 300;
    options.sizeGiven = true;
    ASSERT_EQ(launcher::runLauncher(options, new StepApplication([&](int frame) {
                  if (frame == 10) sizes.push_back(serverSize());
              })),
              0);
    EXPECT_EQ(sizes, (std::vector<std::string>{"500x300"}));
}

// Closing the window asks through the installed handler (the game's exit confirmation): the
// run goes on when the player stays and ends when the handler ends it.
int closeRequests = 0;

TEST(WindowRunInside, ClosingTheWindowAsksBeforeTheRunEnds)
{
    if (!insideXvfb()) GTEST_SKIP() << "runs inside Xvfb only (started by WindowRunInXvfb)";
    engine::setLogToConsole(false);
    launcher::LauncherOptions options;
    options.mute = true;
    options.frames = 200;
    options.saveDir = testsupport::makeTempFolder("launcher-close");
    auto pushQuit = []() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    };
    int lastFrame = 0;
    closeRequests = 0;
    launcher::setCloseRequestHandler([]() {
        // The first time the player stays; the second time they leave.
        if (++closeRequests == 2) engine::Director::getInstance()->end();
    });
    EXPECT_EQ(launcher::runLauncher(options, new StepApplication([&](int frame) {
                  lastFrame = frame;
                  if (frame == 5 || frame == 20) pushQuit();
              })),
              0);
    launcher::setCloseRequestHandler(nullptr);
    EXPECT_EQ(closeRequests, 2);
    EXPECT_EQ(lastFrame, 20) << "the run went on after the first close and ended at the second";
}

TEST(WindowRunInXvfb, RunsTheWindowLoopInARealXServer)
{
    if (insideXvfb()) GTEST_SKIP() << "this is the copy inside Xvfb";
    if (testsupport::xvfbToolsMissing()) GTEST_SKIP() << "xvfb-run (or flock) is not installed";
    const testsupport::XvfbRun run =
        testsupport::runSelfInXvfb("LAUNCHER_TEST_INSIDE_XVFB", "WindowRunInside.*", "launcher-window-log");
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[  FAILED  ]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[  SKIPPED ]"), std::string::npos) << run.output;
}

} // namespace
