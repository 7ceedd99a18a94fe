// GameScene: the scene of a battle: the stage at z-order 0 and the HUD at z-order 1.
#pragma once

#include "engine/Scene.h"

class GameScene : public engine::Scene {
public:
    ENGINE_CREATE_FUNC(GameScene)
};
