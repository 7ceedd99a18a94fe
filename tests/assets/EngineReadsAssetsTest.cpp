// The engine's own picture decoder reads every generated texture at the size its atlas states,
// and every frame of the UI and game sets shows something (no blank cell from a packing slip).
#include <gtest/gtest.h>

#include <set>

#include "AssetIndex.h"
#include "engine/Image.h"

using namespace assetcheck;

// Runs the engine's own picture decoder over the textures of the menu and battle atlases, then
// over a fixed list of loose pictures. For an atlas, the plist found under the resource roots
// gives the texture name, the stated size and the frame rectangles, and the decoded pixels are
// checked against all three. A loose picture only has to decode with a width above zero.
TEST(EngineReadsAssets, EveryAtlasTextureDecodesAtItsSizeWithNoBlankFrame) {
  std::set<std::string> atlases(uiSet().begin(), uiSet().end());
  atlases.insert(gameSet().begin(), gameSet().end());
  for (const std::string& base : atlases) {
    std::string plist = findResource(base + ".plist");
    if (plist.empty()) {
      ADD_FAILURE() << "missing atlas " << base << ".plist";
      continue;
    }
    AtlasFile a = readAtlas(plist);
    engine::Image image;
    std::string texture = findResource("pic/" + a.textureFileName);
    ASSERT_TRUE(!texture.empty() && image.initWithImageFile(texture)) << "the engine cannot read " << texture;
    EXPECT_EQ(image.width, a.width) << texture;
    EXPECT_EQ(image.height, a.height) << texture;
    EXPECT_FALSE(image.premultipliedAlpha) << texture << " should carry straight alpha";
    for (const auto& f : a.frames) {
      bool visible = false;
      // The fourth byte of a pixel is its alpha, so at image width 100 pixel (2, 1) is judged by
      // byte (1 * 100 + 2) * 4 + 3 = 411. The size checks above do not end the test, so the image
      // bounds here keep a frame that overruns the picture from reading past the buffer.
      for (int y = f.y; y < f.y + f.h && !visible && y < image.height; ++y)
        for (int x = f.x; x < f.x + f.w && x < image.width; ++x)
          if (image.pixels[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 0) {
            visible = true;
            break;
          }
      EXPECT_TRUE(visible) << "frame " << f.name << " of " << base << " is blank";
    }
  }
}

TEST(EngineReadsAssets, LoosePicturesDecode) {
  for (const char* path : {"fengmianbeij.png", "extension/logo1.png", "pic/lording-1.png", "pic/lording-2.jpg",
                           "pic/lording-3.png", "pic/xuetiao02.png", "pic/xuetiao03.png", "bg.png",
                           "extension/zi_guanyudx.png", "pic/zi_11x16.png"}) {
    engine::Image image;
    std::string full = findResource(path);
    EXPECT_TRUE(!full.empty() && image.initWithImageFile(full)) << "the engine cannot read " << path;
    EXPECT_GT(image.width, 0) << path;
  }
}
