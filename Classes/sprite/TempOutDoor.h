// TempOutDoor: a spawn door of the map. Woken by a wave, it opens and then sends enemies
// from its queue, never more than its maximum at once, until the player destroys it. While
// it sends, the wave cannot end.
#pragma once

#include <memory>
#include <string>

#include "sprite/Enemy.h"
#include "sprite/TempOutDoorData.h"

namespace engine {
class Dictionary;
} // namespace engine

class TempOutDoor : public Enemy {
public:
    enum State { DORMANT = 0, WAKING = 1, OPENING = 2, SENDING = 3, DESTROYED = 4 };
    static constexpr int kClassId = 100;
    static constexpr float kHPBarHeight = 115;

    // The map object's dictionary ("name", "plist", "x", "y"); its manager sends through it.
    static TempOutDoor* create(engine::Dictionary* object, EnemyManager* manager);
    virtual bool init(engine::Dictionary* object);

    virtual int getm_nActionState() const { return m_nActionState; }
    virtual void setm_nActionState(int state) { m_nActionState = state; }
    int getLiveCount() const { return liveCount_; }
    void enemyRemoved();  // one of its enemies left the map
    const std::string& getName() const { return name_; }
    const TempOutDoorData& getData() const { return data_; }

    // Wakes after `frames` frames; a door without table data stays shut.
    void activeThis(float frames);
    void update(float dt) override;
    virtual bool bCanNotHurtPT() const;
    // Bullets see the door as its own hit test says.
    bool bCanNotHurt() const override { return bCanNotHurtPT(); }
    void changeToHurt(int bulletKind) override;
    void KeyFrameEvent(MigSpriteNode*, const KeyFrameEventParameter&) override {}
    void animationDone(MigSpriteNode* node) override;

private:
    int m_nActionState = DORMANT;
    int liveCount_ = 0;
    std::string name_;
    float wakeFrames_ = 0;
    TempOutDoorData data_;
    bool hasData_ = false;
    float sendTimer_ = 0;
    unsigned int queueIndex_ = 0;
};
