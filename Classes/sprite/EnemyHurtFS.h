// EnemyHurtFS: the floating damage number that rises from a hit enemy and fades, then puts
// itself back into its pool. Pooled, so a hit allocates nothing.
#pragma once

#include <string>

#include "engine/Sprite.h"

namespace engine {
class LabelAtlas;
}

class EnemyHurtFS : public engine::Sprite {
public:
    static constexpr int kLabelTag = 100;
    static constexpr float kDuration = 0.5f;

    ENGINE_CREATE_FUNC(EnemyHurtFS)
    bool init() override;
    // A number with one reference for its owner (the pool).
    static EnemyHurtFS* createPooled(int index);

    int getIndex() const { return m_nIndex; }
    void setIndex(int index) { m_nIndex = index; }
    engine::LabelAtlas* getLabel() const { return m_pLabel; }

    // Shows ";value" and floats `rise` points up with a small random drift while fading.
    void run(int value, int rise);
    // The float's end: off its parent and back into the pool.
    void runOverCallBack(engine::Node* node);
    void update(float dt) override;

    bool isRunning() const { return m_bFloating; }

    // Body prompt 105: a number from the pool at (0, 60) on the body, started with (value, 50).
    static EnemyHurtFS* showOnBody(engine::Node* body, int value);

private:
    engine::LabelAtlas* m_pLabel = nullptr;  // child
    std::string m_sText;                     // reused, so a new number allocates nothing
    int m_nIndex = 0;
    bool m_bFloating = false;
    float m_fElapsed = 0.0f;
    engine::Vec2 m_pStart;
    engine::Vec2 m_pEnd;
};
