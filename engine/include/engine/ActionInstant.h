// Instant actions: call-backs, placement, show, hide and self-removal, done in one step.
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"

#include <functional>
#include <new>
#include <type_traits>

namespace engine {

class Node;

// Member-function selectors of the classic call-back form, for
// CallFunc::create(this, callfunc_selector(MyLayer::onDone)).
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
#define callfunc_selector(_SELECTOR) static_cast<engine::SEL_CallFunc>(&_SELECTOR)
#define callfuncN_selector(_SELECTOR) static_cast<engine::SEL_CallFuncN>(&_SELECTOR)

// Calls a function without arguments when it fires. The member form keeps a reference to
// its target object (when the target is a Ref) until the action is destroyed.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    template <typename T, typename M>
    static CallFunc* create(T* target, void (M::*method)())
    {
        static_assert(std::is_base_of<M, T>::value, "the method must belong to the target");
        Ref* keep = refOf(target);
        CallFunc* action = create([target, method]() { (target->*method)(); });
        if (action) action->setRetainedTarget(keep);
        return action;
    }
    ~CallFunc() override;

    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float t) override;

protected:
    void setRetainedTarget(Ref* object);
    template <typename T>
    static Ref* refOf(T* object)
    {
        if constexpr (std::is_base_of<Ref, T>::value) return object;
        else return nullptr;
    }

    std::function<void()> function_;
    Ref* retainedTarget_ = nullptr;
};

// Calls a function with the node that runs the action when it fires.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    template <typename T, typename M>
    static CallFuncN* create(T* target, void (M::*method)(Node*))
    {
        static_assert(std::is_base_of<M, T>::value, "the method must belong to the target");
        Ref* keep = refOf(target);
        CallFuncN* action = create([target, method](Node* node) { (target->*method)(node); });
        if (action) action->setRetainedTarget(keep);
        return action;
    }
    ~CallFuncN() override;

    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void update(float t) override;

protected:
    void setRetainedTarget(Ref* object);
    template <typename T>
    static Ref* refOf(T* object)
    {
        if constexpr (std::is_base_of<Ref, T>::value) return object;
        else return nullptr;
    }

    std::function<void(Node*)> function_;
    Ref* retainedTarget_ = nullptr;
};

// Puts the target at a position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);

    Place* clone() const override;
    void update(float t) override;

protected:
    Vec2 position_;
};

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();

    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

// Makes the target invisible (it keeps its actions and updates).
class Hide : public ActionInstant {
public:
    static Hide* create();

    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

// Removes the target from its parent, by default with clean-up (its actions and schedules
// stop); safe in the middle of the action manager's update. A target without a parent is
// left alone.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    void update(float t) override;

protected:
    bool cleanup_ = true;
};

} // namespace engine
