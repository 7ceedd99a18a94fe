// EWTimeLines: one timeline of a wave: from its start time on, each outlet's queue of names
// leaves that outlet's spawn point, the j-th name waiting delay x j frames.
#pragma once

#include "engine/Ref.h"

namespace engine {
class Dictionary;
} // namespace engine

class EnemyManager;

class EWTimeLines : public engine::Ref {
public:
    static constexpr float kLatestStart = 3600.0f;  // seconds into a wave
    static EWTimeLines* create();
    ~EWTimeLines() override;

    // Keeps the timeline dictionary; its "startTime" becomes the start time.
    bool init(engine::Dictionary* timeline, int outNumAll);
    // Sends every queue of the timeline through the manager.
    void createEnemy(EnemyManager* manager) const;

    virtual float getm_fStartTime() const { return m_fStartTime; }
    virtual void setm_fStartTime(float seconds) { m_fStartTime = seconds; }
    virtual int getm_nOutNumAll() const { return m_nOutNumAll; }
    virtual void setm_nOutNumAll(int outlets) { m_nOutNumAll = outlets; }
    virtual engine::Dictionary* getm_pTimeWaves() const { return m_pTimeWaves; }
    virtual void setm_pTimeWaves(engine::Dictionary* timeline);

private:
    float m_fStartTime = 0;
    int m_nOutNumAll = 0;
    engine::Dictionary* m_pTimeWaves = nullptr;  // retained
};
