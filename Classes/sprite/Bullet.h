// Bullet: one projectile on the stage map (hero's bullet, pellet, rocket or turret shot).
// It moves a fixed distance each frame, draws its trail, tests the bullet walls and the
// targets, hurts what it hits, plays its impact effect and then flags itself for removal.
// Bullets are pooled: the pictures a bullet builds stay with it for its next flights, and
// its timed effects (a pellet's life, the impact pictures, the blast) are stepped by the
// weapon manager's frame time instead of engine actions, so steady firing allocates nothing.
#pragma once

#include <vector>

#include "data/GameTypes.h"
#include "engine/Color.h"
#include "engine/Geometry.h"
#include "extension/animation/KeyFrameEvent.h"
#include "sprite/ActionSprite.h"
#include "sprite/BulletTarget.h"

class HTMXTiledMap;
class RayAlgorithm;
namespace engine {
class Action;
class Sprite;
class SpriteFrame;
} // namespace engine

enum BulletKind {
    BULLET_KIND_PISTOL = 20,
    BULLET_KIND_SNIPER = 22,
    BULLET_KIND_PELLET = 23,
    BULLET_KIND_ROCKET = 24,
    BULLET_KIND_MACHINE_GUN = 25,
    BULLET_KIND_BOMB = 26,
    BULLET_KIND_TURRET = 27,
};

// What bullets of a stage fly in and hit: the map (walls), the enemy manager's targets, the
// hero (turret shots) and the ray search of the rockets. Any of them may be absent.
// One enemy as the bullets of one frame see it: its body box is read once per frame, not
// once per bullet (the boxes change only when the enemies move, after the bullets).
struct BulletEnemyBox {
    BulletTarget* target;
    float minX, maxX, minY, maxY;  // the box's edges, as Rect::containsPoint tests them
    bool contains(const engine::Vec2& p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

struct BulletWorld {
    HTMXTiledMap* map = nullptr;
    BulletTargets* targets = nullptr;
    BulletHeroTarget* hero = nullptr;
    RayAlgorithm* ray = nullptr;
    // The enemies' boxes of this frame, in list order; filled by the weapon manager before
    // its bullets fly (empty: the bullets ask each enemy).
    std::vector<BulletEnemyBox> enemyBoxes;
    // How long the gatling's and the shotgun's trails may be drawn this frame; set by the
    // weapon manager from the bullets in flight (Bullet::streakLengthFor).
    float streakLength = 350.0f;
};

class Bullet : public ActionSprite, public KeyFrameEventProtocol {
public:
    static constexpr float kOutsideMargin = 50.0f;
    static constexpr float kStreakLimit = 350.0f;
    // Above this many bullets in flight their trails are drawn shorter, so a dense stream
    // costs the pixels of this many full trails and still reads as one line of fire.
    static constexpr int kFullStreakBullets = 150;
    static constexpr float kShortestStreak = 60.0f;
    static float streakLengthFor(int bulletsInFlight);
    static constexpr float kRocketTurnDegrees = 11.0f;
    static constexpr float kRocketSearchRange = 600.0f;
    static constexpr float kRocketBlastRange = 150.0f;

    Bullet();
    ~Bullet() override;
    // A bullet with one reference for its owner (the pool).
    static Bullet* createPooled(int index);

    virtual ActionState_Bullet getm_eCurActionState() const { return m_eCurActionState; }
    virtual void setm_eCurActionState(ActionState_Bullet s) { m_eCurActionState = s; }
    virtual engine::Vec2 getm_pInitPos() const { return m_pInitPos; }
    virtual void setm_pInitPos(const engine::Vec2& p) { m_pInitPos = p; }
    virtual engine::Vec2 getm_pWillGoToPos() const { return m_pWillGoToPos; }
    virtual void setm_pWillGoToPos(const engine::Vec2& p) { m_pWillGoToPos = p; }
    virtual float getm_fRotate() const { return m_fRotate; }
    virtual void setm_fRotate(float r) { m_fRotate = r; }
    virtual float getm_fRadiansSin() const { return m_fRadiansSin; }
    virtual void setm_fRadiansSin(float v) { m_fRadiansSin = v; }
    virtual float getm_fRadiansCos() const { return m_fRadiansCos; }
    virtual void setm_fRadiansCos(float v) { m_fRadiansCos = v; }
    virtual float getm_fSpeed() const { return m_fSpeed; }
    virtual void setm_fSpeed(float v) { m_fSpeed = v; }
    virtual bool getm_bRemove() const { return m_bRemove; }
    virtual void setm_bRemove(bool v) { m_bRemove = v; }
    virtual int getm_nSleeptime() const { return m_nSleeptime; }
    virtual void setm_nSleeptime(int v) { m_nSleeptime = v; }
    virtual float getm_fHasMoveLengthToUseStreak() const { return m_fHasMoveLengthToUseStreak; }
    virtual void setm_fHasMoveLengthToUseStreak(float v) { m_fHasMoveLengthToUseStreak = v; }
    virtual int getIndex() const { return m_nIndex; }
    virtual void setIndex(int index) { m_nIndex = index; }
    virtual const std::vector<BulletTarget*>& getm_pJuJiHasHurtEnemy() const { return m_pJuJiHasHurtEnemy; }
    virtual float getm_fHurtToHero() const { return m_fHurtToHero; }
    virtual void setm_fHurtToHero(float v) { m_fHurtToHero = v; }

    // Kind, start, angle (radians), sleep frames, points per frame, damage to the hero.
    virtual bool init(int kind, const engine::Vec2& pos, float angle, int sleepFrames, float speed,
                      float hurtToHero);
    void KeyFrameEvent(MigSpriteNode*, const KeyFrameEventParameter&) override {}
    void animationDone(MigSpriteNode*) override { actionDone(); }

    // Resets a pooled bullet before reuse.
    void initData();
    // One frame.
    void update();
    // The timed effects: a pellet's life and the impact picture, then actionDone().
    void stepEffects(float dt);
    void changeState(ActionState_Bullet state);
    // Children and actions off (before going back to the pool).
    void destroy();
    // The end of an impact effect or of a pellet's life.
    void actionDone();

    void setWorld(const BulletWorld* world) { m_pWorld = world; }
    // The gun tier's colour for the body, the trail and the sparks (blood stays red); set
    // before init, back to white by initData.
    void setTint(const engine::Color3B& tint) { m_cTint = tint; }
    const engine::Color3B& getTint() const { return m_cTint; }
    const BulletWorld* getWorld() const { return m_pWorld; }
    engine::Sprite* getBodySprite() const { return m_pBody; }
    engine::Sprite* getStreakSprite() const { return m_bHasStreak ? m_pStreak : nullptr; }
    engine::Sprite* getEffectSprite() const { return m_pEffect; }

    // The rocket's next waypoint.
    void findEnemy();

    // Boss poses that turn bullets into sparks: class 12 in 8..11, 13 in 12..15, 15 in 16..18.
    static bool isArmouredAction(int classId, int actionState);
    // Degrees: from cur towards will by at most step, the shorter way, never past it.
    static float getNextTendDegreesCurToWill_180(float cur, float will, float step);
    static bool isOutsideMap(const engine::Vec2& p);

private:
    // One step along the bullet's line; false (and marked for removal) when it has left the map.
    bool flyStraight(engine::Vec2& p);
    void normalFlight();
    void turretFlight();
    void rocketFlight();
    bool hitsWall(const engine::Vec2& p) const;
    bool alreadyHurt(const BulletTarget* target) const;
    void rememberHurt(BulletTarget* target);
    void forgetHurt();
    // Hit tests against one list; false when the bullet must stop this frame.
    bool testEnemyBoxes(const std::vector<BulletEnemyBox>& boxes);
    // One target: hurt when it takes hits and its box holds the bullet; false when the
    // bullet stops there.
    bool testTarget(BulletTarget* target, bool structures);
    bool testTargets(const std::vector<BulletTarget*>& list, bool structures);
    void startEffect(engine::Sprite*& sprite, int effect);
    void showEffectFrame(int frame);
    void stepRing(float t);
    void playBlast();

    ActionState_Bullet m_eCurActionState = BULLET_FLYING;
    engine::Vec2 m_pInitPos;
    engine::Vec2 m_pWillGoToPos;
    float m_fRotate = 0.0f;
    float m_fRadiansSin = 0.0f;
    float m_fRadiansCos = 0.0f;
    float m_fSpeed = 0.0f;
    bool m_bRemove = false;
    int m_nSleeptime = 0;
    engine::Sprite* m_pBody = nullptr;    // retained; a child while flying
    engine::Sprite* m_pStreak = nullptr;  // retained; a child for kinds 22, 23, 25
    bool m_bHasStreak = false;
    float m_fHasMoveLengthToUseStreak = 0.0f;
    int m_nIndex = 0;
    std::vector<BulletTarget*> m_pJuJiHasHurtEnemy;  // storage kept between flights
    float m_fHurtToHero = 0.0f;

    const BulletWorld* m_pWorld = nullptr;
    engine::Color3B m_cTint = engine::Color3B::white();
    // Impact pictures, built on first use and kept for later flights.
    engine::Sprite* m_pEffect = nullptr;  // retained: the one on screen now
    engine::Sprite* m_pBlood = nullptr;   // retained
    engine::Sprite* m_pSpark = nullptr;   // retained
    engine::Sprite* m_pBlast = nullptr;   // retained
    engine::Sprite* m_pRing = nullptr;    // retained
    int m_nEffect = -1;                   // playing effect, -1 none
    int m_nEffectFrame = -1;
    float m_fEffectTime = 0.0f;
    bool m_bBlastDamageDone = false;
    float m_fPelletWait = 0.0f;  // a pellet waits this long, then fades as long
    float m_fLifeTime = 0.0f;
    bool m_bLifeOver = true;
};
