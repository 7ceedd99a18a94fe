// A small reader of the game's animation files for tests: the .dat form through the game's
// record I/O and the shared field order, the .xml form through TinyXML and the shared
// element names, and the frame names of an atlas plist.
#pragma once

#include <set>
#include <string>

#include "extension/animation/MigAnimationFormat.h"

namespace animtest {

// False when the file cannot be opened.
bool readDat(const std::string& path, migformat::AnimationRecord& out);
bool readXml(const std::string& path, migformat::AnimationRecord& out);
// The keys of the atlas's "frames" dictionary, and its metadata/textureFileName.
std::set<std::string> atlasFrameNames(const std::string& plistPath, std::string* textureFileName = nullptr);
std::string readBytes(const std::string& path);

}  // namespace animtest
