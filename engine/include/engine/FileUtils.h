// FileUtils: where assets and saves live. Asset names ("plist/levelInfo.plist") resolve
// against the search paths in order; the writable folder holds the save records.
#pragma once

#include "engine/Data.h"

#include <cstddef>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    // Files larger than this are refused by getFileData (64 MiB).
    static constexpr std::size_t MaxFileSize = 64u * 1024u * 1024u;

    static FileUtils* getInstance();
    // Back to the start state: no search paths, default writable folder, empty caches.
    void reset();

    // Folders searched in order; each is stored with a trailing '/'.
    void addSearchPath(const std::string& path);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The first search path holding the file, joined with name. An empty result means:
    // the name was refused (absolute, a ".." component, a backslash, empty) - logged each
    // time - or no search path holds it - logged once per name.
    std::string fullPathForFilename(const std::string& name);
    // A relative asset name is acceptable: not empty, not absolute, no "..", no '\\'.
    static bool isSafeAssetName(const std::string& name);

    // Names found inside asset files (the texture an atlas names, a tileset's picture, a
    // layout's picture) obey the same rule as the names the game asks for. `folder` is where
    // a relative name starts: the referring file's folder, or "" for the asset root; it is an
    // asset folder ("maps/") or an absolute one (a file opened by its full path). The result
    // is the asset name meant, folded ("maps/../pic/a.png" is "pic/a.png"), so it resolves
    // through the search paths like any other; "" when the name is empty, absolute, holds a
    // backslash, or leads outside every search path. Logs nothing.
    std::string referencedAssetName(const std::string& folder, const std::string& name) const;
    // The one line for a refused reference, naming the referring file and the name.
    static void reportRefusedReference(const std::string& referringFile, const std::string& name);
    // referencedAssetName, reporting a refusal (an empty name is no reference: no line).
    std::string resolveReference(const std::string& folder, const std::string& name,
                                 const std::string& referringFile) const;
    // The folder part of a path including its final '/', or "" when there is none.
    static std::string folderOf(const std::string& path);

    // These take an asset name (resolved as above) or an absolute path (used as it is,
    // e.g. a result of fullPathForFilename or a file in the writable folder).
    bool isFileExist(const std::string& pathOrName);
    // The whole file read in binary mode; empty Data for a missing, unreadable or
    // oversized file (logged with its name).
    Data getFileData(const std::string& pathOrName);
    std::string getStringFromFile(const std::string& pathOrName);

    // The folder for saves, ending with '/': by default $XDG_DATA_HOME/ashgrove-siege/
    // or ~/.local/share/ashgrove-siege/, created when first asked for.
    std::string getWritablePath();
    void setWritablePath(const std::string& path);  // the launcher's --save-dir; created on demand

private:
    FileUtils() = default;
    std::string resolve(const std::string& pathOrName, bool logMissing);

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    bool writableReady_ = false;
    bool writableReported_ = false;  // a failed creation is logged once per folder
    std::unordered_map<std::string, std::string> fullPathCache_;
    std::set<std::string> reportedMissing_;
};

} // namespace engine
