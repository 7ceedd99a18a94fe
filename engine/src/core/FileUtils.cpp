/*
 * Turns asset names into file paths, reads whole files into memory and picks the folder for
 * writable data. A relative name is checked and then tried against the search paths in order,
 * while an absolute path goes through as given. A reference found inside an asset is first folded
 * against that asset's folder into a name relative to the search paths. Found paths and reported
 * misses are remembered, and changing the search paths forgets both.
 */
#include "engine/FileUtils.h"

#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {

namespace {

namespace fs = std::filesystem;

// An empty path stays empty; adding a slash would turn it into the file system root.
std::string withTrailingSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') path += '/';
    return path;
}

bool isAbsolute(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

bool isRegularFile(const std::string& path)
{
    // With an error code the query does not throw on a file system error; it returns false
    // instead.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Appends the components of `path` to `parts`, dropping "." and empty ones and undoing
// ".." against the parts before it. False when a ".." has nothing left to undo.
bool foldInto(std::vector<std::string>& parts, const std::string& path)
{
    std::size_t start = 0;
    // The test is <= so that the end of the string counts as a last, empty component. Then start
    // becomes size + 1 and the loop ends, for an empty path too.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            // With parts holding "a", the path "../b" leaves "b", while "../../b" fails at its
            // second "..". After a failure parts may already be changed, so callers must drop it.
            if (parts.empty()) return false;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    return true;
}

std::string joined(const std::vector<std::string>& parts, bool absolute)
{
    std::string result = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The separator goes between parts only, so an absolute path without parts is "/" and a
        // relative one is empty.
        if (i) result += '/';
        result += parts[i];
    }
    return result;
}

// A search path as an absolute, folded folder ending with '/'.
std::string absoluteFolder(const std::string& folder)
{
    std::error_code error;
    fs::path absolute = fs::absolute(folder, error);
    std::vector<std::string> parts;
    // An empty result means the folder could not be made absolute or folded, and callers must skip
    // it.
    if (error || !foldInto(parts, absolute.lexically_normal().string())) return std::string();
    return withTrailingSlash(joined(parts, true));
}

std::string defaultWritablePath()
{
    // The first variable holding an absolute path wins. Unset, empty and relative values are
    // passed over, so the result does not depend on the working directory unless the temporary
    // folder does.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return withTrailingSlash(dataHome) + "ashgrove-siege/";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return withTrailingSlash(home) + ".local/share/ashgrove-siege/";
    std::error_code error;
    fs::path temp = fs::temp_directory_path(error);
    return withTrailingSlash(error ? std::string("/tmp") : temp.string()) + "ashgrove-siege/";
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

// Brings back the state before any setup. The default writable folder is worked out again at the
// next getWritablePath.
void FileUtils::reset()
{
    searchPaths_.clear();
    writablePath_.clear();
    writableReady_ = false;
    writableReported_ = false;
    fullPathCache_.clear();
    reportedMissing_.clear();
}

void FileUtils::addSearchPath(const std::string& path)
{
    if (path.empty()) return;
    // Paths are searched in the order they were added, so an earlier folder hides a file of the
    // same name in a later one.
    searchPaths_.push_back(withTrailingSlash(path));
    fullPathCache_.clear();
    // A name reported missing earlier may exist in the new folder, and if it does not, it is worth
    // one new warning.
    reportedMissing_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    searchPaths_.clear();
    for (const std::string& path : paths)
        if (!path.empty()) searchPaths_.push_back(withTrailingSlash(path));
    // A cached path may come from a folder that is no longer listed, or that now ranks behind
    // another.
    fullPathCache_.clear();
    reportedMissing_.clear();
}

bool FileUtils::isSafeAssetName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    if (name.find('\0') != std::string::npos) return false;
    // No ".." component anywhere: "..", "../x", "a/../b", "a/..".
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        // Whole components are compared, so "a..b" is accepted while "a/../b" is refused, even
        // though the latter folds to a name inside the assets.
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// Folds name against the folder of the file that mentions it and returns a name relative to a
// search path, or an empty string when refused. Folder "ui/skins/" with "../img/a.png" gives
// "ui/img/a.png", and "../../../a.png" is refused because it climbs above "ui". It does not check
// that the file exists.
std::string FileUtils::referencedAssetName(const std::string& folder, const std::string& name) const
{
    if (name.empty() || isAbsolute(name) || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos || folder.find('\0') != std::string::npos)
        return std::string();
    std::vector<std::string> parts;
    if (!isAbsolute(folder)) {
        // An asset folder: the asset root is the top, whichever search path holds the file.
        if (!foldInto(parts, folder) || !foldInto(parts, name) || parts.empty()) return std::string();
        return joined(parts, false);
    }
    // A file opened by its full path: the result must lie inside one of the search paths.
    if (!foldInto(parts, folder) || !foldInto(parts, name)) return std::string();
    const std::string target = joined(parts, true);
    for (const std::string& root : searchPaths_) {
        const std::string top = absoluteFolder(root);
        // The slash ending top keeps "/game/assets2/a.png" from matching the root "/game/assets/".
        // The size test ensures that something is left after the root is cut off.
        if (!top.empty() && target.size() > top.size() && target.compare(0, top.size(), top) == 0)
            return target.substr(top.size());
    }
    return std::string();
}

void FileUtils::reportRefusedReference(const std::string& referringFile, const std::string& name)
{
    logAt(LogLevel::Warning, "FileUtils: \"%s\" names \"%s\", which is outside the assets; treated as missing",
          referringFile.c_str(), name.c_str());
}

std::string FileUtils::resolveReference(const std::string& folder, const std::string& name,
                                        const std::string& referringFile) const
{
    std::string assetName = referencedAssetName(folder, name);
    // An empty name means that there is no reference, so it gives an empty result without a
    // warning.
    if (assetName.empty() && !name.empty()) reportRefusedReference(referringFile, name);
    return assetName;
}

std::string FileUtils::folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // The slash is kept, so "ui/a.png" gives "ui/"; a bare "a.png" gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileUtils::fullPathForFilename(const std::string& name)
{
    if (!isSafeAssetName(name)) {
        logAt(LogLevel::Warning, "FileUtils: refused file name \"%s\" (must stay inside the assets)", name.c_str());
        return std::string();
    }
    // Only hits are cached, so a file created after a failed lookup is still found. A cached path
    // is returned without looking at the disk again.
    auto cached = fullPathCache_.find(name);
    if (cached != fullPathCache_.end()) return cached->second;
    for (const std::string& root : searchPaths_) {
        std::string candidate = root + name;
        if (isRegularFile(candidate)) {
            fullPathCache_.emplace(name, candidate);
            return candidate;
        }
    }
    // The insert succeeds just the first time, which limits the warning to one per name until the
    // search paths change or reset is called.
    if (reportedMissing_.insert(name).second)
        logAt(LogLevel::Warning, "FileUtils: file \"%s\" not found in any search path", name.c_str());
    return std::string();
}

std::string FileUtils::resolve(const std::string& pathOrName, bool logMissing)
{
    // An absolute path is returned without a check that it exists; the caller finds out on opening
    // it.
    if (isAbsolute(pathOrName)) return pathOrName;
    // The quiet search repeats the lookup without touching the cache or the set of reported names,
    // so asking whether a file exists neither logs a miss nor uses up its one warning.
    if (!logMissing) {
        if (!isSafeAssetName(pathOrName)) return std::string();
        for (const std::string& root : searchPaths_)
            if (isRegularFile(root + pathOrName)) return root + pathOrName;
        return std::string();
    }
    return fullPathForFilename(pathOrName);
}

bool FileUtils::isFileExist(const std::string& pathOrName)
{
    std::string path = resolve(pathOrName, false);
    return !path.empty() && isRegularFile(path);
}

// Reads the whole file, giving empty Data on failure. An empty file gives the same result without
// a warning, so callers cannot tell the two apart from the data.
Data FileUtils::getFileData(const std::string& pathOrName)
{
    Data data;
    std::string path = resolve(pathOrName, true);
    if (path.empty()) return data;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        logAt(LogLevel::Warning, "FileUtils: cannot open \"%s\"", path.c_str());
        return data;
    }
    // The value -1 stands for a failed seek as well as a failed ftell, so one test covers both.
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        logAt(LogLevel::Warning, "FileUtils: cannot read \"%s\"", path.c_str());
        std::fclose(file);
        return data;
    }
    // The size is known to be non-negative here, so the cast keeps its value. Testing before the
    // resize avoids allocating memory for an oversized file.
    if (static_cast<unsigned long>(size) > MaxFileSize) {
        logAt(LogLevel::Warning, "FileUtils: \"%s\" is too large (%ld bytes)", path.c_str(), size);
        std::fclose(file);
        return data;
    }
    std::vector<unsigned char>& bytes = data.buffer();
    bytes.resize(static_cast<std::size_t>(size));
    // An empty buffer may have a null data pointer, so fread is skipped for it. The count 0 then
    // equals the size, and the file does not pass for a short read.
    std::size_t read = size > 0 ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
    std::fclose(file);
    if (read != bytes.size()) {
        logAt(LogLevel::Warning, "FileUtils: short read of \"%s\"", path.c_str());
        // A partly read file is dropped whole, so callers do not get truncated content.
        data.clear();
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& pathOrName)
{
    return getFileData(pathOrName).toString();
}

std::string FileUtils::getWritablePath()
{
    if (writablePath_.empty()) writablePath_ = defaultWritablePath();
    // Creating the folder is tried again on each call until it succeeds, but a failure is logged
    // once per path. The path is returned even then, so writing to it can still fail.
    if (!writableReady_) {
        std::error_code error;
        fs::create_directories(writablePath_, error);
        if (!error) {
            writableReady_ = true;
        } else if (!writableReported_) {
            writableReported_ = true;
            logAt(LogLevel::Warning, "FileUtils: cannot create writable folder \"%s\": %s",
                  writablePath_.c_str(), error.message().c_str());
        }
    }
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& path)
{
    if (path.empty()) {
        // An empty path goes back to the default folder, which getWritablePath works out when next
        // called.
        writablePath_.clear();
    } else {
        std::error_code error;
        fs::path absolute = fs::absolute(path, error);
        writablePath_ = withTrailingSlash(error ? path : absolute.lexically_normal().string());
    }
    // Clearing both flags lets the new folder be created, and a failure to do so be logged.
    writableReady_ = false;
    writableReported_ = false;
}

} // namespace engine
