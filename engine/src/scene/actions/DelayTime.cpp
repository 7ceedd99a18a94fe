// DelayTime: an interval action that only lets time pass.
#include "engine/ActionInterval.h"

#include "ActionCreate.h"

namespace engine {

DelayTime* DelayTime::create(float duration)
{
    return createAction<DelayTime>([&](DelayTime& a) { return a.initWithDuration(duration); });
}

DelayTime* DelayTime::clone() const
{
    return DelayTime::create(getDuration());
}

DelayTime* DelayTime::reverse() const
{
    return DelayTime::create(getDuration());
}

void DelayTime::update(float)
{
}

} // namespace engine
