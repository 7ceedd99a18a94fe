// designer-files [RESOURCES_DIR]: reads every designer's text asset under the folder (default:
// the committed Resources) with the game's own readers, the same check the live reload makes,
// and prints one line per file that does not read. Exit 0 when all read, 1 otherwise.
#include "launcher/AssetFileCheck.h"
#include "launcher/ResourcePaths.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/TextureCache.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    std::vector<std::string> paths = launcher::resourceSearchPaths(launcher::executableFolder());
    std::string root = argc > 1 ? argv[1] : (paths.empty() ? std::string("Resources") : paths.back());
    // Relative names are asset names to the readers: the folder is given to them absolute.
    std::error_code absolute;
    root = fs::absolute(root, absolute).lexically_normal().string();
    if (!root.empty() && root.back() != '/') root += '/';
    if (!fs::is_directory(root)) {
        std::fprintf(stderr, "designer-files: no folder %s\n", root.c_str());
        return 2;
    }
    // The folder itself first: pictures its files name may sit beside them or in the build's overlay.
    paths.insert(paths.begin(), root);
    engine::FileUtils::getInstance()->setSearchPaths(paths);
    engine::setLogToConsole(false);

    std::vector<std::string> names;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().lexically_relative(root).generic_string();
        if (it->is_regular_file(error) && launcher::assetKindOf(name) != launcher::AssetKind::None)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    std::map<launcher::AssetKind, int> counts;
    int failures = 0;
    for (const std::string& name : names) {
        const launcher::AssetKind kind = launcher::assetKindOf(name);
        const launcher::AssetCheck check = launcher::checkAssetFile(root + name, name, kind);
        engine::AutoreleasePool::shared().drain();
        ++counts[kind];
        if (check.ok) continue;
        ++failures;
        std::printf("%s (%s): %s\n", name.c_str(), launcher::assetKindName(kind), check.message.c_str());
    }
    std::string summary;
    for (const auto& [kind, count] : counts)
        summary += (summary.empty() ? "" : ", ") + std::to_string(count) + " " + launcher::assetKindName(kind);
    std::printf("designer-files: %zu files read (%s), %d do not\n", names.size(), summary.c_str(), failures);
    engine::TextureCache::getInstance()->removeAllTextures();
    return failures == 0 ? 0 : 1;
}
