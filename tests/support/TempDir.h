// A fresh folder under the system temp directory for one test, removed afterwards.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

class TempDir {
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "engine_test_XXXXXX").string();
        char* made = mkdtemp(&pattern[0]);
        path_ = made ? std::string(made) + "/" : std::string();
    }
    ~TempDir()
    {
        std::error_code error;
        if (!path_.empty()) std::filesystem::remove_all(path_, error);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Folder path ending with '/'.
    const std::string& path() const { return path_; }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        std::string full = path_ + name;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::FILE* file = std::fopen(full.c_str(), "wb");
        if (file) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return full;
    }

private:
    std::string path_;
};
