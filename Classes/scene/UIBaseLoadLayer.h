// UIBaseLoadLayer: a loading screen that runs a target's step callback once per frame for a
// given number of steps and then its finish callback. UILoaingGamingLayer shows the way
// back from a battle; UILoadingNextWaveEnemy covers the battle while the next endless
// wave file loads.
#pragma once

#include <functional>

#include "engine/Layer.h"

namespace engine {
class ProgressTimer;
class Sprite;
} // namespace engine

class UIBaseLoadLayer : public engine::Layer {
public:
    using FinishCallback = std::function<void()>;
    using StepCallback = std::function<void(int step)>;

    // Starts the per-frame update, keeps the callbacks and the count, then initShow().
    void initSet(engine::Ref* target, FinishCallback finish, StepCallback step, int stepCount);
    void update(float dt) override;

    virtual void initShow() = 0;
    virtual void updateShow() = 0;

    int getCurStep() const { return m_nCurStep; }
    int getStepCount() const { return m_nStepCount; }

protected:
    engine::Ref* m_pTarget = nullptr;  // not owned
    FinishCallback m_pfnFinish;
    StepCallback m_pfnStep;
    int m_nStepCount = 0;
    int m_nCurStep = 0;
};

class UILoaingGamingLayer : public UIBaseLoadLayer {
public:
    ENGINE_CREATE_FUNC(UILoaingGamingLayer)
    void initShow() override;
    void updateShow() override;
    engine::ProgressTimer* getProgress() const { return m_pProgress; }

private:
    engine::ProgressTimer* m_pProgress = nullptr;  // child
};

class UILoadingNextWaveEnemy : public UIBaseLoadLayer {
public:
    ENGINE_CREATE_FUNC(UILoadingNextWaveEnemy)
    void initShow() override;
    void updateShow() override {}

private:
    engine::Sprite* m_pPicture = nullptr;  // child
};

// The three pictures of the battle loading screens; the third one inside a radial progress
// node, returned.
engine::ProgressTimer* addLoadingPictures(engine::Node* screen);
