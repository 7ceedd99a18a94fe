// The window mode in a real X window: this test program starts itself again under Xvfb
// (when xvfb-run is installed) and there runs the launcher's window loop in-process with an
// application that pushes real SDL events and resizes its window, checking that clicks come
// out as touches in design points before and after the resize.
#include "TempFolder.h"
#include "launcher/Launcher.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct WindowRecord {
    std::vector<std::string> touches;
    engine::Size frameAfterResize;
    int updates = 0;
    bool destroyed = false;
};

SDL_Window* theWindow()
{
    for (Uint32 id = 1; id < 16; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    }
    return nullptr;
}

void pushMouse(Uint32 type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    event.button.windowID = SDL_GetWindowID(theWindow());
    SDL_PushEvent(&event);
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

class ClickApplication : public engine::Application {
public:
    explicit ClickApplication(WindowRecord& record) : record_(record) {}
    ~ClickApplication() override { record_.destroyed = true; }
    bool applicationDidFinishLaunching() override
    {
        engine::Director::getInstance()->setDesignResolutionSize(800, 480);
        auto* layer = new ClickLayer(record_);
        layer->init();
        layer->autorelease();
        auto* scene = engine::Scene::create();
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }

private:
    WindowRecord& record_;
};

bool insideXvfb()
{
    const char* flag = std::getenv("LAUNCHER_TEST_INSIDE_XVFB");
    return flag && std::string(flag) == "1";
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

TEST(WindowRunInXvfb, RunsTheWindowLoopInARealXServer)
{
    if (insideXvfb()) GTEST_SKIP() << "this is the copy inside Xvfb";
    if (std::system("command -v xvfb-run >/dev/null 2>&1 && command -v flock >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run (or flock) is not installed";
    }
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    ASSERT_FALSE(error);
    const std::string log = testsupport::makeTempFolder("launcher-window-log") + "log.txt";
    // One X server at a time: parallel "xvfb-run -a" may pick the same display number.
    const std::string command = "LAUNCHER_TEST_INSIDE_XVFB=1 flock /tmp/ashgrove-siege-xvfb.lock timeout 120 "
                                "xvfb-run -a -s '-screen 0 1024x768x24' '" +
                                self.string() + "' --gtest_filter=WindowRunInside.* >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream text(log);
    const std::string output((std::istreambuf_iterator<char>(text)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
}

} // namespace
