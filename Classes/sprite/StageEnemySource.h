// StageEnemySource: the stage's enemies as the stage reads them for the nearest-enemy arrow and
// the horde's cries: in list order, their position on the map and their action state (4 dead,
// 5 disappearing). The enemy manager offers them; the stage is handed it by setEnemySource.
#pragma once

#include "engine/Geometry.h"

class StageEnemySource {
public:
    virtual ~StageEnemySource() = default;
    virtual int stageEnemyCount() const = 0;
    virtual engine::Vec2 stageEnemyPosition(int index) const = 0;
    virtual int stageEnemyActionState(int index) const = 0;
};
