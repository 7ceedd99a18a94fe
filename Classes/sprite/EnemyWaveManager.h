// EnemyWaveManager: the stage's attack plan from a wave file. It pre-creates the enemies the
// file needs (per class, the most any single wave asks for), starts waves, and while a wave
// runs fires its timelines one per frame as they fall due, in start-time order. Its update is
// called by the enemy manager, which decides what a cleared wave leads to.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Dictionary;
} // namespace engine

class EnemyManager;
class EWTimeLines;

class EnemyWaveManager : public engine::Node {
public:
    static EnemyWaveManager* create(EnemyManager* manager);
    ~EnemyWaveManager() override;

    // Reads the file, pre-creates its enemies and starts wave 1. False (logged) when the file
    // cannot be read: no waves then, and the driver never waits for a next one.
    bool initFile(const char* path);
    void initEnemysPool();
    void initWaveData();
    void update(float dt) override;

    // Per class, the most enemies of that class any single wave of the file names.
    std::vector<int> largestWaveNeeds() const;

    virtual const std::vector<EWTimeLines*>& getm_pTimeLines() const;
    virtual float getm_fHasRunTime() const { return m_fHasRunTime; }
    virtual void setm_fHasRunTime(float seconds) { m_fHasRunTime = seconds; }
    virtual int getm_nCurTimeLine() const { return m_nCurTimeLine; }
    virtual void setm_nCurTimeLine(int index) { m_nCurTimeLine = index; }
    virtual int getm_nCurWave() const { return m_nCurWave; }
    virtual void setm_nCurWave(int wave) { m_nCurWave = wave; }
    virtual int getm_nWaveNum() const { return m_nWaveNum; }
    virtual void setm_nWaveNum(int waves) { m_nWaveNum = waves; }
    virtual int getm_nOutNumAll() const { return m_nOutNumAll; }
    virtual void setm_nOutNumAll(int outlets) { m_nOutNumAll = outlets; }
    virtual bool getm_bWaitForNextWave() const { return m_bWaitForNextWave; }
    virtual void setm_bWaitForNextWave(bool waiting) { m_bWaitForNextWave = waiting; }
    virtual engine::Dictionary* getm_pPlistDic() const { return m_pPlistDic; }
    const std::string& getFileName() const { return file_; }

private:
    explicit EnemyWaveManager(EnemyManager* manager) : manager_(manager) {}
    engine::Dictionary* waveDictionary(int wave) const;
    static int highestOutletNamed(engine::Dictionary* file);
    void buildTimeLines();
    void reportBadInput() const;

    EnemyManager* manager_;
    // Every wave's timelines, sorted by start time (ties keep the file's order), built once
    // so starting a wave allocates nothing.
    std::vector<std::vector<EWTimeLines*>> waves_;  // a reference each
    float m_fHasRunTime = 0;
    int m_nCurTimeLine = -1;
    int m_nCurWave = 0;
    int m_nWaveNum = 0;
    int m_nOutNumAll = 0;
    bool m_bWaitForNextWave = false;
    engine::Dictionary* m_pPlistDic = nullptr;  // retained
    std::string file_;
};
