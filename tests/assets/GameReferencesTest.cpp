// The asset names the committed tables, layouts and maps mention exist as files or frames.
#include <gtest/gtest.h>

#include "AssetIndex.h"

using namespace assetcheck;

TEST(GameReferences, EveryNamedFileOrFrameExists) {
  std::vector<std::string> unreadable;
  auto refs = gameReferences(unreadable);
  for (const auto& u : unreadable) ADD_FAILURE() << "layout " << u << " is not valid JSON";
  std::set<std::string> frames = allFrames();
  for (const auto& r : refs) {
    bool asFile = !findResource(r.name).empty() || (!r.folder.empty() && !findResource(r.folder + "/" + r.name).empty());
    bool asFrame = frames.count(r.name) != 0;
    if (r.kind == "file") {
      EXPECT_TRUE(asFile) << "missing file " << r.name << " (named in " << r.source << ")";
    }
    if (r.kind == "frame") {
      EXPECT_TRUE(asFrame) << "missing frame " << r.name << " (named in " << r.source << ")";
    }
    if (r.kind == "picture") {
      EXPECT_TRUE(asFile || asFrame) << "missing picture or frame " << r.name << " (named in " << r.source << ")";
    }
  }
}
