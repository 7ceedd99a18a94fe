/*
 * Records where a finger began, was last and is now; setTouchInfo resets all three points.
 */
#include "engine/Touch.h"

namespace engine {

void Touch::setTouchInfo(int id, const Vec2& point)
{
    id_ = id;
    location_ = point;
    previousLocation_ = point;
    startLocation_ = point;
}

void Touch::moveTo(const Vec2& point)
{
    previousLocation_ = location_;
    location_ = point;
}

} // namespace engine
