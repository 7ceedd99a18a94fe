/*
 * Shows the short prompts that rise over an actor, chosen by kind in showPromptOnBody. The dodge
 * and cost prompts are built for each showing and driven by an action sequence that ends in
 * promptDoneCallBack. The critical icon and the coin prompts are instead retained by the actor,
 * restarted for each showing and moved by their own update. These leave the actor without
 * clean-up, so that their scheduled update survives until the next showing; the destructor does
 * that clean-up and gives the references back.
 */
#include "sprite/ActionSprite.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "scene/advance/NumberLabel.h"
#include "scene/advance/RemoveSelfAndClean.h"
#include "sprite/EnemyHurtFS.h"

namespace {

// In the actor's own coordinates; both the dodge icon and the critical icon start here.
const engine::Vec2 kIconStart(0.0f, 60.0f);

} // namespace

void ActionSprite::showPromptOnBody(int kind, int value)
{
    switch (kind) {
    case PROMPT_DODGE: showRisingIcon("icon_shanbi.png", false); break;
    case PROMPT_CRITICAL: showCriticalIcon(); break;
    case PROMPT_COST: showCostPrompt(value); break;
    case PROMPT_DAMAGE: EnemyHurtFS::showOnBody(this, value); break;
    case PROMPT_COINS: showCoinsPrompt(value); break;
    default: break;
    }
}

void ActionSprite::promptDoneCallBack(engine::Node* node)
{
    if (!node) return;
    // The tag has to be read before the removal, which may drop the last reference to the node.
    if (node->getTag() == kCostPromptTag) m_bCostPromptShowing = false;
    node->removeFromParentAndCleanup(true);
}

namespace {

// The critical-hit icon: 0.3 s up to (0, 90) while it fades out over 0.7 s, then off its
// actor (kept for the next hit). Its own update moves it, so showing it again allocates nothing.
class CriticalIcon : public engine::Sprite {
public:
    static CriticalIcon* create()
    {
        auto* icon = new CriticalIcon();
        if (!icon->initWithSpriteFrameName("icon_baoji.png")) {
            delete icon;
            return nullptr;
        }
        icon->autorelease();
        icon->scheduleUpdate();  // paused while off the stage, kept across showings
        return icon;
    }
    void restart()
    {
        time_ = 0;
        setPosition(kIconStart);
        setOpacity(255);
    }
    void update(float dt) override
    {
        constexpr float kRise = 0.3f, kFade = 0.7f, kTop = 90.0f;
        time_ += dt;
        const float rise = time_ < kRise ? time_ / kRise : 1.0f;
        // Halfway up, at 0.15 s, rise is 0.5 and y is 60 + 30 * 0.5 = 75, while the opacity is
        // down to 200.
        setPosition(engine::Vec2(kIconStart.x, kIconStart.y + (kTop - kIconStart.y) * rise));
        // Leaving here keeps time_ / kFade below 1 for the opacity, so the cast to an unsigned
        // byte gets no negative number.
        if (time_ >= kFade) {
            removeFromParentAndCleanup(false);
            return;
        }
        setOpacity(static_cast<uint8_t>(255.0f * (1.0f - time_ / kFade)));
    }

private:
    float time_ = 0;
};

// The coins of a pick-up rising over the actor: a coin and the amount drifting up and to one
// side for 0.6 s. Reused from showing to showing; it moves itself, so a pick-up allocates
// nothing.
class CoinPrompt : public engine::Node {
public:
    static CoinPrompt* create()
    {
        auto* prompt = new CoinPrompt();
        prompt->init();
        prompt->autorelease();
        if (engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("icon_jinbi.png")) {
            coin->setScale(0.7f);
            coin->setPosition(engine::Vec2(-11.0f, 0.0f));
            prompt->addChild(coin);
        }
        prompt->amount_ = NumberLabel::create("09", "extension/shuzi_jinqian_11x19.png", 11, 19, '0', true);
        // Without the label the coin still rises alone; restart makes the same check.
        if (prompt->amount_) {
            prompt->amount_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            prompt->amount_->setPosition(engine::Vec2(2.0f, 0.0f));
            prompt->addChild(prompt->amount_);
        }
        prompt->scheduleUpdate();  // paused while off the actor, kept across showings
        return prompt;
    }
    void restart(int value, float dx)
    {
        time_ = 0;
        dx_ = dx;
        setPosition(kStart);
        if (amount_) amount_->setValue(value, true);
    }
    void update(float dt) override
    {
        time_ += dt;
        const float t = time_ < kRise ? time_ / kRise : 1.0f;
        // With dx_ = 6, half the time (0.3 s) gives x = 3 and y = 40 + 50 * 0.5 = 65.
        setPosition(engine::Vec2(kStart.x + dx_ * t, kStart.y + (kTop - kStart.y) * t));
        if (time_ >= kRise) removeFromParentAndCleanup(false);
    }
    // Time since the last restart, by which showCoinsPrompt picks the prompt to take over when all
    // are in use.
    float age() const { return time_; }

private:
    static constexpr float kRise = 0.6f, kTop = 90.0f;
    static inline const engine::Vec2 kStart{0.0f, 40.0f};
    NumberLabel* amount_ = nullptr;  // child
    float time_ = 0, dx_ = 0;
};

} // namespace

ActionSprite::~ActionSprite()
{
    // The update is still scheduled even when the icon is off the actor, so it is cleaned up
    // before the reference goes.
    if (m_pCriticalIcon) m_pCriticalIcon->cleanup();
    engine::safeRelease(m_pCriticalIcon);
    for (engine::Node*& prompt : m_aCoinPrompts) {
        if (prompt) prompt->cleanup();
        engine::safeRelease(prompt);
    }
}

void ActionSprite::prepareCoinPrompts()
{
    for (engine::Node*& prompt : m_aCoinPrompts) {
        // Fills empty slots only, so repeated calls are cheap and a slot whose creation failed is
        // tried again.
        if (prompt) continue;
        prompt = CoinPrompt::create();
        // create hands back an autoreleased node; this reference keeps it alive while it has no
        // parent.
        if (prompt) prompt->retain();
    }
}

void ActionSprite::prepareCriticalIcon()
{
    if (m_pCriticalIcon) return;
    m_pCriticalIcon = CriticalIcon::create();
    if (m_pCriticalIcon) m_pCriticalIcon->retain();
}

void ActionSprite::showCriticalIcon()
{
    prepareCriticalIcon();
    if (!m_pCriticalIcon) return;
    static_cast<CriticalIcon*>(m_pCriticalIcon)->restart();
    // A hit while the icon is still up just rewinds it: a node that already has a parent must not
    // be added again.
    if (m_pCriticalIcon->getParent() != this) {
        m_pCriticalIcon->removeFromParentAndCleanup(false);
        addChild(m_pCriticalIcon);
    }
}

void ActionSprite::showRisingIcon(const char* frameName, bool fadeWhileRising)
{
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!icon) return;
    icon->setPosition(kIconStart);
    addChild(icon);
    engine::FiniteTimeAction* done = engine::CallFuncN::create(this, &ActionSprite::promptDoneCallBack);
    if (fadeWhileRising) {
        // The spawn lasts as long as its longer part, so the icon is removed after 0.7 s, having
        // stood still and faded for the last 0.4 s.
        icon->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveTo::create(0.3f, engine::Vec2(0.0f, 90.0f)), engine::FadeOut::create(0.7f)),
            done));
    } else {
        // The steps run one after another here: 0.3 + 0.1 + 0.6 = 1 s until the icon is removed.
        icon->runAction(engine::Sequence::create(engine::MoveTo::create(0.3f, engine::Vec2(0.0f, 85.0f)),
                                                 engine::DelayTime::create(0.1f), engine::FadeOut::create(0.6f), done));
    }
}

void ActionSprite::showCostPrompt(int value)
{
    // A request made while a cost prompt is up is dropped, not queued. promptDoneCallBack lifts
    // the block at the end of the sequence, after 0.3 + 0.1 + 0.4 = 0.8 s.
    if (m_bCostPromptShowing || value == 0) return;
    m_bCostPromptShowing = true;

    engine::Node* container = engine::Node::create();
    container->setPosition(engine::Vec2(-30.0f, 30.0f));
    container->setScale(0.8f);
    // The tag is how promptDoneCallBack tells this container from other prompts and knows to clear
    // the flag.
    addChild(container, 1, kCostPromptTag);

    engine::Sprite* minus = engine::Sprite::createWithSpriteFrameName("icon_shuzi_jian.png");
    minus->setPosition(engine::Vec2(13.0f, 30.0f));
    container->addChild(minus);
    engine::Sprite* coin = engine::Sprite::createWithSpriteFrameName("icon_jinbi.png");
    coin->setPosition(engine::Vec2(-20.0f, 30.0f));
    container->addChild(coin);
    if (NumberLabel* amount = NumberLabel::create("09", "pic/icon_shuzi_28x33(2).png", 28, 33, '0')) {
        amount->setValue(value, true);
        amount->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        amount->setPosition(
            engine::Vec2(minus->getContentSize().width + coin->getContentSize().width - 40.0f, 45.0f));
        container->addChild(amount);
    }

    container->runAction(engine::Sequence::create(engine::MoveTo::create(0.3f, engine::Vec2(-30.0f, 85.0f)),
                                                  engine::DelayTime::create(0.1f), engine::FadeOut::create(0.4f),
                                                  engine::CallFuncN::create(this, &ActionSprite::promptDoneCallBack)));
}

void ActionSprite::showCoinsPrompt(int value)
{
    // Drift to one side or the other by up to 9 points (an odd draw goes right).
    float dx = 0.0f;
    if (engine::lrand48() % 2 == 1) dx = static_cast<float>(engine::lrand48() % 10);
    else dx = -static_cast<float>(engine::lrand48() % 10);

    prepareCoinPrompts();
    // A free prompt, or else the one that has risen longest.
    CoinPrompt* chosen = nullptr;
    // With all four showing at ages 0.5, 0.4, 0.2 and 0.1, the first is restarted with the new
    // amount and its old one disappears early.
    for (engine::Node* node : m_aCoinPrompts) {
        auto* prompt = static_cast<CoinPrompt*>(node);
        if (!prompt) continue;
        if (!prompt->getParent()) {
            chosen = prompt;
            break;
        }
        if (!chosen || prompt->age() > chosen->age()) chosen = prompt;
    }
    if (!chosen) return;
    chosen->restart(value, dx);
    // A prompt taken over in mid-rise is already a child and only needed the restart.
    if (chosen->getParent() != this) {
        chosen->removeFromParentAndCleanup(false);
        addChild(chosen, 1);
    }
}
