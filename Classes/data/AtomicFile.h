// AtomicFile: replaces a file's whole content so that a crash, a kill or a full disk at any
// moment leaves either the old content or the new one, never a mix.
#pragma once

#include <string>
#include <vector>

class AtomicFile {
public:
    // Writes `bytes` to a new, uniquely named file path + ".tmp.XXXXXX" in the same folder,
    // flushes it to the disk and renames it over `path`. On any failure the temporary file
    // is removed, `path` is untouched and false is returned (with a log line naming the file).
    static bool replace(const std::string& path, const std::vector<unsigned char>& bytes);

    // Tests: make the next writes fail after this many bytes (a negative value turns it off).
    static void failWritesAfterBytesForTesting(long bytes);
};
