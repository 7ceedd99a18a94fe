// What the built and committed resources hold: files, atlas frames by set, picture sizes,
// MP3 lengths, and the asset names the game's own tables and layouts mention.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace assetcheck {

struct Requirement {
  std::string kind;   // "file", "frame" or "clip"
  std::string name;
  std::string where;  // frame: ui | game | both | atlas base; clip: animation file
  int line = 0;
};

// Reads required_assets.txt; malformed lines are returned in `errors`.
std::vector<Requirement> readRequirements(const std::string& path, std::vector<std::string>& errors);

// The two resource roots: the build overlay first, then the committed folder.
const std::vector<std::string>& resourceRoots();
// Full path of a resource, or empty when neither root has it.
std::string findResource(const std::string& relative);

// The atlas sets of the menu and the battle, in load order.
const std::vector<std::string>& uiSet();
const std::vector<std::string>& gameSet();

struct AtlasFile {
  bool ok = false;
  std::string textureFileName;
  int width = 0, height = 0;
  struct Frame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
  };
  std::vector<Frame> frames;
};
// Reads the frames and metadata of an atlas plist (format 2) by a small text scan.
AtlasFile readAtlas(const std::string& fullPath);

// Frame name -> atlas bases ("pic/common") holding it, for the given atlases.
std::map<std::string, std::set<std::string>> framesOf(const std::vector<std::string>& atlasBases);
// Every frame of every atlas plist found anywhere under the roots (layouts may bring their own).
std::set<std::string> allFrames();

// Width and height from a PNG header; false when the file is not a PNG.
bool pngSize(const std::string& fullPath, int& width, int& height);
// Seconds of a CBR MP3 (from its first frame header and the file size); < 0 when not an MP3.
double mp3Seconds(const std::string& fullPath);

// Every relative file path under a root, sorted.
std::vector<std::string> listFiles(const std::string& root);

struct Reference {
  std::string source;  // file that names it
  std::string kind;    // "file", "frame", "picture" (file or frame) or "decoration" (frame of map/mapPic1)
  std::string name;
  std::string folder;  // folder of the source, for names relative to it
};
// Asset names in the committed tables (plist string values), layouts (.ExportJson picture,
// charMap and atlases fields) and maps (tileset images).
std::vector<Reference> gameReferences(std::vector<std::string>& unreadable);

std::string readText(const std::string& fullPath);

}  // namespace assetcheck
