// Prop: one thing lying on the battlefield to be picked up, or falling and bursting there: a
// coin (kind 40), a diamond (42), a falling bomb of the bomb skill (45), a gun gift (46-51)
// or a supply box holding the drop good of its kind (0-6). Its PropManager advances it once
// a frame; its flights, fades and frame strips run in that step (see PropMotion.h), so a
// paused battle freezes them and a pooled prop is reused without making anything new.
#pragma once

#include "data/GameTypes.h"
#include "engine/Geometry.h"
#include "extension/animation/KeyFrameEvent.h"
#include "sprite/ActionSprite.h"
#include "sprite/PropMotion.h"

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}

class MigSpriteNode;
class PropManager;

class Prop : public ActionSprite, public KeyFrameEventProtocol {
public:
    // Kind numbers (m_nClass_Id) besides the supply boxes 0..6.
    static constexpr int kCoin = 40;
    static constexpr int kDiamond = 42;
    static constexpr int kFallingBomb = 45;
    static constexpr int kFirstGunGift = 46;  // gift id 1
    static constexpr int kLastGunGift = 51;   // gift id 6
    static constexpr int kLastSupplyBox = 6;

    // Pick-up radii ("near" is strictly closer) and lifetimes.
    static constexpr float kPickRadius = 100.0f;
    static constexpr float kSupplyBoxPickRadius = 50.0f;
    static constexpr int kGroundFrames = 500;          // coins and diamonds
    static constexpr float kSupplyBoxSeconds = 600.0f;
    static constexpr float kFadeSeconds = 10.0f;

    static bool isSupplyBox(int kind) { return kind >= 0 && kind <= kLastSupplyBox; }
    static bool isGunGift(int kind) { return kind >= kFirstGunGift && kind <= kLastGunGift; }

    // Null when init fails. `owner` (may be null) is asked for the hero and the effects.
    static Prop* create(int kind, const engine::Vec2& start, const engine::Vec2& end, int delay,
                        PropManager* owner = nullptr);
    ~Prop() override;

    // Builds the kind's pictures, then starts it as restart() does.
    bool init(int kind, const engine::Vec2& start, const engine::Vec2& end, int delay);
    // Starts the prop again from its kind's first state: a pooled prop's next life.
    void restart(const engine::Vec2& start, const engine::Vec2& end, int delay);

    void update(float dt) override;
    // The end of a flight, a pick-up flight, a fade or a burst (by kind and state).
    void actionCallBack();
    // The falling bomb has landed: it bursts.
    void moveOverToBombCallBack();
    void KeyFrameEvent(MigSpriteNode* node, const KeyFrameEventParameter& parameter) override;
    // The supply box's burst clip has played: the goods show.
    void animationDone(MigSpriteNode* node) override;

    virtual MigSpriteNode* getm_pAnim() const { return m_pAnim; }
    virtual void setm_pAnim(MigSpriteNode* anim);
    virtual engine::Sprite* getm_pSprite() const { return m_pSprite; }
    virtual void setm_pSprite(engine::Sprite* sprite);
    virtual engine::Vec2 getm_pEndPos() const { return m_pEndPos; }
    virtual void setm_pEndPos(const engine::Vec2& end) { m_pEndPos = end; }
    virtual ActionState_Prop getm_eCurActionState() const { return m_eCurActionState; }
    virtual void setm_eCurActionState(ActionState_Prop state) { m_eCurActionState = state; }
    virtual bool getm_bRemove() const { return m_bRemove; }
    virtual void setm_bRemove(bool remove) { m_bRemove = remove; }
    virtual int getm_nLifeLength() const { return m_nLifeLength; }
    virtual void setm_nLifeLength(int frames) { m_nLifeLength = frames; }
    virtual float getm_fLifeLength() const { return m_fLifeLength; }
    virtual void setm_fLifeLength(float seconds) { m_fLifeLength = seconds; }
    // Kept for the drops' field set; no kind reads them.
    virtual int getm_nAcceleration() const { return m_nAcceleration; }
    virtual void setm_nAcceleration(int value) { m_nAcceleration = value; }
    virtual int getm_nVelocity() const { return m_nVelocity; }
    virtual void setm_nVelocity(int value) { m_nVelocity = value; }
    virtual int getm_nDelayCount() const { return m_nDelayCount; }
    virtual void setm_nDelayCount(int frames) { m_nDelayCount = frames; }
    virtual int getm_nValue() const { return m_nValue; }
    virtual void setm_nValue(int value) { m_nValue = value; }

    void setOwner(PropManager* owner) { m_pOwner = owner; }
    // Place in its pool (NodePool).
    int getIndex() const { return m_nIndex; }
    void setIndex(int index) { m_nIndex = index; }
    // The gift id 1..6 of a gun gift, else 0.
    int giftId() const { return isGunGift(m_nClass_Id) ? m_nClass_Id - kFirstGunGift + 1 : 0; }
    // The picture that fades (coins, diamonds), null for other kinds.
    engine::Sprite* fadingPicture() const { return m_pPicture; }

private:
    void buildCoin();
    void buildDiamond();
    void buildFallingBomb();
    void buildGlint(const engine::Vec2& at);
    void buildGoods(const char* iconFrame);  // icon, glow and sparkles of a gift or a box
    void buildSupplyBox();

    void updateCoinOrDiamond();
    void updateSupplyBox(float dt);
    void updateGunGift();
    void stepPictures(float dt);
    bool heroIsNear(float radius) const;
    void startFade();
    void flyToHero();
    void showGoods();  // the box has burst: its goods lie ready
    void collect();  // the gain of a coin, diamond or box; the prop is finished

    MigSpriteNode* m_pAnim = nullptr;   // retained
    engine::Sprite* m_pSprite = nullptr;  // retained
    engine::Vec2 m_pEndPos;
    ActionState_Prop m_eCurActionState = PROP_APPEARING;
    bool m_bRemove = false;
    int m_nLifeLength = 0;
    float m_fLifeLength = 0;
    int m_nAcceleration = 0;
    int m_nVelocity = 0;
    int m_nDelayCount = 0;
    int m_nValue = 0;

    PropManager* m_pOwner = nullptr;
    int m_nIndex = -1;
    engine::Sprite* m_pPicture = nullptr;  // child: the coin, diamond or falling bomb
    engine::Sprite* m_pBurst = nullptr;    // child: the falling bomb's burst
    engine::Sprite* m_pGlint = nullptr;    // child: twinkles on a lying coin or diamond
    engine::Sprite* m_pIcon = nullptr;     // child of m_pSprite: the bobbing goods icon
    engine::Sprite* m_pGlow = nullptr;     // child of m_pSprite
    engine::ParticleSystem* m_pSparkles = nullptr;  // child of m_pSprite
    PropPath m_path;   // the flight of a coin or bomb, the pick-up flight of a coin
    PropFade m_fade;   // a coin or diamond whose lifetime ended
    FrameStrip m_pictureFrames;
    FrameStrip m_glowFrames;
    FrameStrip m_burstFrames;
    PropBob m_bob;
    PropTwinkle m_twinkle;
};
