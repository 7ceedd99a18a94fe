#include "data/AtomicFile.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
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
    // A new file under a unique name, created exclusively: whatever already lies in the
    // folder (a link planted under a guessable name, a stale file or folder left by a crash)
    // is never opened, followed or overwritten, and never stands in the way.
    std::string temporary = path + ".tmp.XXXXXX";
    int fd = ::mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0) {
        engine::logAt(engine::LogLevel::Error, "save: cannot create a temporary file for %s", path.c_str());
        return false;
    }
    ::fchmod(fd, 0644);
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
