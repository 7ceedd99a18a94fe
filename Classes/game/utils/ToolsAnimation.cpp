// Tools: the mapping of animation boxes into the stage.
#include "game/utils/Tools.h"

#include <cmath>

#include "engine/Node.h"

engine::Rect Tools::getRectFromMigAnim(const engine::Rect& rect, const engine::Node* actor, float sx, float sy)
{
    engine::Vec2 origin = actor ? actor->getPosition() : engine::Vec2();
    // When mirrored, the box's far edge becomes its near one. With the actor at x = 100, sx = -1
    // and a box at 10 of width 20, x is 100 - 30 = 70.
    float x = sx >= 0.0f ? origin.x + sx * rect.origin.x : origin.x + (-sx) * (-rect.origin.x - rect.size.width);
    float y = sy >= 0.0f ? origin.y + sy * rect.origin.y : origin.y + (-sy) * (-rect.origin.y - rect.size.height);
    return engine::Rect(x, y, rect.size.width * std::fabs(sx), rect.size.height * std::fabs(sy));
}
