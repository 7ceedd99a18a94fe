#include "sprite/EWTimeLines.h"

#include <cstdio>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "sprite/EnemyManager.h"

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
            manager->createAEnemy(nullptr, static_cast<float>(static_cast<int>(delay * static_cast<float>(j))),
                                  name->getCString(), k, engine::Vec2());
        }
    }
}
