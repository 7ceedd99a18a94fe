// TempFolder: the tests' one way to a fresh temporary folder. Every folder made here goes,
// with all it holds, when its TempFolder goes or at the latest when the test program ends,
// so a test run leaves nothing behind in /tmp.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

namespace detail {

// The folders still to remove when the program ends (after main returns).
class TempFolderRegistry {
public:
    static TempFolderRegistry& shared()
    {
        static TempFolderRegistry registry;
        return registry;
    }
    ~TempFolderRegistry()
    {
        for (const std::string& folder : folders_) remove(folder);
    }
    void add(const std::string& folder) { folders_.push_back(folder); }
    static void remove(const std::string& folder)
    {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

private:
    std::vector<std::string> folders_;
};

} // namespace detail

// A new empty folder <temp>/ashgrove-<tag>-XXXXXX; the path ends with '/'. It is removed
// when the test program ends. Without a usable temp folder no test can run: the program stops.
inline std::string makeTempFolder(const std::string& tag)
{
    std::string pattern = (std::filesystem::temp_directory_path() / ("ashgrove-" + tag + "-XXXXXX")).string();
    if (!mkdtemp(&pattern[0])) {
        std::fprintf(stderr, "no temporary folder for \"%s\" in %s\n", tag.c_str(),
                     std::filesystem::temp_directory_path().c_str());
        std::abort();
    }
    detail::TempFolderRegistry::shared().add(pattern);
    return pattern + "/";
}

// A temporary folder for one scope (a test, a fixture), removed when the object goes.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag = "test") : path_(makeTempFolder(tag)) {}
    ~TempFolder() { detail::TempFolderRegistry::remove(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Folder path ending with '/'.
    const std::string& path() const { return path_; }

    // Writes `bytes` to `name` inside the folder (sub-folders made as needed); the full path.
    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string full = path_ + name;
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path(), error);
        if (std::FILE* file = std::fopen(full.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return full;
    }

private:
    std::string path_;
};

} // namespace testsupport
