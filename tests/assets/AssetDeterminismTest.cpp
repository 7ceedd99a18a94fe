// The generators give the same bytes on every run: two fresh runs match each other and the build.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "TempFolder.h"
#include "AssetIndex.h"

using namespace assetcheck;

namespace {

const std::string kBin = std::string(BUILD_RESOURCES_DIR) + "/../bin";
const std::string kFrames = std::string(PROJECT_SOURCE_DIR) + "/tools/gen_ui/atlas_frames.txt";

std::string freshDir(const char* tag) { return testsupport::makeTempFolder(std::string("asset-determinism-") + tag); }

// True only when the command exits with status 0. Its output is discarded, so the assertion
// message has to say which step failed.
bool run(const std::string& cmd) { return std::system((cmd + " > /dev/null 2>&1").c_str()) == 0; }

// An ASSERT in here leaves only this function. The test is marked as failed, but the caller goes
// on with its next statement.
void generate(const std::string& out) {
  ASSERT_TRUE(run(kBin + "/gen_ui " + kFrames + " " + out + " atlas pic/pic_game_1")) << "gen_ui atlas pvr failed";
  ASSERT_TRUE(run(kBin + "/gen_ui " + kFrames + " " + out + " atlas pic/AshgroveSiege2_UI0")) << "gen_ui atlas png failed";
  ASSERT_TRUE(run(kBin + "/gen_ui " + kFrames + " " + out + " loading")) << "gen_ui loading failed";
  ASSERT_TRUE(run(kBin + "/gen_ui " + kFrames + " " + out + " strips")) << "gen_ui strips failed";
  ASSERT_TRUE(run(kBin + "/gen_sound " + out + " effects")) << "gen_sound effects failed";
}

}  // namespace

TEST(AssetDeterminism, TwoRunsAndTheBuildGiveTheSameBytes) {
  if (access((kBin + "/gen_ui").c_str(), X_OK) != 0 || access((kBin + "/gen_sound").c_str(), X_OK) != 0)
    GTEST_SKIP() << "generators not built in " << kBin;
  std::string a = freshDir("a"), b = freshDir("b");
  // The paths are pasted into space-separated command lines, where an empty one would vanish and
  // shift the arguments after it.
  ASSERT_FALSE(a.empty() || b.empty());
  generate(a);
  generate(b);
  std::vector<std::string> files = listFiles(a);
  // Without a minimum count, two empty folders would compare equal and the test would pass having
  // checked nothing.
  ASSERT_GT(files.size(), 20u);
  EXPECT_EQ(files, listFiles(b));
  for (const std::string& f : files) {
    std::string first = readText(a + "/" + f);
    EXPECT_EQ(first, readText(b + "/" + f)) << f << " differs between two runs";
    std::string built = std::string(BUILD_RESOURCES_DIR) + "/" + f;
    // Generated files that the build folder lacks are compared between the two runs only.
    if (access(built.c_str(), R_OK) == 0) {
      EXPECT_EQ(first, readText(built)) << f << " differs from the build";
    }
  }
  run("rm -rf " + a + " " + b);
}
