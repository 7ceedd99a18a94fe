// GameRecord: writes and reads the two save records (the main record with money, player and
// world progress, and the small second record).
#pragma once

#include <cstdio>

#define MAIN_RECORD_NAME "ashgrovesiege"
#define SECOND_RECORD_NAME "ashg20150416"

class GameRecord {
public:
    // Writes both records. Each goes to a temporary file in the same folder that is flushed
    // and then renamed over the old record, so a save interrupted at any point leaves either
    // the old or the new progress on disk, never a half-written record.
    static void writeRMS();
    static void readRMS();

    // The record bodies, exposed so that tests can write to any stream.
    static void writeMainRecord(FILE* file);
    static void readMainRecord(FILE* file);
    static void writeSecondRecord(FILE* file);
    static void readSecondRecord(FILE* file);
};
