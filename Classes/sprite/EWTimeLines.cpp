#include "sprite/EWTimeLines.h"

#include <algorithm>
#include <cstdio>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "sprite/EnemyManager.h"

namespace {

// The j-th name waits delay x j frames (truncated); a damaged delay (negative, not a number,
// huge) is held to [0, an hour] so the count stays a whole number of frames.
float waitFrames(float delay, unsigned int j)
{
    constexpr float kLongest = 60.0f * 60.0f * 60.0f;
    const float frames = delay * static_cast<float>(j);
    if (!(frames >= 0)) return 0;
    return static_cast<float>(static_cast<int>(std::min(frames, kLongest)));
}

} // namespace

EWTimeLines* EWTimeLines::create()
{
    auto* timeline = new EWTimeLines();
    timeline->autorelease();
    return timeline;
}

EWTimeLines::~EWTimeLines() { engine::safeRelease(m_pTimeWaves); }

void EWTimeLines::setm_pTimeWaves(engine::Dictionary* timeline) { engine::retainAssign(m_pTimeWaves, timeline); }

bool EWTimeLines::init(engine::Dictionary* timeline, int outNumAll)
{
    setm_pTimeWaves(timeline);
    m_nOutNumAll = outNumAll;
    m_fStartTime = timeline ? timeline->valueForKey("startTime")->floatValue() : 0.0f;
    // Not a number or beyond an hour would never fire and hold the wave for good.
    if (!(m_fStartTime <= kLatestStart)) m_fStartTime = m_fStartTime > 0 ? kLatestStart : 0.0f;
    return timeline != nullptr;
}

void EWTimeLines::createEnemy(EnemyManager* manager) const
{
    if (!manager || !m_pTimeWaves) return;
    char key[16];
    for (int k = 1; k <= m_nOutNumAll; ++k) {
        std::snprintf(key, sizeof key, "out%d", k);
        auto* outlet = dynamic_cast<engine::Dictionary*>(m_pTimeWaves->objectForKey(key));
        auto* queue = outlet ? dynamic_cast<engine::Array*>(outlet->objectForKey("duilie")) : nullptr;
        if (!queue) continue;
        const float delay = outlet->valueForKey("delay")->floatValue();
        for (unsigned int j = 0; j < queue->count(); ++j) {
            auto* name = dynamic_cast<engine::String*>(queue->objectAtIndex(j));
            if (!name) continue;
            manager->createAEnemy(nullptr, waitFrames(delay, j), name->getCString(), k, engine::Vec2());
        }
    }
}
