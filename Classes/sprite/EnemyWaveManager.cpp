/*
 * Turns a wave plist into a sorted list of timelines per wave and plays the current list against a
 * clock. initFile loads the file, builds the lists, logs bad entries, fills the manager's pools
 * and starts the first wave; the order matters, because each step reads what the earlier ones
 * stored. From then on update adds to the clock and fires at most one timeline per call, raising
 * m_bWaitForNextWave with the last one. initWaveData moves on to the next wave and winds the clock
 * back.
 */
#include "sprite/EnemyWaveManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/String.h"
#include "map/HTMXTiledMap.h"
#include "sprite/EWTimeLines.h"
#include "sprite/EnemyKinds.h"
#include "sprite/EnemyManager.h"

namespace {

// Lives at namespace scope because getm_pTimeLines hands out a reference to it.
const std::vector<EWTimeLines*> kNoTimeLines;

// Matches anywhere in the name, not only at its start, so the unknown-name report skips whatever
// contains one of these pieces.
bool isCommandName(const char* name)
{
    return std::strstr(name, "drop") || std::strstr(name, "pt_") || std::strstr(name, "td_") ||
           std::strstr(name, "showdialog_");
}

// Calls each(outletNumber, outletDictionary, queue) for every outlet of a timeline.
template <class Each>
void forEachQueue(engine::Dictionary* timeline, int outNum, Each each)
{
    char key[16];
    for (int k = 1; k <= outNum; ++k) {
        std::snprintf(key, sizeof key, "out%d", k);
        auto* outlet = timeline ? dynamic_cast<engine::Dictionary*>(timeline->objectForKey(key)) : nullptr;
        if (!outlet) continue;
        // The queue may be null here, when "duilie" is missing or is no array, so the callback
        // must test it. A missing outlet never reaches the callback.
        each(k, outlet, dynamic_cast<engine::Array*>(outlet->objectForKey("duilie")));
    }
}

} // namespace

EnemyWaveManager* EnemyWaveManager::create(EnemyManager* manager)
{
    auto* waves = new EnemyWaveManager(manager);
    if (!waves->init()) {
        // Not yet autoreleased at this point, so a failed object is deleted directly.
        delete waves;
        return nullptr;
    }
    waves->autorelease();
    return waves;
}

// Gives back the reference buildTimeLines took on each timeline and the one initFile took on the
// plist.
EnemyWaveManager::~EnemyWaveManager()
{
    for (auto& wave : waves_)
        for (EWTimeLines* timeline : wave) timeline->release();
    engine::safeRelease(m_pPlistDic);
}

bool EnemyWaveManager::initFile(const char* path)
{
    file_ = path ? path : "";
    engine::Dictionary* file = engine::plist::dictionaryFromFile(file_);
    if (!file) {
        engine::logAt(engine::LogLevel::Error, "wave file %s cannot be read: the stage has no waves", file_.c_str());
        return false;
    }
    engine::retainAssign(m_pPlistDic, file);
    // A damaged count cannot make more waves than the file has entries, nor more outlets
    // than its timelines name, so it never costs memory or time out of proportion.
    m_nWaveNum = std::clamp(file->valueForKey("waveNum")->intValue(), 0, static_cast<int>(file->count()));
    // With outNum 50 in the file and out4 the highest outlet its timelines use, this gives 4.
    m_nOutNumAll = std::clamp(file->valueForKey("outNum")->intValue(), 0, highestOutletNamed(file));
    // Zero, because initWaveData adds 1 before it starts a wave; a second file therefore begins at
    // wave 1 too.
    m_nCurWave = 0;
    buildTimeLines();
    reportBadInput();
    initEnemysPool();
    initWaveData();
    return true;
}

int EnemyWaveManager::highestOutletNamed(engine::Dictionary* file)
{
    // Starting at 0 keeps the upper bound for std::clamp from falling below its lower bound, which
    // would be undefined.
    int highest = 0;
    for (const auto& entry : *file) {
        auto* wave = dynamic_cast<engine::Dictionary*>(entry.second);
        auto* timelines = wave ? dynamic_cast<engine::Array*>(wave->objectForKey("timelines")) : nullptr;
        for (unsigned int i = 0; timelines && i < timelines->count(); ++i) {
            auto* timeline = dynamic_cast<engine::Dictionary*>(timelines->objectAtIndex(i));
            if (!timeline) continue;
            for (const auto& key : *timeline) {
                const std::string& name = key.first.strKey;
                // "out12" hands "12" to atoi and counts as 12; a key such as "outside" reads as 0
                // and changes nothing.
                if (name.compare(0, 3, "out") == 0) highest = std::max(highest, std::atoi(name.c_str() + 3));
            }
        }
    }
    return highest;
}

engine::Dictionary* EnemyWaveManager::waveDictionary(int wave) const
{
    if (!m_pPlistDic) return nullptr;
    char key[24];
    std::snprintf(key, sizeof key, "wave%d", wave);
    return dynamic_cast<engine::Dictionary*>(m_pPlistDic->objectForKey(key));
}

void EnemyWaveManager::buildTimeLines()
{
    // Each wave gets its slot even if its dictionary or timelines are missing, so index w - 1
    // stays in step with wave w.
    waves_.assign(static_cast<size_t>(std::max(m_nWaveNum, 0)), {});
    for (int w = 1; w <= m_nWaveNum; ++w) {
        std::vector<EWTimeLines*>& list = waves_[static_cast<size_t>(w - 1)];
        engine::Dictionary* wave = waveDictionary(w);
        auto* timelines = wave ? dynamic_cast<engine::Array*>(wave->objectForKey("timelines")) : nullptr;
        if (!timelines) continue;
        for (unsigned int i = 0; i < timelines->count(); ++i) {
            auto* dictionary = dynamic_cast<engine::Dictionary*>(timelines->objectAtIndex(i));
            if (!dictionary) continue;
            EWTimeLines* timeline = EWTimeLines::create();
            timeline->init(dictionary, m_nOutNumAll);
            timeline->retain();
            list.push_back(timeline);
        }
        // Fired in time order: an earlier-timed entry written later in the file still goes first.
        std::stable_sort(list.begin(), list.end(), [](const EWTimeLines* a, const EWTimeLines* b) {
            // Must remain a strict less-than: with <=, equal times would break the ordering
            // std::stable_sort requires.
            return a->getm_fStartTime() < b->getm_fStartTime();
        });
    }
}

// Only logs and changes nothing. A problem repeated over many timelines is written once per call,
// through the set below; an empty wave is logged for each such wave.
void EnemyWaveManager::reportBadInput() const
{
    const int spawnPoints = manager_ && manager_->getMap() ? static_cast<int>(manager_->getMap()->entries().size()) : 0;
    std::set<std::string> reported;
    // insert().second is true only the first time a text is seen. A missing queue is stored as
    // "queue out3" and a missing spawn point as "out3", so one outlet can report both.
    auto once = [&reported](const std::string& what) { return reported.insert(what).second; };
    for (int w = 1; w <= m_nWaveNum; ++w) {
        if (waves_[static_cast<size_t>(w - 1)].empty())
            engine::logAt(engine::LogLevel::Error, "wave file %s: wave%d has no timelines", file_.c_str(), w);
        for (const EWTimeLines* timeline : waves_[static_cast<size_t>(w - 1)]) {
            forEachQueue(timeline->getm_pTimeWaves(), m_nOutNumAll,
                         [&](int k, engine::Dictionary*, engine::Array* queue) {
                             char outlet[16];
                             std::snprintf(outlet, sizeof outlet, "out%d", k);
                             if (!queue) {
                                 if (once(std::string("queue ") + outlet))
                                     engine::logAt(engine::LogLevel::Error, "wave file %s: %s has no \"duilie\" queue",
                                                   file_.c_str(), outlet);
                                 // Leaves only this outlet's callback; forEachQueue goes on with
                                 // the next outlet.
                                 return;
                             }
                             if (k > spawnPoints && once(outlet))
                                 engine::logAt(engine::LogLevel::Error,
                                               "wave file %s: %s sends from a spawn point the map lacks", file_.c_str(),
                                               outlet);
                             for (unsigned int j = 0; j < queue->count(); ++j) {
                                 auto* name = dynamic_cast<engine::String*>(queue->objectAtIndex(j));
                                 if (!name || isCommandName(name->getCString())) continue;
                                 if (!EnemyManager::isKnownEnemyName(name->getCString()) && once(name->getString()))
                                     engine::logAt(engine::LogLevel::Error,
                                                   "wave file %s names \"%s\", which the enemy table lacks",
                                                   file_.c_str(), name->getCString());
                             }
                         });
        }
    }
}

// Takes the maximum over the waves and not the sum: if wave 1 names 4 enemies of a class and wave
// 2 names 6, the result is 6. Within one wave the queues of all its timelines add up.
std::vector<int> EnemyWaveManager::largestWaveNeeds() const
{
    std::vector<int> most(kEnemyClassCount, 0);
    for (const auto& wave : waves_) {
        int needs[kEnemyClassCount] = {};
        for (const EWTimeLines* timeline : wave) {
            forEachQueue(timeline->getm_pTimeWaves(), m_nOutNumAll, [&needs](int, engine::Dictionary*, engine::Array* queue) {
                if (!queue) return;
                for (unsigned int j = 0; j < queue->count(); ++j) {
                    auto* name = dynamic_cast<engine::String*>(queue->objectAtIndex(j));
                    const int enemyClass = name ? EnemyKinds::classOfName(name->getCString()) : -1;
                    // A negative class, as for an entry that is no string, must not be used as an
                    // index.
                    if (enemyClass >= 0) ++needs[enemyClass];
                }
            });
        }
        for (int c = 0; c < kEnemyClassCount; ++c) most[static_cast<size_t>(c)] = std::max(most[static_cast<size_t>(c)], needs[c]);
    }
    return most;
}

void EnemyWaveManager::initEnemysPool()
{
    if (!manager_) return;
    // Pools live as long as the stage (bullets may still remember their enemies), so a later
    // endless file only adds what its largest wave needs beyond what the pools hold.
    const std::vector<int> needs = largestWaveNeeds();
    // Counting starts at what the pool already holds: with 6 pooled and 9 needed it adds 3, and
    // with 4 needed it adds none.
    for (int c = 0; c < kEnemyClassCount; ++c)
        for (int i = manager_->pooledCount(c); i < needs[static_cast<size_t>(c)]; ++i) manager_->addAEnemyToPool(c);
}

// Steps the wave number first, since getm_pTimeLines below looks up the list by it. After the last
// wave it wraps to 1.
void EnemyWaveManager::initWaveData()
{
    m_bWaitForNextWave = false;
    m_nCurWave += 1;
    if (m_nCurWave > m_nWaveNum) m_nCurWave = 1;
    m_fHasRunTime = 0;
    // One before the first index, so update begins looking at timeline 0.
    m_nCurTimeLine = -1;
    // A wave without timelines has nothing to wait for; without this the stage would hang.
    if (getm_pTimeLines().empty()) m_bWaitForNextWave = true;
}

// A wave number outside the built lists, as when the file could not be read, gives the empty list
// instead of an index past the end.
const std::vector<EWTimeLines*>& EnemyWaveManager::getm_pTimeLines() const
{
    if (m_nCurWave < 1 || m_nCurWave > static_cast<int>(waves_.size())) return kNoTimeLines;
    return waves_[static_cast<size_t>(m_nCurWave - 1)];
}

// With start times 1, 1 and 3 and steps of 0.5, nothing fires at 1.0 because the comparison is
// strict. The first goes at 1.5, the second at 2.0, and the third at 3.5, which also raises the
// waiting flag.
void EnemyWaveManager::update(float dt)
{
    m_fHasRunTime += dt;
    const std::vector<EWTimeLines*>& timelines = getm_pTimeLines();
    const int count = static_cast<int>(timelines.size());
    // Resumes after the last fired timeline, so none fires twice in a wave; once the last has gone
    // the loop has nothing left to do.
    for (int i = m_nCurTimeLine + 1; i < count; ++i) {
        if (timelines[static_cast<size_t>(i)]->getm_fStartTime() < m_fHasRunTime) {
            m_nCurTimeLine = i;
            timelines[static_cast<size_t>(i)]->createEnemy(manager_);
            if (i == count - 1) m_bWaitForNextWave = true;
            return;
        }
    }
}
