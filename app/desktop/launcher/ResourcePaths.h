// ResourcePaths: where the launcher finds the game's assets without any argument: the
// build's generated Resources first, then the committed Resources, as the build recorded
// them; when those folders are gone (a moved build), the same two relative to the program.
#pragma once

#include <string>
#include <vector>

namespace launcher {

// The folder holding the running program (with a trailing '/'), empty when unknown.
std::string executableFolder();

// Existing asset folders in search order: `buildResources` and `sourceResources` when
// either exists, else "../Resources", "../../Resources" and "Resources" beside the program.
std::vector<std::string> resourceSearchPaths(const std::string& programFolder, const std::string& buildResources,
                                             const std::string& sourceResources);
// The same with the folders this build recorded (BUILD_RESOURCES_DIR, SOURCE_RESOURCES_DIR).
std::vector<std::string> resourceSearchPaths(const std::string& programFolder);

} // namespace launcher
