// GameRecord: writes and reads the two save records (the main record with money, player and
// world progress, and the small second record).
#pragma once

#include <cstdio>
#include <string>

#define MAIN_RECORD_NAME "ashgrovesiege"
#define SECOND_RECORD_NAME "ashg20150416"

class GameRecord {
public:
    // Writes both records. Each goes to a temporary file in the same folder that is flushed
    // and then renamed over the old record, so a save interrupted at any point leaves either
    // the old or the new progress on disk, never a half-written record. A copy of each good
    // record is kept beside it as its backup.
    static void writeRMS();
    // Reads both records. A damaged record (one that ends early or runs on past its last
    // item) is not used: its backup is read instead, with one log line, and when the backup
    // is damaged too the progress in use stays. A missing record with a sound backup is read
    // from the backup and put back in place from it, with one log line.
    static void readRMS();
    // True when neither the main record nor its backup is on disk: only then is this a new
    // game. A missing record whose backup is still there is read from the backup.
    static bool isFirstLaunch();
    // True once readRMS() has run since the world was made: only then does the progress in
    // memory stand for the player's saves.
    static bool hasReadRecords();
    // The world was destroyed: what was read is gone with it.
    static void forgetReadRecords();
    // The backup file kept beside a record file.
    static std::string backupPathOf(const std::string& recordPath);

    // The record bodies, exposed so that tests can write to any stream.
    static void writeMainRecord(FILE* file);
    static void writeSecondRecord(FILE* file);
};
