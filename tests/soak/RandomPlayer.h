// RandomPlayer: a player made of chance for long runs of the real game. Before each frame it
// goes on with the gesture in progress or starts a new one: most often a tap on a button or
// widget that is on screen (so it wanders through the menus, dialogs and battles), else a
// tap anywhere, a swipe (carousels, scroll lists), a held finger, or a key through the
// installed input mapper (the desktop's keys on the HUD). In a battle two thumbs also work
// the sticks now and then. Seeded: the same seed, the same game.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/Geometry.h"

namespace soak {

class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : random_(seed) { targets_.reserve(256); }

    // The input for the coming frame (`dt` goes to the input mapper's onFrame).
    void beforeFrame(float dt);

    // Gestures started so far, by kind.
    struct Counts {
        int buttonTaps = 0, anywhereTaps = 0, swipes = 0, holds = 0, keys = 0, stickHolds = 0;
    };
    const Counts& counts() const { return counts_; }

private:
    enum class Gesture { None, Tap, Swipe, Hold, Key };

    // A thumb on one of the battle's sticks, beside the other gestures: held near the
    // stick's centre for a while, lifted for a while.
    struct Thumb {
        int id = 0;
        bool down = false;
        int framesLeft = 0;
        engine::Vec2 at;
    };
    void moveThumb(Thumb& thumb, const engine::Vec2& centre, bool inBattle);

    void startGesture();
    void startTap(const engine::Vec2& point);
    void step();
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    float anywhere(float extent) { return std::uniform_real_distribution<float>(1.0f, extent - 1.0f)(random_); }
    engine::Vec2 anyPoint() { return engine::Vec2(anywhere(800), anywhere(480)); }

    std::mt19937 random_;
    std::vector<engine::Vec2> targets_;
    Counts counts_;
    Gesture gesture_ = Gesture::None;
    int framesLeft_ = 0;   // of the gesture in progress
    int framesTotal_ = 0;
    engine::Vec2 from_, to_;
    int key_ = 0;
    Thumb moveThumb_{2}, fireThumb_{3};
};

} // namespace soak
