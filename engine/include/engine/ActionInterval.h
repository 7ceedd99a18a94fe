// Interval actions: timed changes of a node, and the composites that chain and repeat them.
#pragma once

#include "engine/Action.h"
#include "engine/Color.h"
#include "engine/Geometry.h"

#include <cstdint>
#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace engine {

class RGBAProtocol;

namespace detail {
// Items of the variadic Sequence / Spawn lists: actions, or a null end marker written as
// nullptr, NULL or 0 in the classic style.
inline FiniteTimeAction* listItem(FiniteTimeAction* action) { return action; }
inline FiniteTimeAction* listItem(std::nullptr_t) { return nullptr; }
template <typename Integer, typename = typename std::enable_if<std::is_integral<Integer>::value>::type>
inline FiniteTimeAction* listItem(Integer) { return nullptr; }
} // namespace detail

// Moves the target in a straight line from where it stands when started to `position`.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool initWithDuration(float duration, const Vec2& position);

    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 startPosition_;  // read by every step, so next to the base's fields
    Vec2 delta_;
    Vec2 endPosition_;
};

// Scales the target from its current scale x / y to the given scale (signs included).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endScaleX_ = 1.0f, endScaleY_ = 1.0f;
    float startScaleX_ = 1.0f, startScaleY_ = 1.0f;
    float deltaX_ = 0.0f, deltaY_ = 0.0f;
};

// Rotates the target (degrees, clockwise) to an absolute angle the short way round.
// The start angle is first brought into [0, 360); the turn then lies in (-180, 180], so a
// difference of exactly 180 turns clockwise: "to 180, then to 360, repeated" spins on.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endAngle_ = 0.0f;
    float startAngle_ = 0.0f;
    float diffAngle_ = 0.0f;
};

// Changes the opacity of a target with the colour interface from its current opacity to a
// value. Targets without the interface (plain nodes, layers) are left unchanged.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    bool initWithDuration(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    RGBAProtocol* rgba_ = nullptr;  // the target's colour interface, found once at start
    uint8_t toOpacity_ = 255;
    uint8_t fromOpacity_ = 255;
};

// Fades to fully opaque from the current opacity (set the opacity to 0 first for a fade
// from transparent).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

// Fades to fully transparent from the current opacity.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

// Changes the colour of a target with the colour interface from its current colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    bool initWithDuration(float duration, const Color3B& color);

    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    RGBAProtocol* rgba_ = nullptr;
    Color3B to_;
    Color3B from_;
};

// Control points of a cubic Bézier path; absolute points in the target's parent space.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint_1;
    Vec2 controlPoint_2;
};

// Moves the target along the cubic Bézier curve from where it stands through the two
// control points to the end point.
class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    bool initWithDuration(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig config_;
    Vec2 startPosition_;
};

// Does nothing for its duration; the spacer of sequences.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float t) override;
};

// Runs actions one after the other. Every child ends (last update at 1, then stop) before
// the next starts, so instant children fire exactly once, also when one long frame jumps
// over several of them. A list holding nothing but null gives no sequence.
class Sequence : public ActionInterval {
public:
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    // The list ends at the first null, so a trailing nullptr is accepted.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest)
    {
        return create({first, detail::listItem(rest)...});
    }

    bool initWithActions(const FiniteTimeAction* const* actions, std::size_t count);
    ~Sequence() override;

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    struct Child {
        FiniteTimeAction* action;
        float start;  // seconds from the start of the sequence
        float end;
    };

    // What a steady step reads comes first: the flags fill the base's padding, and with the
    // copy of the running child's entry they end within 64 bytes of the object's start.
    bool activeIsLast_ = false;
    bool currentStarted_ = false;
    bool running_ = false;
    Child active_{nullptr, 0.0f, 0.0f};
    bool currentFired_ = false;    // a zero-length current child has had its one update
    std::size_t current_ = 0;      // children before it have ended
    std::vector<Child> children_;
};

// Runs actions side by side; the spawn lasts as long as its longest child, and shorter
// children end (update at 1, then stop) when their own time is up.
class Spawn : public ActionInterval {
public:
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest)
    {
        return create({first, detail::listItem(rest)...});
    }

    bool initWithActions(const FiniteTimeAction* const* actions, std::size_t count);
    ~Spawn() override;

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    struct Child {
        FiniteTimeAction* action;
        bool ended;
    };
    std::vector<Child> children_;
    bool running_ = false;
};

// Runs an action a given number of times (up to 2147483647). Whole loops are counted as an
// integer and the time inside the current loop is kept on its own, so the last loop of a
// very long repeat is as exact as the first. Every loop ends its action (update at 1, then
// stop) before the next starts, so instant actions inside fire once per loop.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool initWithAction(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    bool isDone() const override;

    FiniteTimeAction* getInnerAction() const { return inner_; }
    unsigned int getTimes() const { return times_; }
    unsigned int getLoopsDone() const { return loopsDone_; }

private:
    // Ends loops until `loopPosition` (whole loops plus a fraction) is reached, then updates
    // the current loop with the fraction left.
    void advanceTo(double loopPosition);
    void endLoop();

    FiniteTimeAction* inner_ = nullptr;
    unsigned int times_ = 0;
    unsigned int loopsDone_ = 0;
    double loopElapsed_ = 0.0;  // seconds inside the current loop (stepped directly)
    bool running_ = false;
    bool innerRunning_ = false;  // the inner action is started and not yet stopped
};

// Runs an interval action again and again until it is stopped; time left over at the end
// of one loop carries into the next.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    void stop() override;
    bool isDone() const override;

    ActionInterval* getInnerAction() const { return inner_; }

private:
    bool running_ = false;  // first: fills the base's padding
    ActionInterval* inner_ = nullptr;
    double loopElapsed_ = 0.0;  // seconds inside the current loop
};

} // namespace engine
