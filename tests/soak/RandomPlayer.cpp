/*
 * Turns random draws into touches and key presses, a step before each frame. beforeFrame ticks the
 * input mapper, works two thumbs that press only in battle, then either starts one gesture or
 * advances the one in progress. startGesture and startTap send the opening event and set
 * framesLeft_; step counts it down and sends the closing event on the last frame, so the finger or
 * key comes up before the next gesture begins. The thumbs have touch ids of their own and can
 * overlap that gesture.
 */
#include "RandomPlayer.h"

#include <SDL_keycode.h>

#include "ScreenNames.h"
#include "engine/Director.h"
#include "engine/InputMapper.h"
#include "engine/TouchDispatcher.h"
#include "scene/HudLayer.h"
#include "scene/StageScene.h"

namespace soak {

namespace {

constexpr int kFingerId = 1;  // the launcher's ids: 0 the mouse, 1..10 fingers

// The desktop's battle keys (walking keys are held, the others pressed once).
constexpr int kWalkKeys[] = {SDLK_w, SDLK_a, SDLK_s, SDLK_d, SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
constexpr int kTapKeys[] = {SDLK_1, SDLK_2, SDLK_3, SDLK_4, SDLK_r, SDLK_q, SDLK_e,
                            SDLK_f, SDLK_p, SDLK_ESCAPE, SDLK_h, SDLK_F1};

void touch(engine::TouchPhase phase, const engine::Vec2& point, int id = kFingerId)
{
    engine::Director::getInstance()->getTouchDispatcher()->dispatchTouch(id, phase, point);
}

// A battle is on show and takes the sticks (running or in a tutorial step).
bool battleRunning()
{
    const StageScene* stage = StageScene::stageScene;
    if (!stage || !stage->isRunning()) return false;
    const int state = stage->getm_nGameState();
    // The tutorial test is a range over the state constants, so it depends on their numeric order.
    return state == GAME_STATE_RUNNING || (state >= GAME_STATE_TEACHING && state <= GAME_STATE_TEACHING_BOMB_KILL);
}

void key(int keycode, bool pressed)
{
    if (engine::InputMapper* mapper = engine::getInputMapper()) mapper->onKey(keycode, pressed, false);
}

} // namespace

// framesLeft counts the hold while the thumb is down and the rest while it is up. It starts at 0,
// so the first battle frame presses at once.
void RandomPlayer::moveThumb(Thumb& thumb, const engine::Vec2& centre, bool inBattle)
{
    // Leaving battle lifts the thumb whatever is left of its hold, so no stick touch carries over
    // to the next screen.
    if (thumb.down && (!inBattle || --thumb.framesLeft <= 0)) {
        touch(engine::TouchPhase::Ended, thumb.at, thumb.id);
        thumb.down = false;
        thumb.framesLeft = between(30, 240);
        return;
    }
    if (thumb.down) {
        if (between(0, 9) == 0) {
            // Each axis is drawn separately, so a corner of the square lies about 1.27 radii from
            // the centre, outside the stick's circle.
            const float reach = HudLayer::kStickRadius * 0.9f;
            thumb.at = centre + engine::Vec2(std::uniform_real_distribution<float>(-reach, reach)(random_),
                                             std::uniform_real_distribution<float>(-reach, reach)(random_));
            touch(engine::TouchPhase::Moved, thumb.at, thumb.id);
        }
        return;
    }
    // Outside battle the test stops before the decrement, so the rest period stands still until a
    // battle is back.
    if (!inBattle || --thumb.framesLeft > 0) return;
    ++counts_.stickHolds;
    thumb.down = true;
    thumb.framesLeft = between(60, 600);
    thumb.at = centre + engine::Vec2(static_cast<float>(between(-30, 30)), static_cast<float>(between(-30, 30)));
    touch(engine::TouchPhase::Began, thumb.at, thumb.id);
}

void RandomPlayer::beforeFrame(float dt)
{
    if (engine::InputMapper* mapper = engine::getInputMapper()) mapper->onFrame(dt);
    const bool inBattle = battleRunning();
    moveThumb(moveThumb_, HudLayer::kMoveStickCentre, inBattle);
    moveThumb(fireThumb_, HudLayer::kFireStickCentre, inBattle);
    if (gesture_ == Gesture::None) {
        // Now and then a pause, as a player's hand rests.
        if (between(0, 9) == 0) return;
        startGesture();
    } else {
        step();
    }
}

void RandomPlayer::startTap(const engine::Vec2& point)
{
    gesture_ = Gesture::Tap;
    from_ = point;
    framesLeft_ = between(1, 6);
    touch(engine::TouchPhase::Began, point);
}

void RandomPlayer::startGesture()
{
    const int roll = between(0, 99);
    // With targets on screen, 60 rolls in 100 tap a button, 12 tap anywhere, 8 swipe, 10 hold and
    // 10 press a key. Without targets the rolls under 60 fall through, and taps anywhere get 72.
    if (roll < 60) {
        collectTapTargets(targets_);
        if (!targets_.empty()) {
            ++counts_.buttonTaps;
            startTap(targets_[static_cast<size_t>(between(0, static_cast<int>(targets_.size()) - 1))]);
            return;
        }
    }
    if (roll < 72) {
        ++counts_.anywhereTaps;
        startTap(anyPoint());
    } else if (roll < 80) {
        ++counts_.swipes;
        gesture_ = Gesture::Swipe;
        from_ = anyPoint();
        to_ = anyPoint();
        framesTotal_ = framesLeft_ = between(4, 20);
        touch(engine::TouchPhase::Began, from_);
    } else if (roll < 90) {
        // A finger held and moved about: a stick in battle, a drag elsewhere.
        ++counts_.holds;
        gesture_ = Gesture::Hold;
        from_ = anyPoint();
        framesLeft_ = between(20, 240);
        touch(engine::TouchPhase::Began, from_);
    } else {
        ++counts_.keys;
        gesture_ = Gesture::Key;
        const bool walk = between(0, 1) == 0;
        if (walk) {
            key_ = kWalkKeys[between(0, static_cast<int>(sizeof kWalkKeys / sizeof *kWalkKeys) - 1)];
            framesLeft_ = between(10, 180);
        } else {
            key_ = kTapKeys[between(0, static_cast<int>(sizeof kTapKeys / sizeof *kTapKeys) - 1)];
            framesLeft_ = between(1, 3);
        }
        // key_ has to keep this value until step releases it, or the key would stay down.
        key(key_, true);
    }
}

void RandomPlayer::step()
{
    const bool last = --framesLeft_ <= 0;
    switch (gesture_) {
    case Gesture::Tap:
        if (last) touch(engine::TouchPhase::Ended, from_);
        break;
    case Gesture::Swipe: {
        // framesLeft_ is already reduced here: a swipe of 4 frames passes t = 0.25, 0.5 and 0.75,
        // and its Ended event comes at t = 1, on to_.
        const float t = 1.0f - static_cast<float>(framesLeft_) / static_cast<float>(framesTotal_);
        const engine::Vec2 at(from_.x + (to_.x - from_.x) * t, from_.y + (to_.y - from_.y) * t);
        touch(last ? engine::TouchPhase::Ended : engine::TouchPhase::Moved, at);
        break;
    }
    case Gesture::Hold:
        if (between(0, 7) == 0) {
            from_.x = std::min(799.0f, std::max(1.0f, from_.x + static_cast<float>(between(-40, 40))));
            from_.y = std::min(479.0f, std::max(1.0f, from_.y + static_cast<float>(between(-40, 40))));
        }
        // Moved is sent on every frame of the hold, even when the finger has not drifted.
        touch(last ? engine::TouchPhase::Ended : engine::TouchPhase::Moved, from_);
        break;
    case Gesture::Key:
        if (last) key(key_, false);
        break;
    case Gesture::None:
        break;
    }
    if (last) gesture_ = Gesture::None;
}

} // namespace soak
