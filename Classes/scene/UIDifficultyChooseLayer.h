// UIDifficultyChooseLayer: the difficulty screen built in code: three difficulty cards (a
// locked card is grey under a lock and shows which difficulty to finish first), back to
// the main menu, continue with the difficulty chosen last time, and the daily sign-in.
#pragma once

#include "engine/Layer.h"
#include "scene/BackKey.h"

class SpriteButton;

class UIDifficultyChooseLayer : public engine::Layer, public BackKeyScreen {
public:
    static constexpr int kHintTag = 100;
    static constexpr int kDifficulties = 3;

    ENGINE_CREATE_FUNC(UIDifficultyChooseLayer)
    bool init() override;
    engine::Node* backKeyButton() const override;

    // Easy, normal, hard.
    SpriteButton* getDifficultyButton(int difficulty) const;

    void onBackPressed(engine::Ref* sender);
    void onContinuePressed(engine::Ref* sender);
    void onSignInPressed(engine::Ref* sender);
    void onDifficultyPressed(engine::Ref* sender);

private:
    void showFinishFirstHint(int difficulty);

    SpriteButton* m_aDifficultyButtons[kDifficulties] = {};  // children
    SpriteButton* m_pBackButton = nullptr;                   // child
};
