// IOHelper::copyData2WriteablePath: the animation loader reads its .dat files from a copy
// in the writable folder, named after the asset path with "/" turned into "_".
#include "extension/io/IOHelper.h"

#include <algorithm>

#include "engine/FileUtils.h"
#include "engine/Log.h"

// The target is built from the name as given, not from the resolved path: "data/a.dat" becomes
// "data_a.dat". The copy therefore sits directly in the writable folder and needs no subdirectory,
// which fopen would not create.
std::string IOHelper::copyData2WriteablePath(const char* name)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::string asset = name ? name : "";
    std::string source = files->fullPathForFilename(asset);
    engine::Data data = source.empty() ? engine::Data() : files->getFileData(source);

    std::string flat = asset;
    std::replace(flat.begin(), flat.end(), '/', '_');
    std::string target = files->getWritablePath() + flat;
    engine::log("copy data from [%s] to [%s].", source.c_str(), target.c_str());
    // A null name was turned into an empty one above and stops here, before the bare folder path
    // could be opened as a file.
    if (source.empty() || asset.empty()) {
        engine::logAt(engine::LogLevel::Error, "IOHelper: cannot read asset %s", asset.c_str());
        return std::string();
    }

    FILE* out = std::fopen(target.c_str(), "w");
    if (!out) {
        engine::logAt(engine::LogLevel::Error, "IOHelper: cannot write %s", target.c_str());
        return std::string();
    }
    if (!data.isNull()) fwrite(data.getBytes(), 1, data.getSize(), out);
    std::fclose(out);
    return target;
}
