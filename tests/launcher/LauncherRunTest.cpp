// Whole launcher runs with a test application: headless frames, screenshots of the right
// frames, scripted touches, the end of the loop, launch failure, what the run sets up, and
// mouse and finger input in design points. A window run under Xvfb when it is installed.
#include "SelfInXvfb.h"
#include "TempFolder.h"
#include "TestApplication.h"

#include "launcher/Launcher.h"
#include "launcher/PointerTouches.h"
#include "launcher/ResourcePaths.h"

#include "engine/AudioEngine.h"
#include "engine/Color.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/LaunchSettings.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "engine/TouchDelegate.h"
#include "engine/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using launchertest::TestApplication;
using launchertest::TestRecord;

// Runs the launcher inside the test process with a recording test application and checks what it
// leaves behind: the record, the exit code, the PNG files and the engine's global settings. The
// fixture gives a test its folder and headless options; the test adjusts the options, hands a
// TestApplication to runLauncher and then reads the record, which outlives the application. Two
// tests stop short of a run and call prepareRun or resourceSearchPaths directly. The pointer test
// feeds mouse and finger events through the director's dispatcher to a recorder, and the last test
// starts the built program as a separate process.
class LauncherRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::setLogToConsole(false);
        folder = testsupport::makeTempFolder("launcher");
        options.headless = true;
        options.saveDir = (folder / "saves").string();
    }
    void TearDown() override
    {
        // FileUtils and the console switch are shared by the whole process, so they are reset here
        // for the tests that follow.
        engine::FileUtils::getInstance()->reset();
        engine::setLogToConsole(true);
    }

    std::string file(const char* name) const { return (folder / name).string(); }

    // RGBA of a design point (y up) in an 800 x 480 picture.
    static engine::Color4B pixelAt(const engine::Image& image, int x, int designY)
    {
        // Image rows run downwards while design y runs up: in a picture 480 high, design y 400 is
        // row 479 - 400 = 79. Nothing checks the range, so the point must lie inside the picture.
        const int y = image.height - 1 - designY;
        const uint8_t* p = &image.pixels[static_cast<size_t>((y * image.width + x) * 4)];
        return engine::Color4B(p[0], p[1], p[2], p[3]);
    }
    static bool near(const engine::Color4B& c, int r, int g, int b)
    {
        // A channel may be off by up to 7, which leaves room for rounding; alpha is not compared.
        return std::abs(c.r - r) < 8 && std::abs(c.g - g) < 8 && std::abs(c.b - b) < 8;
    }

    fs::path folder;
    launcher::LauncherOptions options;
    TestRecord record;
};

TEST_F(LauncherRun, HeadlessRunsTheFramesTakesTheScreenshotsAndDestroysTheApplication)
{
    options.frames = 120;
    // The second picture is due on the very last frame, so a run that ended before taking it would
    // leave no file to load below.
    options.screenshots = {{60, file("frame60.png")}, {120, file("frame120.png")}};
    // The launcher takes over the application, so the test does not delete it; record.destroyed
    // shows that the launcher did.
    const int code = launcher::runLauncher(options, new TestApplication(record));

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(record.launched);
    EXPECT_TRUE(record.destroyed);
    // Passes for 119, 120 or 121 updates.
    EXPECT_NEAR(record.updates, 120, 1);

    engine::Image at60, at120;
    ASSERT_TRUE(at60.initWithImageFile(file("frame60.png")));
    ASSERT_TRUE(at120.initWithImageFile(file("frame120.png")));
    EXPECT_GT(fs::file_size(file("frame60.png")), 0u);
    // The pixel reads below index straight into the picture, so a wrong size has to end the test
    // here.
    ASSERT_EQ(at60.width, 800);
    ASSERT_EQ(at60.height, 480);
    EXPECT_TRUE(near(pixelAt(at60, 700, 400), 0, 0, 255)) << "background";
    EXPECT_TRUE(near(pixelAt(at60, 200, 150), 255, 0, 0)) << "box";
    EXPECT_TRUE(near(pixelAt(at60, 130, 310), 0, 255, 0)) << "the square after 60 frames";
    // The same point is green at frame 60 and no longer at frame 120, when green is found 120
    // points further right. Two pictures of one frame could not pass both checks.
    EXPECT_FALSE(near(pixelAt(at120, 130, 310), 0, 255, 0)) << "the square moved on by frame 120";
    EXPECT_TRUE(near(pixelAt(at120, 250, 310), 0, 255, 0));
}

TEST_F(LauncherRun, ScreenshotsFollowTheWindowSizeStretchingTheDesign)
{
    options.frames = 2;
    options.width = 400;
    options.height = 240;
    options.screenshots = {{2, file("small.png")}};
    ASSERT_EQ(launcher::runLauncher(options, new TestApplication(record)), 0);
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(file("small.png")));
    EXPECT_EQ(shot.width, 400);
    EXPECT_EQ(shot.height, 240);
    // The point 200,150 of the full-size picture is 100,75 here. pixelAt takes the height from the
    // image, so it reads row 239 - 75 = 164.
    EXPECT_TRUE(near(pixelAt(shot, 100, 75), 255, 0, 0)) << "the box at half scale";
}

TEST_F(LauncherRun, ScriptedTouchesArriveAtTheirFramesInDesignPoints)
{
    // A line holds the frame, touch id, phase, x and y. The stream is a temporary that closes at
    // the end of the statement, so the script is complete before the run reads it.
    std::ofstream(file("taps.txt")) << "# a tap in the middle\n5 1 began 400 240\n6 1 moved 410 250\n8 1 ended 410 250\n";
    options.frames = 10;
    options.touchScript = file("taps.txt");
    ASSERT_EQ(launcher::runLauncher(options, new TestApplication(record)), 0);
    const std::vector<std::string> expected = {"began 1 400,240", "moved 1 410,250", "ended 1 410,250"};
    EXPECT_EQ(record.touches, expected);
}

TEST_F(LauncherRun, DirectorEndStopsTheRunWithExitZero)
{
    // Far more frames than the 30 updates expected below, so the run can only have stopped there
    // because the director was ended.
    options.frames = 600;
    auto* app = new TestApplication(record);
    // Set before the run; the pointer must not be used afterwards, since runLauncher destroys the
    // application.
    app->endAfterUpdates = 30;
    EXPECT_EQ(launcher::runLauncher(options, app), 0);
    EXPECT_EQ(record.updates, 30);
    EXPECT_TRUE(record.destroyed);
}

TEST_F(LauncherRun, AnApplicationThatRefusesToLaunchExitsOneAndIsDestroyed)
{
    options.frames = 10;
    auto* app = new TestApplication(record);
    app->refuseLaunch = true;
    EXPECT_EQ(launcher::runLauncher(options, app), 1);
    EXPECT_TRUE(record.destroyed);
    EXPECT_EQ(record.updates, 0);
}

TEST_F(LauncherRun, ARunSetsUpAssetsSavesSoundAndTheDevelopmentStart)
{
    options.mute = true;
    // Differs from the fixture's value, so the check on settings.headless shows that the options
    // were copied. Only the preparation is called, and no frames run.
    options.headless = false;
    options.levelGiven = true;
    options.bigLevel = 2;
    options.smallLevel = 5;
    options.seedGiven = true;
    options.seed = 99;
    launcher::prepareRun(options);

    engine::FileUtils* files = engine::FileUtils::getInstance();
    const auto& paths = files->getSearchPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_EQ(paths.back(), std::string(SOURCE_RESOURCES_DIR) + "/") << "the committed assets come last";
    // A single path is accepted too; when there are more, the build folder has to be the first.
    if (paths.size() > 1) {
        EXPECT_EQ(paths.front(), std::string(BUILD_RESOURCES_DIR) + "/");
    }
    EXPECT_TRUE(files->isFileExist("plist/levelInfo.plist"));
    EXPECT_EQ(files->getWritablePath(), (folder / "saves").string() + "/");
    EXPECT_TRUE(fs::is_directory(folder / "saves"));

    EXPECT_TRUE(engine::AudioEngine::getInstance()->isSilent());
    const engine::LaunchSettings& settings = engine::launchSettings();
    EXPECT_TRUE(settings.muted);
    EXPECT_FALSE(settings.headless);
    EXPECT_EQ(settings.startArgument, "level=2:5") << "the game reads its development start from it";
    EXPECT_TRUE(settings.seedGiven);
    EXPECT_EQ(settings.seed, 99);
    // The audio engine is shared by the whole process and is silent now, so it is ended and its
    // output choice set back for later tests.
    engine::AudioEngine::end();
    engine::AudioEngine::setOutput(engine::AudioOutput::Automatic);
}

TEST_F(LauncherRun, AMovedBuildFindsItsAssetsBesideTheProgram)
{
    // checkout/build/bin/ashgrove-siege with checkout/build/Resources and checkout/Resources.
    fs::create_directories(folder / "checkout/build/bin");
    fs::create_directories(folder / "checkout/build/Resources");
    fs::create_directories(folder / "checkout/Resources");
    const std::string program = (folder / "checkout/build/bin").string() + "/";
    // Never created, so both recorded folders below are missing and the search falls back to the
    // folders around the program: Resources next to bin, then Resources one level further up.
    const std::string gone = (folder / "gone").string();
    const std::vector<std::string> expected = {(folder / "checkout/build/Resources").string(),
                                               (folder / "checkout/Resources").string()};
    EXPECT_EQ(launcher::resourceSearchPaths(program, gone + "/build", gone + "/src"), expected);
    // Recorded folders win while they exist.
    const std::vector<std::string> recorded = {(folder / "checkout/Resources").string()};
    // One recorded folder that exists is enough: the missing one is dropped, and build/Resources
    // is not added although it exists near the program.
    EXPECT_EQ(launcher::resourceSearchPaths(program, gone, (folder / "checkout/Resources").string()), recorded);
}

// Records what a handler receives.
class Recorder : public engine::TargetedTouchDelegate {
public:
    // The comma notes the touch first and then returns true, which claims the touch so that its
    // moves and its end come here as well.
    bool ccTouchBegan(engine::Touch* t, engine::Event*) override { return note("began", t), true; }
    void ccTouchMoved(engine::Touch* t, engine::Event*) override { note("moved", t); }
    void ccTouchEnded(engine::Touch* t, engine::Event*) override { note("ended", t); }
    void ccTouchCancelled(engine::Touch* t, engine::Event*) override { note("cancelled", t); }
    void note(const char* phase, engine::Touch* t)
    {
        char line[96];
        // Coordinates are rounded to whole points so that the lines can be compared as text.
        std::snprintf(line, sizeof line, "%s %d %.0f,%.0f", phase, t->getID(), t->getLocation().x, t->getLocation().y);
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

TEST(PointerTouches, MouseAndFingersBecomeTouchesInDesignPoints)
{
    engine::Director::purge();
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(800, 480);
    director->setFrameSize(1600, 600);  // stretched: x by 2, y by 1.25
    Recorder recorder;
    director->getTouchDispatcher()->addTargetedDelegate(&recorder, 0, false);

    launcher::PointerTouches pointers(*director);
    pointers.mouseMove(engine::Vec2(10, 10));  // no button: nothing
    // 800,300 in the window is x 800 / 2 = 400 and y 300 / 1.25 = 240 from the top, which is 480 -
    // 240 = 240 from the bottom.
    pointers.mouseDown(engine::Vec2(800, 300));
    pointers.mouseMove(engine::Vec2(1600, 0));
    pointers.mouseUp(engine::Vec2(0, 600));
    // Finger positions are fractions of the window measured from the top left: 0.25,0.75 gives x
    // 200 and y 480 - 360 = 120. The mouse has touch id 0, so finger 777 becomes 1 and 555 becomes
    // 2.
    pointers.fingerDown(777, 0.25f, 0.75f);
    pointers.fingerDown(555, 0.5f, 0.5f);
    pointers.fingerMove(777, 0.5f, 0.25f);
    pointers.fingerUp(777, 0.5f, 0.25f);
    pointers.fingerDown(999, 1.0f, 1.0f);  // takes the freed first finger id
    // Two fingers are still down, touches 1 and 2, and each is cancelled at its last point. The
    // mouse was released, so nothing comes for it.
    pointers.cancelAll();

    const std::vector<std::string> expected = {
        "began 0 400,240", "moved 0 800,480", "ended 0 0,0",
        "began 1 200,120", "began 2 400,240", "moved 1 400,360", "ended 1 400,360",
        "began 1 800,0",   "cancelled 1 800,0", "cancelled 2 400,240",
    };
    EXPECT_EQ(recorder.lines, expected);
    // The recorder lives on this stack, so the dispatcher has to let go of it before the test
    // returns.
    director->getTouchDispatcher()->removeDelegate(&recorder);
    engine::Director::purge();
}

// The real program in a real X window (Xvfb), when both are there.
TEST(LauncherWindow, RunsInAnXvfbWindowAndTakesAScreenshot)
{
    const std::string program = std::string(BUILD_RESOURCES_DIR) + "/../bin/ashgrove-siege";
    if (testsupport::xvfbToolsMissing()) GTEST_SKIP() << "xvfb-run (or flock) is not installed";
    if (!fs::exists(program)) GTEST_SKIP() << "the launcher is not built";
    const fs::path folder = testsupport::makeTempFolder("launcher-xvfb");
    const std::string shot = (folder / "window.png").string();
    const int status = testsupport::runInXvfb("", program + " --mute --frames 90 --screenshot 60:" + shot + " --save-dir " +
                                                      (folder / "saves").string(),
                                              (folder / "log.txt").string());
    EXPECT_EQ(status, 0) << std::ifstream((folder / "log.txt").string()).rdbuf();
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(shot));
    EXPECT_EQ(image.width, 800);
    EXPECT_EQ(image.height, 480);
    // Something was drawn: the picture is not one flat colour.
    bool varied = false;
    // Only the red byte of each pixel is compared with that of the first one, and the loop stops
    // at the first difference.
    for (size_t i = 4; i < image.pixels.size() && !varied; i += 4) varied = image.pixels[i] != image.pixels[0];
    EXPECT_TRUE(varied);
}

} // namespace
