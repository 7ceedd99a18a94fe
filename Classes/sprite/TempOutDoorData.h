// TempOutDoorData: a spawn door's settings from "plist/tempdoorInfo.plist": seconds between
// sends, hit points, the most enemies out at once, and its queue of enemy names (the array
// stored under the entry's "queue" text in "plist/queue.plist").
#pragma once

#include <string>

namespace engine {
class Array;
} // namespace engine

class TempOutDoorData {
public:
    TempOutDoorData() = default;
    TempOutDoorData(const TempOutDoorData&) = delete;
    TempOutDoorData& operator=(const TempOutDoorData&) = delete;
    virtual ~TempOutDoorData();

    // Reads the entry `key`; false (logged once, naming the table and the key) when the
    // entry or its queue is missing, and the door then never sends.
    virtual bool putData(const char* key);

    float delay = 0;
    int hp = 0;
    int maxN = 0;
    engine::Array* queue = nullptr;  // retained; strings
};
