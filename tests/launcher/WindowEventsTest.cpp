// The window run's event handling fed with SDL events directly: mouse and fingers as
// touches on a high-density window, the input mapper's first say, F11, minimise/restore.
#include "launcher/WindowEvents.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/InputMapper.h"
#include "engine/Touch.h"
#include "engine/TouchDelegate.h"
#include "engine/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Counts the two lifecycle calls so that a test can tell one notification from a repeated one.
struct Lifecycle : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override { ++foregrounds; }
    int backgrounds = 0;
    int foregrounds = 0;
};

// Returns true from ccTouchBegan to claim the touch, so the later phases of that touch come here
// as well. Each phase becomes one text line, which lets a test compare order, ids and positions in
// a single check.
struct Recorder : engine::TargetedTouchDelegate {
    bool ccTouchBegan(engine::Touch* t, engine::Event*) override { return note("began", t), true; }
    void ccTouchMoved(engine::Touch* t, engine::Event*) override { note("moved", t); }
    void ccTouchEnded(engine::Touch* t, engine::Event*) override { note("ended", t); }
    void ccTouchCancelled(engine::Touch* t, engine::Event*) override { note("cancelled", t); }
    void note(const char* phase, engine::Touch* t)
    {
        char line[96];
        // The position is rounded to whole design points: touch 0 beginning at (400, 240) gives
        // "began 0 400,240".
        std::snprintf(line, sizeof line, "%s %d %.0f,%.0f", phase, t->getID(), t->getLocation().x, t->getLocation().y);
        lines.push_back(line);
    }
    std::vector<std::string> lines;
};

// An input mapper that writes down what it is offered. It uses up each key, while takeMouse
// decides whether a mouse button is used up or left to become a touch.
struct Mapper : engine::InputMapper {
    bool onKey(int keycode, bool pressed, bool) override
    {
        // A press of SDLK_ESCAPE, whose value is 27, is kept as "+27" and its release as "-27".
        keys.push_back((pressed ? "+" : "-") + std::to_string(keycode));
        return true;
    }
    bool onMouseButton(const engine::Vec2& p, int button, bool pressed) override
    {
        char line[64];
        std::snprintf(line, sizeof line, "%d %s %.0f,%.0f", button, pressed ? "down" : "up", p.x, p.y);
        buttons.push_back(line);
        return takeMouse;
    }
    std::vector<std::string> keys;
    std::vector<std::string> buttons;
    bool takeMouse = true;
};

// x and y are window points counted from the top-left corner, as SDL reports them. A which of
// SDL_TOUCH_MOUSEID marks a mouse event that SDL made out of a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as points, so x = 0.25 on
// a window 800 wide means 200.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The modifier state stays zero; a test that needs Alt sets it on the returned event.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event window(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::purge();
        director = engine::Director::getInstance();
        director->setDesignResolutionSize(800, 480);
        director->setFrameSize(1600, 960);  // a window of 800 x 480 points on a 2x screen
        director->getTouchDispatcher()->addTargetedDelegate(&touches, 0, false);
        // Mouse events arrive in window points, so the window size is told separately from the
        // frame size in pixels. With 2 pixels to a point, a click at 400,240 must still come out
        // as the middle of the design area.
        events.setWindowSize(800, 480);
    }
    void TearDown() override
    {
        // The mapper is a local of the test body and is already gone here, so the engine must not
        // keep pointing at it.
        engine::setInputMapper(nullptr);
        director->getTouchDispatcher()->removeDelegate(&touches);
        engine::Director::purge();
    }

    engine::Director* director = nullptr;
    Lifecycle application;
    Recorder touches;
    int fullscreenToggles = 0, resizes = 0, quits = 0;
    // The hooks do nothing but count, so no real window is needed to see which action an event
    // asked for.
    launcher::WindowEvents events{*engine::Director::getInstance(), application,
                                  launcher::WindowEvents::Hooks{[this]() { ++fullscreenToggles; },
                                                                [this]() { ++resizes; }, [this]() { ++quits; }}};
};

// SDL counts y downwards and the design area upwards, so the y values come out mirrored: the
// motion to (800, 0) is expected at 800,480 and the release at (0, 480) at 0,0.
TEST_F(WindowEventsTest, LeftMouseAndFingersBecomeTouchesInDesignPoints)
{
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 400, 240));
    events.handle(mouseMotion(800, 0));
    events.handle(mouseButton(SDL_MOUSEBUTTONUP, 0, 480));
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));   // not a touch
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // from a finger
    // The finger at (0.25, 0.5) lands on 0.25 * 800 = 200 and 0.5 * 480 = 240. SDL's finger id 42
    // is not passed on: the mouse has touch id 0 and this first finger gets 1.
    events.handle(finger(SDL_FINGERDOWN, 42, 0.25f, 0.5f));
    events.handle(finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f));
    events.handle(finger(SDL_FINGERUP, 42, 0.5f, 0.5f));
    const std::vector<std::string> expected = {"began 0 400,240", "moved 0 800,480", "ended 0 0,0",
                                               "began 1 200,240", "moved 1 400,240", "ended 1 400,240"};
    EXPECT_EQ(touches.lines, expected);
}

TEST_F(WindowEventsTest, TheInputMapperHearsFirstAndF11StaysTheLaunchers)
{
    Mapper mapper;
    engine::setInputMapper(&mapper);
    events.handle(key(SDL_KEYDOWN, SDLK_ESCAPE));
    events.handle(key(SDL_KEYUP, SDLK_ESCAPE));
    // The launcher keeps F11 for itself: neither the press, the repeat nor the release may show up
    // in mapper.keys, and just the first press counts as a switch.
    events.handle(key(SDL_KEYDOWN, SDLK_F11));
    events.handle(key(SDL_KEYDOWN, SDLK_F11, true));  // held: no second switch
    events.handle(key(SDL_KEYUP, SDLK_F11));
    EXPECT_EQ(mapper.keys, (std::vector<std::string>{"+" + std::to_string(SDLK_ESCAPE), "-" + std::to_string(SDLK_ESCAPE)}));
    EXPECT_EQ(fullscreenToggles, 1);

    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 400, 240, SDL_BUTTON_LEFT));
    EXPECT_EQ(mapper.buttons, std::vector<std::string>{"1 down 400,240"});
    EXPECT_TRUE(touches.lines.empty()) << "a used click makes no touch";
    mapper.takeMouse = false;
    // Once the mapper declines the button, the same kind of click becomes a touch, with y
    // mirrored: 480 - 120 = 360.
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 200, 120, SDL_BUTTON_LEFT));
    EXPECT_EQ(touches.lines, std::vector<std::string>{"began 0 200,360"});
}

TEST_F(WindowEventsTest, MinimiseAndRestoreReachTheApplicationOnceEach)
{
    events.handle(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    // This touch goes straight to the dispatcher without passing through events, so the cancelling
    // below has to cover touches that the window events did not start themselves.
    director->getTouchDispatcher()->dispatchTouch(engine::InputMapper::kFirstMappedTouchId, engine::TouchPhase::Began,
                                                  engine::Vec2(30, 40));  // a mapper's touch
    events.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    // The second minimise finds the game already in the background and must not notify the
    // application again.
    events.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(events.inBackground());
    EXPECT_EQ(application.backgrounds, 1);
    const std::vector<std::string> expected = {"began 1 400,240", "began 100 30,40", "cancelled 1 400,240",
                                               "cancelled 100 30,40"};
    EXPECT_EQ(touches.lines, expected) << "every touch down is cancelled first";
    events.handle(window(SDL_WINDOWEVENT_RESTORED));
    // SHOWN after RESTORED is a second sign of the same return, so the foreground count stays at
    // 1.
    events.handle(window(SDL_WINDOWEVENT_SHOWN));
    EXPECT_FALSE(events.inBackground());
    EXPECT_EQ(application.foregrounds, 1);

    // A size change and a quit just call their hooks; what follows from them is up to the owner of
    // the hooks.
    events.handle(window(SDL_WINDOWEVENT_SIZE_CHANGED));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events.handle(quit);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(quits, 1);
}

TEST_F(WindowEventsTest, AltEnterSwitchesFullScreenAndAReplayKeepsTheWatchersInputOut)
{
    Mapper mapper;
    engine::setInputMapper(&mapper);
    SDL_Event altEnter = key(SDL_KEYDOWN, SDLK_RETURN);
    altEnter.key.keysym.mod = KMOD_LALT;
    events.handle(altEnter);
    // Alt+Enter was swallowed before the mapper, so this press is the one key the mapper holds
    // when the replay begins.
    events.handle(key(SDL_KEYDOWN, SDLK_RETURN));  // Enter alone belongs to the game
    EXPECT_EQ(fullscreenToggles, 1);
    EXPECT_EQ(mapper.keys, std::vector<std::string>{"+" + std::to_string(SDLK_RETURN)});

    // While a replay plays, only the full-screen key, resizes and quit get through.
    events.setReplaying(true);
    events.handle(key(SDL_KEYDOWN, SDLK_d));
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 400, 240));
    events.handle(finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f));
    events.handle(window(SDL_WINDOWEVENT_MINIMIZED));
    events.handle(key(SDL_KEYDOWN, SDLK_F11));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    events.handle(quit);
    // The count is still the Enter from before the replay, so the D key was kept out.
    EXPECT_EQ(mapper.keys.size(), 1u);
    EXPECT_TRUE(mapper.buttons.empty());
    EXPECT_TRUE(touches.lines.empty());
    EXPECT_EQ(application.backgrounds, 0) << "the replay brings its own minimise and restore";
    // One switch came from Alt+Enter and one from F11 during the replay.
    EXPECT_EQ(fullscreenToggles, 2);
    EXPECT_EQ(quits, 1);
}

} // namespace
