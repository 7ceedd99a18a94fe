// The banner of a strong wave coming: a top bar sliding in from the left and a bottom bar
// from the right, holding, then sliding out, while the middle caption (this sprite) fades
// in and out. Made once and played again at every wave, stepped by its own frame update
// (no actions), so a wave's start costs the heap nothing; its three parts are children of
// the layer it plays on only while they show.
#pragma once

#include "engine/Sprite.h"

class WaveComingBanner : public engine::Sprite {
public:
    // From the frames "tishikuang01.png" to "tishikuang03.png"; null when one is missing.
    static WaveComingBanner* create();
    ~WaveComingBanner() override;

    // Starts from the beginning on `layer` (a banner still showing starts again). The
    // caller keeps a reference: the banner leaves the layer when done.
    void play(engine::Node* layer);
    bool isPlaying() const { return m_fElapsed >= 0; }
    void onEnter() override;
    void update(float dt) override;

    // Bars: 0.3 s in, 2.3 s held, 0.3 s out; caption: 0.2 s hidden, 1.5 s in, 1.5 s out.
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kHoldSeconds = 2.3f;
    static constexpr float kCaptionDelay = 0.2f;
    static constexpr float kCaptionFadeSeconds = 1.5f;
    static constexpr float kBarsSeconds = 2 * kSlideSeconds + kHoldSeconds;
    static constexpr float kSeconds = kCaptionDelay + 2 * kCaptionFadeSeconds;

private:
    engine::Sprite* m_pTop = nullptr;     // retained
    engine::Sprite* m_pBottom = nullptr;  // retained
    float m_fElapsed = -1;                // below 0 when not playing
};
