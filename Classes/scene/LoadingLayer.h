// LoadingLayer: the battle loading screen. It builds the battle over about a hundred frames
// (stage, map, weapons, hero, enemies, slot attributes, HUD, sounds) and on its 102nd frame
// fades to the battle scene.
#pragma once

#include "engine/Layer.h"

namespace engine {
class ProgressTimer;
} // namespace engine
class StageScene;

class LoadingLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(LoadingLayer)
    ~LoadingLayer() override;
    bool init() override;
    void update(float dt) override;
    void changeToGaming();

    StageScene* getm_pStageScene() const { return m_pStageScene; }
    void setm_pStageScene(StageScene* stage);
    engine::Layer* getm_pHudLayer() const { return m_pHudLayer; }
    void setm_pHudLayer(engine::Layer* hud);
    int getLoadStep() const { return m_nLoadStep; }

private:
    int m_nLoadStep = -1;
    engine::ProgressTimer* m_pProgress = nullptr;  // child
    StageScene* m_pStageScene = nullptr;           // retained
    engine::Layer* m_pHudLayer = nullptr;          // retained
};
