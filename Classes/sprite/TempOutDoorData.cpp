/*
 * Fills a door's settings by following two tables: the door's entry gives the numbers and a queue
 * name, and that name finds the array of enemy names in the second table.
 */
#include "sprite/TempOutDoorData.h"

#include "data/PlistDataManager.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"

TempOutDoorData::~TempOutDoorData() { engine::safeRelease(queue); }

bool TempOutDoorData::putData(const char* key)
{
    PlistDataManager* tables = PlistDataManager::shared();
    engine::Dictionary* doors = tables->loadPlist("plist/tempdoorInfo.plist");
    auto* entry = doors && key ? dynamic_cast<engine::Dictionary*>(doors->objectForKey(key)) : nullptr;
    if (!entry) {
        engine::logAt(engine::LogLevel::Error, "plist/tempdoorInfo.plist has no door \"%s\"", key ? key : "");
        return false;
    }
    delay = entry->valueForKey("delay")->floatValue();
    // The text is read as a float and then cut to a whole number, so "120.9" gives 120.
    hp = static_cast<int>(entry->valueForKey("hp")->floatValue());
    maxN = entry->valueForKey("maxN")->intValue();
    const std::string queueName = entry->valueForKey("queue")->getString();
    engine::Dictionary* queues = tables->loadPlist("plist/queue.plist");
    auto* names = queues ? dynamic_cast<engine::Array*>(queues->objectForKey(queueName)) : nullptr;
    if (!names || names->count() == 0) {
        engine::logAt(engine::LogLevel::Error, "plist/queue.plist has no queue \"%s\" (door \"%s\")", queueName.c_str(), key);
        return false;
    }
    // Retained so that the array outlives the table it came from; the destructor gives the
    // reference back. A failure above leaves the previous queue in place, though the numbers may
    // already be new.
    engine::retainAssign(queue, names);
    return true;
}
