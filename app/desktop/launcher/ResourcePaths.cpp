/*
 * Builds the asset search list by testing which folders exist, leaving it empty when none do.
 * Paths fixed at build time come first, and the program's own location is tried only if both are
 * absent.
 */
#include "launcher/ResourcePaths.h"

#include <filesystem>
#include <system_error>

namespace launcher {
namespace {

namespace fs = std::filesystem;

bool isFolder(const std::string& path)
{
    // The error code form turns a missing or unreadable path into false instead of an exception.
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

} // namespace

std::string executableFolder()
{
    std::error_code error;
    // Linux exposes the running program as this link, so the result does not depend on the working
    // directory.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) return std::string();
    return self.parent_path().string() + "/";
}

std::vector<std::string> resourceSearchPaths(const std::string& programFolder, const std::string& buildResources,
                                             const std::string& sourceResources)
{
    std::vector<std::string> paths;
    if (isFolder(buildResources)) paths.push_back(buildResources);
    if (isFolder(sourceResources)) paths.push_back(sourceResources);
    if (paths.empty() && !programFolder.empty()) {
        // build/bin/ashgrove-siege: build/Resources, then the checkout's Resources.
        const std::string candidates[] = {programFolder + "../Resources", programFolder + "../../Resources",
                                          programFolder + "Resources"};
        for (const std::string& candidate : candidates) {
            // Normalising is purely textual: "/opt/game/build/bin/../../Resources" becomes
            // "/opt/game/Resources". Every candidate that exists is added, in the order listed.
            if (isFolder(candidate)) paths.push_back(fs::path(candidate).lexically_normal().string());
        }
    }
    return paths;
}

std::vector<std::string> resourceSearchPaths(const std::string& programFolder)
{
#if defined(BUILD_RESOURCES_DIR) && defined(SOURCE_RESOURCES_DIR)
    return resourceSearchPaths(programFolder, BUILD_RESOURCES_DIR, SOURCE_RESOURCES_DIR);
#else
    return resourceSearchPaths(programFolder, std::string(), std::string());
#endif
}

} // namespace launcher
