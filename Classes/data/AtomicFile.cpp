#include "data/AtomicFile.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "engine/Log.h"

namespace {

long failAfterBytes = -1;

// Writes everything or reports failure; honours the test limit.
bool writeAll(int fd, const unsigned char* data, size_t size)
{
    size_t allowed = size;
    if (failAfterBytes >= 0 && static_cast<size_t>(failAfterBytes) < size) allowed = static_cast<size_t>(failAfterBytes);
    size_t done = 0;
    while (done < allowed) {
        ssize_t n = ::write(fd, data + done, allowed - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return allowed == size;
}

void syncFolderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    int fd = ::open(folder.c_str(), O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void AtomicFile::failWritesAfterBytesForTesting(long bytes)
{
    failAfterBytes = bytes;
}

bool AtomicFile::replace(const std::string& path, const std::vector<unsigned char>& bytes)
{
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        engine::logAt(engine::LogLevel::Error, "save: cannot create %s", temporary.c_str());
        return false;
    }
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        engine::logAt(engine::LogLevel::Error, "save: writing %s failed; the previous save is kept", path.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    syncFolderOf(path);
    return true;
}
