// IOHelper: writes and reads single values on an open C stream in the game's record encoding
// (native byte order, no tags: int/long 4 bytes, bool 1, double 8, string = int32 length + bytes).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class IOHelper {
public:
    // A string length above this is never believed: such a length reads as the end of the file.
    static constexpr int32_t kMaxStringBytes = 16 * 1024 * 1024;

    static void writeInt(FILE* stream, const int& value);
    static void writeLong(FILE* stream, const long& value);  // stored as 32 bits
    static void writeBool(FILE* stream, const bool& value);
    static void writeDouble(FILE* stream, const double& value);
    static void writeUTF8String(FILE* stream, const std::string& value);

    // Reads clear their result first: a stream that ends early yields 0, false or "".
    static int readInt(FILE* stream);
    static long readLong(FILE* stream);
    static bool readBool(FILE* stream);
    static double readDouble(FILE* stream);
    static std::string readUTF8String(FILE* stream);

    // Copies the asset `name` into the writable folder as name with every "/" replaced by "_"
    // and returns the copy's path (empty when the asset cannot be read).
    static std::string copyData2WriteablePath(const char* name);
};
