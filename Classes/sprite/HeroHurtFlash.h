// The red full-screen flash of a hit on the hero: made once and played again on every hit,
// stepped by its own frame update (no actions), so a strike costs the heap nothing.
#pragma once

#include "engine/Node.h"

namespace engine {
class Sprite;
}

class HeroHurtFlash : public engine::Node {
public:
    // A hidden flash of the frame "fullScreen01.png" centred on the 800 x 480 screen; null
    // when the frame is missing.
    static HeroHurtFlash* create();
    ~HeroHurtFlash() override;

    // Starts the flash from its beginning (a hit during a flash restarts it).
    void play();
    bool isPlaying() const { return m_fElapsed >= 0; }
    void update(float dt) override;

    // The flash's course: it swells to 1.02, settles to 1.0, to 1.01 (0.1 s each), then
    // fades out in 0.2 s and hides.
    static constexpr float kStepSeconds = 0.1f;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kSeconds = 3 * kStepSeconds + kFadeSeconds;

    // The picture is clear within this distance of its middle (square half side, points):
    // that square is left undrawn, the rest is drawn as four strips round it.
    static constexpr float kClearHalfSide = 116.0f;

    int pieceCount() const { return m_nPieces; }

private:
    void setPiecesOpacity(uint8_t opacity);

    engine::Node* m_pPicture = nullptr;     // holds the pieces; the swell scales it
    engine::Sprite* m_pPieces[4] = {};      // retained; the whole frame when it cannot be cut
    int m_nPieces = 0;
    float m_fElapsed = -1;                  // below 0 when not playing
};
