#include "extension/io/IOHelper.h"

#include <cstring>
#include <sys/stat.h>

#include "engine/Log.h"

namespace {

// Bytes left between the stream's position and the end of its file, or -1 when the stream
// is not a regular file (a pipe): then reads are bounded by what actually arrives.
long long bytesLeft(FILE* stream)
{
    struct stat info;
    if (fstat(fileno(stream), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    long position = ftell(stream);
    if (position < 0) return -1;
    long long left = static_cast<long long>(info.st_size) - position;
    return left < 0 ? 0 : left;
}

template <typename T>
void writeValue(FILE* stream, const T& value)
{
    if (!stream) {
        engine::assertLog("pfile is null!");
        return;
    }
    if (fwrite(&value, sizeof(T), 1, stream) == 0) engine::assertLog("write error!");
}

template <typename T>
T readValue(FILE* stream, const char* nullMessage)
{
    T value;
    std::memset(&value, 0, sizeof(T));
    if (!stream) {
        engine::assertLog(nullMessage);
        return value;
    }
    // A short read leaves the missing bytes cleared; a stream at its end reads as zero.
    unsigned char bytes[sizeof(T)] = {};
    size_t got = fread(bytes, 1, sizeof(T), stream);
    if (got == sizeof(T)) std::memcpy(&value, bytes, sizeof(T));
    return value;
}

} // namespace

void IOHelper::writeInt(FILE* stream, const int& value)
{
    writeValue<int32_t>(stream, static_cast<int32_t>(value));
}

void IOHelper::writeLong(FILE* stream, const long& value)
{
    writeValue<int32_t>(stream, static_cast<int32_t>(value));
}

void IOHelper::writeBool(FILE* stream, const bool& value)
{
    writeValue<uint8_t>(stream, value ? 1 : 0);
}

void IOHelper::writeDouble(FILE* stream, const double& value)
{
    writeValue<double>(stream, value);
}

void IOHelper::writeUTF8String(FILE* stream, const std::string& value)
{
    if (!stream) {
        engine::assertLog("pfile is null!");
        return;
    }
    int32_t length = static_cast<int32_t>(value.size());
    fwrite(&length, sizeof(length), 1, stream);
    if (length > 0) fwrite(value.data(), 1, value.size(), stream);
}

int IOHelper::readInt(FILE* stream)
{
    return readValue<int32_t>(stream, "ProjReader::readInt(FILE *pfile)-pfile is null!");
}

long IOHelper::readLong(FILE* stream)
{
    return readValue<int32_t>(stream, "ProjReader::readLong(FILE *pfile)-pfile is null!");
}

bool IOHelper::readBool(FILE* stream)
{
    return readValue<uint8_t>(stream, "ProjReader::readBool(FILE *pfile)-pfile is null!") != 0;
}

double IOHelper::readDouble(FILE* stream)
{
    return readValue<double>(stream, "ProjReader::readDouble(FILE *pfile)-pfile is null!");
}

std::string IOHelper::readUTF8String(FILE* stream)
{
    std::string text;
    if (!stream) {
        engine::assertLog("ProjReader::readString(FILE *pfile)-pfile is null!");
        return text;
    }
    int32_t length = readValue<int32_t>(stream, "");
    if (length <= 0) return text;

    // The length comes from the file and is not trusted. A length beyond the bytes the file
    // still holds, or beyond any sane string, is treated as the end of the file: the stream
    // is moved to its end, so this and every later read yield empty values, and nothing is
    // allocated for the claimed size.
    long long left = bytesLeft(stream);
    if (length > kMaxStringBytes || (left >= 0 && length > left)) {
        fseek(stream, 0, SEEK_END);
        fgetc(stream);  // the stream now reports its end (feof), as a short read would
        return text;
    }
    if (left >= 0) {
        text.resize(static_cast<size_t>(length));
        size_t got = fread(&text[0], 1, text.size(), stream);
        text.resize(got);
        return text;
    }
    // Not a regular file: read in small pieces so memory follows the bytes that arrive.
    char piece[4096];
    size_t wanted = static_cast<size_t>(length);
    while (wanted > 0) {
        size_t got = fread(piece, 1, wanted < sizeof(piece) ? wanted : sizeof(piece), stream);
        if (got == 0) break;
        text.append(piece, got);
        wanted -= got;
    }
    return text;
}
