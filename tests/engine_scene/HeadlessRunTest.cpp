// A whole application run on the headless platform: fixed frame time, manual clock, seeded
// random numbers and a touch script, then the application object is destroyed.
#include "SceneTestSupport.h"

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/HeadlessPlatform.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"

using engine::Vec2;
using scenetest::SceneTest;

namespace {

// What the test application's layer saw during the run.
struct Seen {
    std::vector<std::string> touches;  // "frame id phase x y"
    // Goes up at the end of each update, so a touch noted before frame n's update carries the
    // number n.
    int updates = 0;
    double firstClockSeconds = 0;
    double lastClockSeconds = 0;
    long firstRandom = -1;
    bool launched = false;
    bool destroyed = false;
    bool sceneExitedBeforeDestruction = false;
    bool sceneExited = false;
};

// Writes what it sees through a pointer into the test's Seen, because the layer may be gone by the
// time the run returns and the test checks the results. The Seen object must therefore outlive the
// run.
class RecordingLayer : public engine::Layer {
public:
    static RecordingLayer* create(Seen* seen)
    {
        auto* layer = new RecordingLayer();
        // Set before the layer is used, since the touch, update and exit callbacks all go through
        // this pointer without a null check.
        layer->seen_ = seen;
        layer->init();
        // Hands the creation reference to the autorelease pool, so the caller has to add the layer
        // to a parent to keep it.
        layer->autorelease();
        return layer;
    }
    // Returning true claims the touch, and the later moved and ended events of the same id are
    // expected to follow.
    bool ccTouchBegan(engine::Touch* t, engine::Event*) override { note("began", t); return true; }
    void ccTouchMoved(engine::Touch* t, engine::Event*) override { note("moved", t); }
    void ccTouchEnded(engine::Touch* t, engine::Event*) override { note("ended", t); }
    void ccTouchCancelled(engine::Touch* t, engine::Event*) override { note("cancelled", t); }
    void update(float) override
    {
        // Samples once, before the counter rises. The random draw is compared with the first
        // number after reseeding, so any other draw made earlier in the run would break that test.
        if (seen_->updates == 0) {
            seen_->firstClockSeconds = engine::Clock::nowMicros() / 1e6;
            seen_->firstRandom = engine::lrand48();
        }
        seen_->lastClockSeconds = engine::Clock::nowMicros() / 1e6;
        ++seen_->updates;
        // Tested after the increment, so a value of 100 ends the run during the 100th update. Zero
        // leaves the run to its frame limit.
        if (endAtUpdate > 0 && seen_->updates == endAtUpdate) engine::Director::getInstance()->end();
    }
    void onExit() override
    {
        seen_->sceneExited = true;
        engine::Layer::onExit();
    }
    int endAtUpdate = 0;

private:
    void note(const char* phase, engine::Touch* t)
    {
        char line[96];
        // %g drops trailing zeros, so 95 prints as "95" and 709.5 as "709.5". The expected strings
        // in the test depend on this format.
        std::snprintf(line, sizeof line, "%d %d %s %g %g", seen_->updates, t->getID(), phase,
                      t->getLocation().x, t->getLocation().y);
        seen_->touches.push_back(line);
    }
    Seen* seen_ = nullptr;
};

class TestApp : public engine::Application {
public:
    TestApp(Seen* seen, int endAtUpdate) : seen_(seen), endAtUpdate_(endAtUpdate) {}
    // Copies the exit flag at the moment of destruction. If the scene left only afterwards,
    // sceneExited would still turn true but the copy would stay false, which is how the order of
    // the two events is told apart.
    ~TestApp() override
    {
        seen_->destroyed = true;
        seen_->sceneExitedBeforeDestruction = seen_->sceneExited;
    }
    bool applicationDidFinishLaunching() override
    {
        seen_->launched = true;
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize(800, 480);
        engine::Scene* scene = engine::Scene::create();
        RecordingLayer* layer = RecordingLayer::create(seen_);
        // Has to be set before the scene runs, because update() reads it from the first frame on.
        layer->endAtUpdate = endAtUpdate_;
        layer->setTouchEnabled(true);
        layer->scheduleUpdate();
        // The scene's reference keeps the layer alive once the pool drops the one from create().
        scene->addChild(layer);
        director->runWithScene(scene);
        return true;
    }

private:
    Seen* seen_;
    int endAtUpdate_;
};

class HeadlessRun : public SceneTest {};

} // namespace

TEST_F(HeadlessRun, SixHundredFramesWithAScriptedTouchFile)
{
    engine::LogCapture log;
    engine::HeadlessOptions options;
    options.frames = 600;
    options.seed = 42;
    options.touches = engine::TouchScript::load(std::string(TEST_FIXTURES_DIR) + "/engine_scene/two_sticks.touches");
    EXPECT_TRUE(log.contains("two_sticks.touches:13: bad touch line skipped"));
    ASSERT_EQ(options.touches.size(), 9u);
    int hookCalls = 0;
    // Compares first and counts afterwards, so frames must be numbered 0, 1, 2 and so on without
    // gaps. The final count then equals the number of frames.
    options.onFrame = [&hookCalls](int frame) { EXPECT_EQ(frame, hookCalls++); };
    const int64_t start = options.clockStartMicros;

    Seen seen;
    engine::HeadlessPlatform platform(options);
    // The application is created with new and not deleted here; the destroyed flag checked below
    // shows that it is gone after run(). With 0 it never ends itself, so the 600 frame limit
    // decides.
    EXPECT_EQ(platform.run(new TestApp(&seen, 0)), 600);

    EXPECT_TRUE(seen.launched);
    EXPECT_EQ(seen.updates, 600);
    EXPECT_EQ(hookCalls, 600);
    // Events of frame n arrive before the frame's update: n updates have run by then.
    EXPECT_EQ(seen.touches, (std::vector<std::string>{
        "10 1 began 95 95", "20 1 moved 120 100", "30 1 moved 140 80",
        "40 2 began 709.5 90", "45 2 moved 720 100", "50 2 ended 720 100",
        "300 2 began 700 85", "301 2 cancelled 700 85", "590 1 ended 140 80",
    }));
    // The clock moves only with the frames: first update at the start time.
    EXPECT_NEAR(seen.firstClockSeconds, start / 1e6, 1e-6);
    // 600 updates have 599 steps between them, so at 60 frames a second the last one comes 599 /
    // 60, about 9.983, seconds after the first.
    EXPECT_NEAR(seen.lastClockSeconds - seen.firstClockSeconds, 599.0 / 60.0, 1e-3);
    // Seeding again with the run's seed replays the sequence, and its first number must be the one
    // the layer drew.
    engine::srand48(42);
    EXPECT_EQ(seen.firstRandom, engine::lrand48());
    // The scene left first, then the application object went.
    EXPECT_TRUE(seen.destroyed);
    EXPECT_TRUE(seen.sceneExitedBeforeDestruction);
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    EXPECT_FALSE(engine::Clock::isManual());
}

TEST_F(HeadlessRun, EndStopsTheRunEarlyAndStillDestroysTheApplication)
{
    Seen seen;
    scenetest::RecordingRenderer renderer;
    engine::HeadlessOptions options;
    options.frames = 600;
    options.renderer = &renderer;  // frames are drawn through it while the run lasts
    // Twice the design size in both directions, so mixing up frame size and design size would show
    // in the checks below.
    options.frameSize = engine::Size(1600, 960);
    engine::Size frameSizeSeen;
    // Copies the size while the run lasts, so the check does not depend on what the renderer holds
    // after it has been detached.
    options.onFrame = [&](int) { frameSizeSeen = renderer.frameSize; };
    engine::HeadlessPlatform platform(options);
    // The frame in which end() is called is still finished and counted: the return value, the
    // updates and the ended frames all come to 100, not 99.
    EXPECT_EQ(platform.run(new TestApp(&seen, 100)), 100);
    EXPECT_EQ(seen.updates, 100);
    EXPECT_TRUE(seen.destroyed);
    EXPECT_EQ(renderer.framesEnded, 100);
    EXPECT_EQ(frameSizeSeen, engine::Size(1600, 960));
    EXPECT_EQ(renderer.designSize, engine::Size(800, 480));
    EXPECT_EQ(director()->getRenderer(), nullptr);  // detached again
}

TEST_F(HeadlessRun, ScriptLinesAreParsedAndBadOnesSkipped)
{
    engine::LogCapture log;
    auto events = engine::TouchScript::parse(
        "# comment\n"
        "\n"
        "  3 1 began 10.5 20   # trailing comment\n"
        "3 2 moved 1 2 3\n"          // extra field
        "x 1 began 1 2\n"            // not a number
        "4 1 released 1 2\n"         // unknown phase
        "-1 1 began 1 2\n"           // negative frame
        "5 1 ended 11 21\r\n",
        "inline");
    // Only the lines for frames 3 and 5 survive. Leading blanks, a trailing comment and a carriage
    // return before the newline do not spoil a line.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].frame, 3);
    EXPECT_EQ(events[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(events[0].point, Vec2(10.5f, 20));
    EXPECT_EQ(events[1].phase, engine::TouchPhase::Ended);
    // One message for each of the four malformed lines; the comment line and the blank line are
    // passed over silently.
    EXPECT_EQ(log.count("bad touch line skipped"), 4);
    // Line numbers start at 1 and count comments and blank lines too, which makes the line with
    // the extra field number 4.
    EXPECT_TRUE(log.contains("inline:4:"));

    // A missing file yields an empty script and a log message.
    EXPECT_TRUE(engine::TouchScript::load("/nonexistent/script.touches").empty());
    EXPECT_TRUE(log.contains("touch script not found: /nonexistent/script.touches"));
}

// Without a renderer nothing samples a file's decoded pixels, so a run keeps only their size
// (the file gives them back on demand); with one, they stay until it uploads them.
TEST_F(HeadlessRun, WithoutARendererFileTexturesKeepNoPixelsUntilAskedFor)
{
    const std::string path = std::string(TEST_FIXTURES_DIR) + "/engine_render/atlas.png";
    for (bool withRenderer : {false, true}) {
        Seen seen;
        scenetest::RecordingRenderer renderer;
        engine::HeadlessOptions options;
        options.frames = 1;
        if (withRenderer) options.renderer = &renderer;
        // Start values that would fail the checks without a renderer, so a hook that never ran
        // cannot pass unnoticed there.
        bool keptPixels = true, gaveThemBack = false;
        options.onFrame = [&](int) {
            engine::Image image;
            // A failed ASSERT inside the lambda leaves only the lambda. The run goes on, but the
            // failure is still recorded for the test.
            ASSERT_TRUE(image.initWithImageFile(path));
            // Read before the image is moved into the texture, after which its pixel buffer can no
            // longer be relied on.
            const std::size_t bytes = image.pixels.size();
            engine::Texture2D* texture = engine::Texture2D::newWithImage(std::move(image), path);
            ASSERT_NE(texture, nullptr);
            // Must be read before pixelsForUpload(), which may bring the dropped pixels back from
            // the file.
            keptPixels = !texture->pixels().empty();
            const std::vector<uint8_t>* again = texture->pixelsForUpload();
            gaveThemBack = again && again->size() == bytes;
            // Gives up the reference held since newWithImage(), which unlike the create()
            // functions leaves the release to the caller.
            texture->release();
        };
        engine::HeadlessPlatform(options).run(new TestApp(&seen, 0));
        EXPECT_EQ(keptPixels, withRenderer);
        EXPECT_TRUE(gaveThemBack);
        EXPECT_FALSE(engine::Texture2D::dropsFilePixels());  // only while the run lasts
    }
}
