// Hero: the player's character on the stage map. Two animation nodes (body and gun in hand)
// drawn in sixteen directions; walks where the move stick points and slides along walls;
// turns to the nearest enemy in automatic aim; takes hits with a dodge chance and damage
// reductions (red flash, screen shake) and dies at zero hit points; applies pick-ups; and
// carries the anger gauge. The stage creates it, puts it on the map, hands it its ports
// (HeroPorts.h: the sticks, the weapons and the stage) and updates it.
#pragma once

#include "data/GameTypes.h"
#include "engine/Geometry.h"
#include "extension/animation/KeyFrameEvent.h"
#include "sprite/ActionSprite.h"
#include "sprite/HeroPorts.h"

namespace engine {
class ParticleSystem;
class ProgressTimer;
class Sprite;
} // namespace engine
class MigSpriteNode;
class HeroHurtFlash;

// Timed hero states (only invincibility exists).
enum HeroState {
    HERO_STATE_INVINCIBLE = 0,
    HERO_STATE_COUNT = 1,
};

class Hero : public ActionSprite, public KeyFrameEventProtocol {
public:
    static constexpr float kWalkSpeed = 155.0f;
    static constexpr float kMapMargin = 20.0f;       // never nearer the map edge than this
    static constexpr float kInvincibleSeconds = 3.0f;
    static constexpr float kAutoAimRange = 447.0f;

    ENGINE_CREATE_FUNC(Hero)
    Hero();
    ~Hero() override;
    bool init() override;
    void update(float dt) override;

    virtual ActionState_Hero getm_ePreActionState() const { return m_ePreActionState; }
    virtual void setm_ePreActionState(ActionState_Hero s) { m_ePreActionState = s; }
    virtual ActionState_Hero getm_eCurActionState() const { return m_eCurActionState; }
    virtual void setm_eCurActionState(ActionState_Hero s) { m_eCurActionState = s; }
    virtual ActionState_Hero getm_eNextActionState() const { return m_eNextActionState; }
    virtual void setm_eNextActionState(ActionState_Hero s) { m_eNextActionState = s; }
    virtual EightDirection getm_eDirection() const { return m_eDirection; }
    virtual void setm_eDirection(EightDirection d) { m_eDirection = d; }
    virtual float getm_fWalkSpeed() const { return m_fWalkSpeed; }
    virtual void setm_fWalkSpeed(float v) { m_fWalkSpeed = v; }
    virtual float getm_fRadians() const { return m_fRadians; }
    virtual void setm_fRadians(float v) { m_fRadians = v; }
    virtual float getm_fAimRadians() const { return m_fAimRadians; }
    virtual void setm_fAimRadians(float v) { m_fAimRadians = v; }
    virtual engine::Rect getm_rBodyRedRect() const { return m_rBodyRedRect; }
    virtual void setm_rBodyRedRect(const engine::Rect& r) { m_rBodyRedRect = r; }
    virtual engine::Rect getm_rBodyGreenRect() const { return m_rBodyGreenRect; }
    virtual void setm_rBodyGreenRect(const engine::Rect& r) { m_rBodyGreenRect = r; }
    virtual engine::Rect getm_rGunRedRect() const { return m_rGunRedRect; }
    virtual void setm_rGunRedRect(const engine::Rect& r) { m_rGunRedRect = r; }
    virtual float getm_fHP() const { return m_fHP; }
    virtual void setm_fHP(float v) { m_fHP = v; }
    virtual float getm_fMaxHP() const { return m_fMaxHP; }
    virtual void setm_fMaxHP(float v) { m_fMaxHP = v; }
    virtual MigSpriteNode* getm_pBodyAnim() const { return m_pBodyAnim; }
    virtual void setm_pBodyAnim(MigSpriteNode* node);
    virtual MigSpriteNode* getm_pGunAnim() const { return m_pGunAnim; }
    virtual void setm_pGunAnim(MigSpriteNode* node);
    virtual engine::ProgressTimer* getm_pAndBulletProgressTimer() const { return m_pAndBulletProgressTimer; }
    virtual void setm_pAndBulletProgressTimer(engine::ProgressTimer* timer);
    virtual engine::Sprite* getm_pInvincibleSprite() const { return m_pInvincibleSprite; }
    virtual void setm_pInvincibleSprite(engine::Sprite* sprite);
    virtual int getm_nHasGetHurtNum() const { return m_nHasGetHurtNum; }
    virtual void setm_nHasGetHurtNum(int n) { m_nHasGetHurtNum = n; }
    virtual float getm_fCurAnger() const { return m_fCurAnger; }
    virtual void setm_fCurAnger(float v) { m_fCurAnger = v; }
    virtual float getm_fMaxAnger() const { return m_fMaxAnger; }
    virtual void setm_fMaxAnger(float v) { m_fMaxAnger = v; }
    virtual int getm_nSkillPointNum() const { return m_nSkillPointNum; }
    virtual void setm_nSkillPointNum(int n) { m_nSkillPointNum = n; }
    // What the hero reads and asks of the HUD, the weapons and the stage; not owned (the
    // stage's adapter or a test's doubles), any may be absent.
    void setPorts(const HeroPorts& ports) { m_ports = ports; }
    const HeroPorts& getPorts() const { return m_ports; }

    void KeyFrameEvent(MigSpriteNode* node, const KeyFrameEventParameter& parameter) override;
    void animationDone(MigSpriteNode* node) override;

    // Action and facing, with the two clips that show them; nothing when both are
    // unchanged and `force` is off.
    void changeAction(ActionState_Hero state, EightDirection direction, bool force);
    void changeAction(int state, int direction, bool force)
    {
        changeAction(static_cast<ActionState_Hero>(state), static_cast<EightDirection>(direction), force);
    }
    // The sixteen-direction bucket of an angle (radians, counter-clockwise from the right).
    static EightDirection getDir_From_To_Point(float radians);
    // The direction of to - from; also stores that vector's angle in m_fRadians.
    EightDirection getDir_From_To_Point(const engine::Vec2& from, const engine::Vec2& to);

    // A hit: only while the stage runs and the hero is not invincible.
    void do_Hurt(float damage);
    void hitProps(int kind, int value);
    // Hit points change clamped to 0 .. m_fMaxHP.
    void alter_m_nHP(float delta);
    void changeGunType(int slot);

    void updateBodyTwoBoundingBox();
    void updateGunBoundingBox();
    void rightGunAndBodyPosition();

    void initAllHeroState();
    void addOneHeroState(int state);
    void updateHeroState(float dt);
    bool isHeroHasAHeroState(int state) const;
    // The reload ring shows fraction x 100 percent.
    void updateAndBulletProgress(float fraction);

    void addAnger(int n);
    void reduceAnger(int n);
    void useAnger(int choice);
    // The pick-up sparkle on the hero.
    void add_Particle_1();

    // One walking step of this frame from the move stick's angle, with wall sliding.
    void changeHeroPos(float dt);
    void checkCollidesToAddPos(const engine::Vec2& step);
    const engine::Vec2& getm_pStepPos() const { return m_pStepPos; }

private:
    engine::ParticleSystem* m_pPickUpSparkle = nullptr;  // child, made at the first pick-up
    // The gun type in hand (the weapon manager's current slot), GUN_NONE without one.
    int gunInHand() const;
    bool moveHeld() const;
    void showHurtFlash();
    void autoAim();

    ActionState_Hero m_ePreActionState = HERO_STAND;
    ActionState_Hero m_eCurActionState = HERO_STAND;
    ActionState_Hero m_eNextActionState = HERO_STAND;
    EightDirection m_eDirection = DIR_DOWN;
    float m_fWalkSpeed = 0;
    float m_fRadians = 0;
    float m_fAimRadians = 0;
    engine::Rect m_rBodyRedRect;
    engine::Rect m_rBodyGreenRect;
    engine::Rect m_rGunRedRect;
    float m_fHP = 0;
    float m_fMaxHP = 0;
    MigSpriteNode* m_pBodyAnim = nullptr;                     // retained, child
    MigSpriteNode* m_pGunAnim = nullptr;                      // retained, child
    engine::ProgressTimer* m_pAndBulletProgressTimer = nullptr;  // retained, child
    engine::Sprite* m_pInvincibleSprite = nullptr;            // retained, child
    int m_nHasGetHurtNum = 0;
    float m_fCurAnger = 0;
    float m_fMaxAnger = 0;
    int m_nSkillPointNum = 0;
    float m_aHeroStateTime[HERO_STATE_COUNT] = {-1.0f};
    engine::Vec2 m_pStepPos;
    HeroPorts m_ports;
    // Retained, made at the first hit; left on its layer at the end (the layer may be
    // going away with this hero inside it).
    HeroHurtFlash* m_pHurtFlash = nullptr;
};
