// The window run hands mouse-wheel turns to the engine's scroll-wheel listeners at the
// pointer's design point, flipped back when the system reverses the wheel.
#include "launcher/WindowEvents.h"

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/ScrollWheel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Hands hand-made SDL wheel events to WindowEvents and collects what a listener registered with
// ScrollWheel receives. The director is set up first, because its design size turns window points
// into design points, and it is purged before and after so that no state is carried between tests.
// The application does nothing and is there only because WindowEvents needs one.
struct Quiet : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
};

SDL_Event wheel(int mouseX, int mouseY, int notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    e.wheel.direction = direction;
    e.wheel.mouseX = mouseX;
    e.wheel.mouseY = mouseY;
    return e;
}

TEST(MouseWheel, TurnsReachTheListenersAtThePointersDesignPoint)
{
    engine::Director::purge();
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(800, 480);
    director->setFrameSize(1600, 960);
    Quiet application;
    launcher::WindowEvents events{*director, application, launcher::WindowEvents::Hooks{[] {}, [] {}, [] {}}};
    // The window is half the frame's size, and mouse points are in window units: 200,120 becomes x
    // 200 and y 480 - 120 = 360.
    events.setWindowSize(800, 480);

    struct Turn {
        engine::Vec2 point;
        float notches;
    };
    std::vector<Turn> turns;
    int owner = 0;
    // The address of `owner` is only a key, used again to remove the listener before `turns` goes
    // out of scope.
    engine::ScrollWheel::addListener(&owner, [&turns](const engine::Vec2& p, float n) {
        turns.push_back({p, n});
        return true;
    });
    events.handle(wheel(200, 120, 1));
    // A flipped wheel reports its turns with the sign reversed, so 2 arrives as -2.
    events.handle(wheel(600, 360, 2, SDL_MOUSEWHEEL_FLIPPED));
    engine::ScrollWheel::removeListener(&owner);
    engine::Director::purge();

    ASSERT_EQ(turns.size(), 2u);
    EXPECT_FLOAT_EQ(turns[0].point.x, 200);
    EXPECT_FLOAT_EQ(turns[0].point.y, 360);  // y up in design points
    EXPECT_FLOAT_EQ(turns[0].notches, 1);
    EXPECT_FLOAT_EQ(turns[1].point.x, 600);
    EXPECT_FLOAT_EQ(turns[1].point.y, 120);
    EXPECT_FLOAT_EQ(turns[1].notches, -2);
}

} // namespace
