// Turret: a gun emplacement of the map. Woken by a wave, it rises and then fires at the
// hero whenever the hero comes within its range, until it is destroyed. It has no HP bar.
#pragma once

#include "sprite/Enemy.h"

class Turret : public Enemy {
public:
    enum State { DORMANT = 0, WAKING = 1, FIRING = 2, DESTROYED = 3, READY = 4, RISING = 5, HIT = 6, GONE = 7 };
    static constexpr int kClassId = 101;

    // `name` is its enemy-table entry ("paota_%d").
    static Turret* create(const char* name, EnemyManager* manager);
    virtual bool init(const char* name);

    int getTurretState() const { return turretState_; }
    int getAttackDistance() const { return m_nAttackDis; }
    void activeThisTurret(float frames);
    void update(float dt) override;
    virtual bool bCanNotHurtPT() const;
    bool bCanNotHurt() const override { return bCanNotHurtPT(); }
    void changeToHurt(int bulletKind) override;
    void KeyFrameEvent(MigSpriteNode* node, const KeyFrameEventParameter& parameter) override;
    void animationDone(MigSpriteNode* node) override;

private:
    void play(const char* clip, bool loop, int state);

    int turretState_ = DORMANT;
    float wakeFrames_ = 0;
};
