#include "engine/FileUtils.h"

#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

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
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string defaultWritablePath()
{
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
    searchPaths_.push_back(withTrailingSlash(path));
    fullPathCache_.clear();
    reportedMissing_.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    searchPaths_.clear();
    for (const std::string& path : paths)
        if (!path.empty()) searchPaths_.push_back(withTrailingSlash(path));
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
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::string FileUtils::fullPathForFilename(const std::string& name)
{
    if (!isSafeAssetName(name)) {
        logAt(LogLevel::Warning, "FileUtils: refused file name \"%s\" (must stay inside the assets)", name.c_str());
        return std::string();
    }
    auto cached = fullPathCache_.find(name);
    if (cached != fullPathCache_.end()) return cached->second;
    for (const std::string& root : searchPaths_) {
        std::string candidate = root + name;
        if (isRegularFile(candidate)) {
            fullPathCache_.emplace(name, candidate);
            return candidate;
        }
    }
    if (reportedMissing_.insert(name).second)
        logAt(LogLevel::Warning, "FileUtils: file \"%s\" not found in any search path", name.c_str());
    return std::string();
}

std::string FileUtils::resolve(const std::string& pathOrName, bool logMissing)
{
    if (isAbsolute(pathOrName)) return pathOrName;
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
    long size = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        logAt(LogLevel::Warning, "FileUtils: cannot read \"%s\"", path.c_str());
        std::fclose(file);
        return data;
    }
    if (static_cast<unsigned long>(size) > MaxFileSize) {
        logAt(LogLevel::Warning, "FileUtils: \"%s\" is too large (%ld bytes)", path.c_str(), size);
        std::fclose(file);
        return data;
    }
    std::vector<unsigned char>& bytes = data.buffer();
    bytes.resize(static_cast<std::size_t>(size));
    std::size_t read = size > 0 ? std::fread(bytes.data(), 1, bytes.size(), file) : 0;
    std::fclose(file);
    if (read != bytes.size()) {
        logAt(LogLevel::Warning, "FileUtils: short read of \"%s\"", path.c_str());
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
        writablePath_.clear();
    } else {
        std::error_code error;
        fs::path absolute = fs::absolute(path, error);
        writablePath_ = withTrailingSlash(error ? path : absolute.lexically_normal().string());
    }
    writableReady_ = false;
    writableReported_ = false;
}

} // namespace engine
