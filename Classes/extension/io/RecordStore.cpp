/*
 * Maps record names to files through pathOfRecord, which the existence test and the opening share,
 * so both look at the same file.
 */
#include "extension/io/RecordStore.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

std::string RecordStore::pathOfRecord(const char* name)
{
    // A null name counts as empty and gives a file called "_db".
    return engine::FileUtils::getInstance()->getWritablePath() + (name ? name : "") + "_db";
}

bool RecordStore::isExis(const char* name)
{
    std::string path = pathOfRecord(name);
    engine::log("RecordStore::isExis %s", path.c_str());
    FILE* stream = std::fopen(path.c_str(), "r");
    if (!stream) return false;
    std::fclose(stream);
    return true;
}

FILE* RecordStore::openRecordStore(const char* name, RMS_Operator op)
{
    std::string path = pathOfRecord(name);
    engine::log("RecordStore::openRecordStore %s", path.c_str());
    return std::fopen(path.c_str(), op == RMS_WRITE ? "wb" : "rb");
}
