// ActionSprite: the common base node of the battle's actors (hero, enemies with doors and
// turrets, bullets, drops). It carries a kind number that each subclass defines and shows
// small prompts above the actor: dodge, critical hit, coins spent, coins collected.
#pragma once

#include "engine/Node.h"

namespace engine {
class Sprite;
} // namespace engine

class ActionSprite : public engine::Node {
public:
    ENGINE_CREATE_FUNC(ActionSprite)
    ~ActionSprite() override;

    // Prompt kinds of showPromptOnBody.
    enum PromptKind {
        PROMPT_DODGE = 101,     // "icon_shanbi.png" rising and fading
        PROMPT_CRITICAL = 102,  // "icon_baoji.png" rising while fading
        PROMPT_COST = 103,      // minus, coin and the amount; one at a time
        PROMPT_DAMAGE = 105,    // floating damage number from its pool
        PROMPT_COINS = 106,     // coin and ":amount" drifting up
    };
    // The tag of the cost prompt's container.
    static constexpr int kCostPromptTag = 103;

    bool init() override { return engine::Node::init(); }
    virtual int getm_nClass_Id() const { return m_nClass_Id; }
    virtual void setm_nClass_Id(int classId) { m_nClass_Id = classId; }
    bool getm_bCostPromptShowing() const { return m_bCostPromptShowing; }

    // Shows the prompt of that kind with the value; any other kind shows nothing.
    void showPromptOnBody(int kind, int value);
    // The end of a prompt's action sequence: clears the cost flag for the cost prompt and
    // removes the prompt with clean-up.
    void promptDoneCallBack(engine::Node* node);

protected:
    // Makes the critical-hit icon ahead of the first critical hit (an actor made for a pool
    // calls it). The icon is one reused child that moves itself, so a hit allocates nothing.
    void prepareCriticalIcon();
    // Makes the coin prompts of pick-ups ahead of the first one (the hero calls it).
    void prepareCoinPrompts();

    int m_nClass_Id = 0;
    bool m_bCostPromptShowing = false;

private:
    void showRisingIcon(const char* frameName, bool fadeWhileRising);
    void showCriticalIcon();

    engine::Sprite* m_pCriticalIcon = nullptr;  // retained; a child while it shows
    engine::Node* m_aCoinPrompts[4] = {};       // retained; children while they show
    void showCostPrompt(int value);
    void showCoinsPrompt(int value);
};
