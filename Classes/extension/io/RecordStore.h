// RecordStore: names, tests and opens the game's binary record files in the writable folder.
#pragma once

#include <cstdio>
#include <string>

// How a record file is opened: RMS_READ with "rb", RMS_WRITE with "wb" (creates or truncates).
enum RMS_Operator {
    RMS_READ = 0,
    RMS_WRITE = 1,
};

class RecordStore {
public:
    // The file that holds the record `name`: writable folder + name + "_db".
    static std::string pathOfRecord(const char* name);
    // True when the record file can be opened for reading; the file is closed again at once.
    static bool isExis(const char* name);
    // Opens the record file; nullptr when it cannot be opened. The caller closes the stream.
    static FILE* openRecordStore(const char* name, RMS_Operator op);
};
