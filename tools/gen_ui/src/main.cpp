// gen_ui: paints the UI and game atlases and the loose pictures of the menus and the HUD.
//   gen_ui <atlas_frames.txt> <outDir> atlas <pic/name>   one atlas (plist + texture)
//   gen_ui <atlas_frames.txt> <outDir> <job>               loose pictures: cover, loading, misc, strips, particles
#include <cstdio>
#include <string>

#include "FrameList.h"
#include "FrameRegistry.h"
#include "LoosePictures.h"
#include "artkit/Text.h"
#include "atlaspack/Atlas.h"

namespace {

int writeAtlas(const std::string& listPath, const std::string& outDir, const std::string& atlasName) {
  auto lists = genui::readFrameList(listPath);
  auto it = lists.find(atlasName);
  if (it == lists.end()) {
    std::fprintf(stderr, "gen_ui: %s has no section [%s]\n", listPath.c_str(), atlasName.c_str());
    return 1;
  }
  const genui::FrameRegistry& registry = genui::frameRegistry();
  atlaspack::Atlas atlas;
  int missing = 0;
  for (const std::string& frame : it->second) {
    const genui::Painter* painter = registry.find(frame);
    if (!painter) {
      std::fprintf(stderr, "gen_ui: no painter for frame %s of %s\n", frame.c_str(), atlasName.c_str());
      ++missing;
      continue;
    }
    artkit::Canvas picture = (*painter)();
    atlas.add(frame, picture.surface());
  }
  if (missing) return 1;
  // The one atlas of the menu side whose texture is a PNG.
  auto format = atlasName == "pic/AshgroveSiege2_UI0" ? atlaspack::TextureFormat::Png
                                                      : atlaspack::TextureFormat::PvrCcz;
  // 2048 is the largest texture many phones take: an atlas that outgrows it fails the build.
  atlaspack::PackOptions options;
  options.maxSize = 2048;
  // The battle effects (blasts, blood, sparks, gift glows) are drawn often over the map:
  // stored without their transparent borders they cost the rasteriser fewer pixels.
  options.trim = atlasName == "pic/GameImage";
  return atlas.write(outDir, atlasName, format, options) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <atlas_frames.txt> <outDir> atlas <pic/name> | cover | loading | misc | strips | particles\n",
                 argv[0]);
    return 2;
  }
  std::string list = argv[1], outDir = argv[2], job = argv[3];
  // Every text picture needs the bundled font: stop with its name rather than paint blank words.
  if (!artkit::fontAvailable()) {
    std::fprintf(stderr, "gen_ui: cannot load the font %s\n", artkit::fontPath(true).c_str());
    return 1;
  }
  if (job == "atlas") {
    if (argc < 5) {
      std::fprintf(stderr, "gen_ui: atlas needs a name\n");
      return 2;
    }
    return writeAtlas(list, outDir, argv[4]);
  }
  return genui::writeLoosePictures(job, outDir) ? 0 : 1;
}
