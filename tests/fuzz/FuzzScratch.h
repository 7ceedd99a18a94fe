// Shared by the fuzz targets whose reader takes a file rather than bytes: a scratch folder
// per process (made once, first on the search paths) and a helper that writes an input there.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TempFolder.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fuzzfiles {

// A fresh temporary folder (removed when the program ends) with the subfolder `sub` made;
// the engine's only search path.
inline std::string makeScratchFolder(const std::string& tag, const std::string& sub)
{
    const std::string root = testsupport::makeTempFolder(tag);
    std::string command = "mkdir -p '" + root + sub + "'";
    if (std::system(command.c_str()) != 0) std::abort();
    engine::setLogToConsole(false);
    engine::FileUtils::getInstance()->setSearchPaths({root});
    return root;
}

inline void writeFile(const std::string& path, const unsigned char* data, std::size_t size)
{
    std::remove(path.c_str());
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) std::abort();
    if (size) std::fwrite(data, 1, size, out);
    std::fclose(out);
}

} // namespace fuzzfiles
