// Every asset the game names exists in the built or committed resources, in the right atlas set.
#include <gtest/gtest.h>

#include <set>

#include "AssetIndex.h"

using namespace assetcheck;

namespace {

// Compares the list in required_assets.txt with the resources, then checks the resources
// themselves for shape and size. The list tests each read it again through requirements() and pick
// out the entries of one kind: files by path, frames by atlas set, clips by a byte search in the
// animation file. The other tests do not use the list; they check atlas plists, picture sizes, and
// the length and header of sounds. Missing resources mostly fail one entry and let the loop go on,
// while an ASSERT ends its whole test.
const std::string kRequired = std::string(PROJECT_SOURCE_DIR) + "/tests/assets/required_assets.txt";

// A malformed line fails whichever test called this, but the well-formed entries are still
// returned, so the rest of the list is checked in the same run.
std::vector<Requirement> requirements() {
  std::vector<std::string> errors;
  auto list = readRequirements(kRequired, errors);
  for (const auto& e : errors) ADD_FAILURE() << "malformed line in required_assets.txt: " << e;
  return list;
}

std::string joined(const std::set<std::string>& s) {
  std::string out;
  for (const auto& x : s) out += (out.empty() ? "" : ", ") + x;
  return out.empty() ? "no atlas" : out;
}

}  // namespace

TEST(RequiredAssets, ListIsWellFormedAndCoversEveryKind) {
  auto list = requirements();
  std::set<std::string> kinds;
  for (const auto& r : list) kinds.insert(r.kind);
  EXPECT_TRUE(kinds.count("file"));
  EXPECT_TRUE(kinds.count("frame"));
  for (const auto& r : list)
    if (r.kind == "frame") {
      // Besides the three set names, a frame may name one atlas by its base, such as "pic/common",
      // which is why a prefix test is enough here.
      bool known = r.where == "ui" || r.where == "game" || r.where == "both" || r.where.rfind("pic/", 0) == 0;
      EXPECT_TRUE(known) << "line " << r.line << ": frame " << r.name << " has an unknown set " << r.where;
    }
}

TEST(RequiredAssets, EveryNamedFileExists) {
  for (const auto& r : requirements())
    if (r.kind == "file") {
      EXPECT_FALSE(findResource(r.name).empty()) << "missing file " << r.name;
    }
}

TEST(RequiredAssets, EveryNamedFrameIsInItsAtlasSet) {
  auto ui = framesOf(uiSet()), game = framesOf(gameSet());
  // The joined list serves the exact-atlas check and the failure texts, which can then say that a
  // frame missing from one set sits in the other.
  std::vector<std::string> all = uiSet();
  all.insert(all.end(), gameSet().begin(), gameSet().end());
  auto any = framesOf(all);
  for (const auto& r : requirements()) {
    if (r.kind != "frame") continue;
    // The count test comes first because operator[] on a map would insert an empty entry for an
    // unknown name.
    std::string where = any.count(r.name) ? joined(any[r.name]) : "no atlas";
    if (r.where == "ui" || r.where == "both") {
      EXPECT_TRUE(ui.count(r.name)) << "missing frame " << r.name << " in the UI set (found in " << where << ")";
    }
    if (r.where == "game" || r.where == "both") {
      EXPECT_TRUE(game.count(r.name)) << "missing frame " << r.name << " in the game set (found in " << where << ")";
    }
    // An entry bound to one atlas skips both set checks above; it passes only if that very atlas
    // holds the frame, not merely another one in the same set.
    if (r.where.rfind("pic/", 0) == 0) {
      EXPECT_TRUE(any.count(r.name) && any[r.name].count(r.where))
          << "missing frame " << r.name << " in atlas " << r.where << " (found in " << where << ")";
    }
  }
}

TEST(RequiredAssets, EveryNamedClipIsInItsAnimationFile) {
  for (const auto& r : requirements()) {
    if (r.kind != "clip") continue;
    std::string path = findResource(r.where);
    if (path.empty()) {
      ADD_FAILURE() << "missing animation file " << r.where << " (for clip " << r.name << ")";
      continue;
    }
    // A clip name is stored as a little-endian int32 length followed by its bytes.
    std::string data = readText(path), needle(4, '\0');
    // The length is counted in bytes. For a clip "run" the needle is 03 00 00 00 followed by the
    // three letters, so a longer name such as "run2", stored with length 4, does not match by its
    // first letters.
    uint32_t n = static_cast<uint32_t>(r.name.size());
    // Shifting out the bytes one at a time gives little-endian order whatever the byte order of
    // the machine running the test.
    for (int i = 0; i < 4; ++i) needle[i] = static_cast<char>((n >> (8 * i)) & 0xff);
    needle += r.name;
    EXPECT_NE(data.find(needle), std::string::npos) << "missing clip " << r.name << " in " << r.where;
  }
}

TEST(AtlasSets, EachAtlasNamesItsTextureAndKeepsFramesInside) {
  std::set<std::string> atlases(uiSet().begin(), uiSet().end());
  atlases.insert(gameSet().begin(), gameSet().end());
  for (const std::string& base : atlases) {
    std::string plist = findResource(base + ".plist");
    if (plist.empty()) {
      ADD_FAILURE() << "missing atlas " << base << ".plist";
      continue;
    }
    AtlasFile a = readAtlas(plist);
    ASSERT_TRUE(a.ok) << base << ".plist is not a readable atlas";
    // The plist holds the texture name without a folder, so "pic/common" is expected to name
    // "common.pvr.ccz"; one UI atlas is a plain PNG instead.
    std::string bare = base.substr(base.find_last_of('/') + 1);
    std::string expected = bare + (base == "pic/AshgroveSiege2_UI0" ? ".png" : ".pvr.ccz");
    EXPECT_EQ(a.textureFileName, expected) << base << ".plist names the wrong texture";
    EXPECT_FALSE(findResource("pic/" + a.textureFileName).empty()) << "missing texture pic/" << a.textureFileName;
    EXPECT_FALSE(a.frames.empty()) << base << " has no frames";
    // 2048 is the largest texture many phones take.
    EXPECT_LE(a.width, 2048) << base;
    EXPECT_LE(a.height, 2048) << base;
    for (const auto& f : a.frames) {
      // Touching the right or bottom edge is allowed: in a 64-wide texture a frame at x = 60 may
      // be 4 wide, but not 5. Empty rectangles fail too.
      bool inside = f.x >= 0 && f.y >= 0 && f.w > 0 && f.h > 0 && f.x + f.w <= a.width && f.y + f.h <= a.height;
      EXPECT_TRUE(inside) << "frame " << f.name << " of " << base << " lies outside its " << a.width << " x "
                          << a.height << " texture";
    }
  }
}

TEST(AtlasSets, NoFrameNameIsDefinedByTwoAtlases) {
  std::set<std::string> atlases(uiSet().begin(), uiSet().end());
  atlases.insert(gameSet().begin(), gameSet().end());
  auto frames = framesOf(std::vector<std::string>(atlases.begin(), atlases.end()));
  // framesOf maps a name to the set of atlases holding it, so a size of 1 means that looking the
  // frame up by name alone has one possible answer.
  for (const auto& f : frames)
    EXPECT_EQ(f.second.size(), 1u) << "frame " << f.first << " is defined by " << joined(f.second);
}

TEST(PicturesByPath, SizesFitHowTheGameCutsThem) {
  struct Need {
    const char* path;
    int minW, minH;
  };
  // Logo rect (0, 0, 2126, 857); HP bar rect up to 127 x 18; anger segment 35 x 7; about text 498 x 270.
  const Need needs[] = {{"extension/logo1.png", 2126, 857}, {"pic/xuetiao02.png", 127, 18},
                        {"pic/xuetiao03.png", 35, 7},       {"extension/zi_guanyudx.png", 498, 270},
                        {"fengmianbeij.png", 800, 480},     {"bg.png", 800, 480}};
  for (const Need& n : needs) {
    std::string p = findResource(n.path);
    int w = 0, h = 0;
    ASSERT_TRUE(!p.empty() && pngSize(p, w, h)) << n.path << " is missing or not a PNG";
    // These are lower limits, since a cut rectangle must lie within the picture; a larger picture
    // passes.
    EXPECT_GE(w, n.minW) << n.path;
    EXPECT_GE(h, n.minH) << n.path;
  }
  std::string jpg = readText(findResource("pic/lording-2.jpg"));
  // Guards the two index reads below, so it has to end the test when the file is too short.
  ASSERT_GE(jpg.size(), 4u);
  // A JPEG starts with the bytes ff d8. The cast matters where plain char is signed: 0xff would
  // otherwise compare as -1.
  EXPECT_EQ(static_cast<unsigned char>(jpg[0]), 0xff) << "pic/lording-2.jpg is not a JPEG";
  EXPECT_EQ(static_cast<unsigned char>(jpg[1]), 0xd8) << "pic/lording-2.jpg is not a JPEG";
}

TEST(PicturesByPath, DigitStripsHoldTwelveWholeGlyphs) {
  struct Strip {
    const char* path;
    int w, h;
  };
  const Strip strips[] = {{"pic/icon_shuzi_28x33(2).png", 28, 33}, {"extension/shuzi_jinqian_11x19.png", 11, 19},
                          {"extension/shuzi_diaoxie_11x19.png", 11, 19}, {"pic/zi_11x16.png", 11, 16},
                          {"pic/zi_11x16_lan.png", 11, 16},            {"pic/shuzi_22x28_bai.png", 22, 28}};
  for (const Strip& s : strips) {
    int w = 0, h = 0;
    std::string p = findResource(s.path);
    ASSERT_TRUE(!p.empty() && pngSize(p, w, h)) << s.path << " is missing or not a PNG";
    // '0'..'9', ':' and ';' (the plus and minus signs of the coin and damage numbers).
    EXPECT_EQ(w, 12 * s.w) << s.path;
    EXPECT_EQ(h, s.h) << s.path;
  }
}

TEST(Sounds, MusicLoopsLastTwentyToFortySecondsAndEffectsAreShort) {
  for (const char* m : {"raw/menu.mp3", "raw/background1.mp3", "raw/background2.mp3"}) {
    // mp3Seconds gives a negative value for a file that is not an MP3, so the lower limit below
    // catches that case as well.
    double s = mp3Seconds(findResource(m));
    EXPECT_GE(s, 20.0) << m;
    EXPECT_LE(s, 40.0) << m;
    // The Info tag tells decoders the encoder delay and padding, so the loop has no gap.
    std::string head = readText(findResource(m)).substr(0, 400);
    EXPECT_NE(head.find("Info"), std::string::npos) << m << " has no Info tag: it would loop with a gap";
  }
  for (const char* e : {"raw/anjian.mp3", "raw/shouqiang.mp3", "raw/m16.mp3", "raw/zadan.mp3", "raw/jiao1.mp3",
                        "raw/win.mp3", "raw/lose.mp3", "raw/jinbi.mp3"}) {
    double s = mp3Seconds(findResource(e));
    EXPECT_GT(s, 0.0) << e << " is not an MP3";
    EXPECT_LE(s, 3.0) << e;
  }
}

TEST(AtlasSets, EveryBuiltAtlasNamesAnExistingTexture) {
  const std::string root = BUILD_RESOURCES_DIR;
  for (const std::string& rel : listFiles(root)) {
    // The length test keeps size() - 6 from wrapping round on names shorter than ".plist".
    if (rel.size() < 6 || rel.compare(rel.size() - 6, 6, ".plist") != 0) continue;
    AtlasFile a = readAtlas(root + "/" + rel);
    if (!a.ok) continue;  // not an atlas (tables, particles)
    // The texture is looked up beside its plist: "pic/common.plist" gives the folder "pic/", with
    // its slash, and a plist at the root gives an empty one. The search covers both resource
    // roots, so a built plist may use a committed texture.
    std::string folder = rel.find('/') == std::string::npos ? "" : rel.substr(0, rel.find_last_of('/') + 1);
    EXPECT_FALSE(findResource(folder + a.textureFileName).empty())
        << rel << " names the missing texture " << folder + a.textureFileName;
  }
}
