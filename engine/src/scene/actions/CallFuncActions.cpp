// CallFunc and CallFuncN: instant actions that call back into the game.
#include "engine/ActionInstant.h"

#include "ActionCreate.h"

#include <utility>

namespace engine {

// ---- CallFunc ----

CallFunc* CallFunc::create(std::function<void()> function)
{
    return createAction<CallFunc>([&](CallFunc& a) {
        a.function_ = std::move(function);
        return true;
    });
}

CallFunc::~CallFunc()
{
    safeRelease(retainedTarget_);
}

void CallFunc::setRetainedTarget(Ref* object)
{
    retainAssign(retainedTarget_, object);
}

CallFunc* CallFunc::clone() const
{
    CallFunc* copy = CallFunc::create(function_);
    if (copy) copy->setRetainedTarget(retainedTarget_);
    return copy;
}

CallFunc* CallFunc::reverse() const
{
    return clone();
}

void CallFunc::update(float)
{
    if (!function_) return;
    // The call may stop and release this action (its node removed with clean-up); keep it
    // and the call-back's object alive until the call returns.
    retain();
    Ref* keep = retainedTarget_;
    if (keep) keep->retain();
    function_();
    if (keep) keep->release();
    release();
}

// ---- CallFuncN ----

CallFuncN* CallFuncN::create(std::function<void(Node*)> function)
{
    return createAction<CallFuncN>([&](CallFuncN& a) {
        a.function_ = std::move(function);
        return true;
    });
}

CallFuncN::~CallFuncN()
{
    safeRelease(retainedTarget_);
}

void CallFuncN::setRetainedTarget(Ref* object)
{
    retainAssign(retainedTarget_, object);
}

CallFuncN* CallFuncN::clone() const
{
    CallFuncN* copy = CallFuncN::create(function_);
    if (copy) copy->setRetainedTarget(retainedTarget_);
    return copy;
}

CallFuncN* CallFuncN::reverse() const
{
    return clone();
}

void CallFuncN::update(float)
{
    if (!function_) return;
    retain();
    Ref* keep = retainedTarget_;
    if (keep) keep->retain();
    function_(getTarget());
    if (keep) keep->release();
    release();
}

} // namespace engine
