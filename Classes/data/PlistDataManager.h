// PlistDataManager: property-list dictionaries cached by file name for the life of the game.
#pragma once

#include <string>

#include "engine/Dictionary.h"

class PlistDataManager {
public:
    static PlistDataManager* shared();
    static void purgeShared();

    // The cached dictionary, or the file read, cached and returned; a missing file gives
    // null and is not cached.
    engine::Dictionary* loadPlist(const char* fileName);
    void releaseAllPList();

private:
    PlistDataManager();
    ~PlistDataManager();
    engine::Dictionary* cache_ = nullptr;
};
