// GeneralDialog: the small fixed dialogs: the win result of a story battle (reward, new
// gun, grade; retry and next), the two-button questions (no gun equipped, leave the
// battle) and the not-enough-strength notice. The first button calls the first handler,
// the second the second, each after the click sound and with the dialog as sender; the
// dialog never closes itself, the handler does (usually with closeWithFade).
#pragma once

#include "data/GameTypes.h"
#include "extension/advance/SpriteButton.h"
#include "extension/advance/TouchDisableLayer.h"
#include "scene/BackKey.h"

namespace engine {
class Sprite;
} // namespace engine
class NumberLabel;

class GeneralDialog : public TouchDisableLayer, public BackKeyScreen {
public:
    enum QuestionKind { kNoGunEquipped = 0, kLeaveBattle = 1 };

    ENGINE_CREATE_FUNC(GeneralDialog)
    bool init() override;
    engine::Node* backKeyButton() const override;

    // The target is not retained (it is usually the screen the dialog is added to).
    void initCannotGamingWithoutGunDialog(engine::Ref* target, SEL_MenuHandler first, SEL_MenuHandler second,
                                          int kind);
    void initStrenthNotEnough(engine::Ref* target, SEL_MenuHandler first, SEL_MenuHandler second);
    // Pays the selected level's reward, unlocks its gun and shows the grade of `hurtCount`.
    void initGameWinDialog(engine::Ref* target, SEL_MenuHandler first, SEL_MenuHandler second, int hurtCount);

    // Coins a win of big level b pays (every win).
    static int coinRewardForBigLevel(int bigLevel);
    // The name picture of a gun, null for GUN_NONE or an unknown value.
    static const char* gunNamePicture(GunType gun);

    // What a handler usually ends with: 0.1 s fade, then removal with clean-up.
    void closeWithFade();

    void onFirstButton(engine::Ref* sender);
    void onSecondButton(engine::Ref* sender);

    SpriteButton* getFirstButton() const { return m_pFirstButton; }
    SpriteButton* getSecondButton() const { return m_pSecondButton; }
    // Win variant only (null otherwise): the grade stamp, the new gun's name, the counters.
    engine::Sprite* getGradeSprite() const { return m_pGrade; }
    engine::Sprite* getGunNameSprite() const { return m_pGunName; }
    NumberLabel* getCoinCounter() const { return m_pCoins; }
    NumberLabel* getDiamondCounter() const { return m_pDiamonds; }
    int getPaidCoins() const { return m_nPaidCoins; }
    int getPaidDiamonds() const { return m_nPaidDiamonds; }

private:
    void setHandlers(engine::Ref* target, SEL_MenuHandler first, SEL_MenuHandler second);
    void addQuestionPanel(const char* message, bool withYesButton);

    ButtonHandler m_tFirst;
    ButtonHandler m_tSecond;
    engine::Ref* m_pTarget = nullptr;  // not owned
    SpriteButton* m_pFirstButton = nullptr;   // child
    SpriteButton* m_pSecondButton = nullptr;  // child
    engine::Sprite* m_pGrade = nullptr;       // child
    engine::Sprite* m_pGunName = nullptr;     // child
    NumberLabel* m_pCoins = nullptr;          // child
    NumberLabel* m_pDiamonds = nullptr;       // child
    int m_nPaidCoins = 0;
    int m_nPaidDiamonds = 0;
};
