// HudFlyer: a HUD picture that travels a fixed path of up to three legs (move with an ease,
// scale, hold) and then leaves its layer: the supplies banner and a collected diamond's
// flight to its counter. Stepped by its own frame update instead of actions, so a HUD that
// keeps its flyers and plays them again costs the heap nothing after the first ones.
#pragma once

#include "engine/Geometry.h"
#include "engine/Sprite.h"

class HudFlyer : public engine::Sprite {
public:
    enum class Ease { Linear, BackOut, ExponentialIn };
    // One leg: over `seconds` the flyer moves to `to` with `ease` (unless `holds`) and scales
    // linearly to `scale` in the first `scaleSeconds` (all of the leg when 0).
    struct Leg {
        float seconds = 0;
        bool holds = false;
        engine::Vec2 to;
        Ease ease = Ease::Linear;
        float scale = 1.0f;
        float scaleSeconds = 0;
    };
    static constexpr int kMaxLegs = 3;

    // From a frame; null when it is missing.
    static HudFlyer* create(const char* frame);

    // Starts from `from` at `scale` on `layer` at `z` (a flyer still flying starts again);
    // the caller keeps a reference, the flyer leaves the layer when its last leg ends.
    void fly(engine::Node* layer, int z, const engine::Vec2& from, float scale, const Leg* legs, int legCount);
    bool isFlying() const { return m_nLeg >= 0; }
    void onEnter() override;
    void update(float dt) override;

    static float eased(Ease ease, float t);

private:
    void startLeg(int leg);

    Leg m_aLegs[kMaxLegs];
    int m_nLegs = 0;
    int m_nLeg = -1;  // below 0 when not flying
    float m_fLegTime = 0;
    engine::Vec2 m_tLegFrom;
    float m_fLegFromScale = 1.0f;
};
