// The asset names the committed tables, layouts and maps mention exist as files or frames.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "AssetIndex.h"

using namespace assetcheck;

// Checks the asset names that the game's tables, layouts and maps mention against the resources.
// The first test takes the references gathered by gameReferences and looks each one up as a file,
// a frame or a map decoration, according to its kind. The second walks the committed layouts
// itself, collects their frame names with collectLayout, and requires each frame in the atlas set
// of the layout's side or in an atlas the layout lists.
TEST(GameReferences, EveryNamedFileOrFrameExists) {
  std::vector<std::string> unreadable;
  auto refs = gameReferences(unreadable);
  for (const auto& u : unreadable) ADD_FAILURE() << "layout " << u << " is not valid JSON";
  std::set<std::string> frames = allFrames();
  std::set<std::string> decorations;
  if (std::string p = findResource("map/mapPic1.plist"); !p.empty())
    for (const auto& f : readAtlas(p).frames) decorations.insert(f.name);
  for (const auto& r : refs) {
    // A name counts as a file when it is found from a resource root or beside its source: "a.png"
    // named in folder "map" is also tried as "map/a.png".
    bool asFile = !findResource(r.name).empty() || (!r.folder.empty() && !findResource(r.folder + "/" + r.name).empty());
    bool asFrame = frames.count(r.name) != 0;
    if (r.kind == "file") {
      EXPECT_TRUE(asFile) << "missing file " << r.name << " (named in " << r.source << ")";
    }
    if (r.kind == "frame") {
      EXPECT_TRUE(asFrame) << "missing frame " << r.name << " (named in " << r.source << ")";
    }
    if (r.kind == "decoration") {
      EXPECT_TRUE(decorations.count(r.name)) << "missing decoration " << r.name << " in map/mapPic1.plist (named in "
                                             << r.source << ")";
    }
    if (r.kind == "picture") {
      EXPECT_TRUE(asFile || asFrame) << "missing picture or frame " << r.name << " (named in " << r.source << ")";
    }
  }
}

namespace {

// Frame names and own atlases of one layout.
void collectLayout(const nlohmann::json& j, std::vector<std::string>& frames, std::vector<std::string>& atlases) {
  // Walks the whole JSON tree depth first and appends to both lists, so the caller passes them in
  // empty. Scalars other than the two wanted fields end the recursion without effect.
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      // Keys that start with "//" serve as comments; skipping them with their whole value keeps
      // names inside them from being required.
      if (it.key().rfind("//", 0) == 0) continue;
      if (it.key() == "frame" && it->is_string()) frames.push_back(it->get<std::string>());
      else if (it.key() == "atlases" && it->is_array()) {
        for (const auto& a : *it)
          if (a.is_string()) atlases.push_back(a.get<std::string>());
      } else {
        collectLayout(*it, frames, atlases);
      }
    }
  } else if (j.is_array()) {
    for (const auto& e : j) collectLayout(e, frames, atlases);
  }
}

}  // namespace

// A layout is built on one side (menu or battle): the frames it names must be in that side's
// atlas set or in the atlases the layout brings itself, or its pictures come out empty.
TEST(GameReferences, LayoutFramesAreLoadedOnTheirSide) {
  // Layouts named here, by file name without folder or extension, are checked against the battle
  // set; a layout not listed is checked against the menu set. A new battle layout has to be added
  // here.
  const std::set<std::string> battleLayouts = {"Game_HudLayer", "Game_AngerDialog", "Game_fail", "UI_WuJinGameFailed"};
  auto ui = framesOf(uiSet()), game = framesOf(gameSet());
  const std::string root = SOURCE_RESOURCES_DIR;
  for (const std::string& rel : listFiles(root)) {
    // The extension ".ExportJson" has 11 characters. The length test must come before compare,
    // because size() - 11 would wrap round on a shorter name.
    if (rel.rfind("UI/", 0) != 0 || rel.size() < 11 || rel.compare(rel.size() - 11, 11, ".ExportJson") != 0) continue;
    // The final false turns parse exceptions off, so bad JSON comes back as a discarded value and
    // the loop can go on to the next layout.
    nlohmann::json j = nlohmann::json::parse(readText(root + "/" + rel), nullptr, false);
    if (j.is_discarded()) continue;  // reported by EveryNamedFileOrFrameExists
    // "UI/Game_fail.ExportJson" becomes "Game_fail.ExportJson" here and "Game_fail" on the next
    // line, the form battleLayouts uses.
    std::string name = rel.substr(rel.find_last_of('/') + 1);
    name = name.substr(0, name.size() - 11);
    bool battle = battleLayouts.count(name) != 0;
    std::vector<std::string> frames, atlases;
    collectLayout(j, frames, atlases);
    std::set<std::string> own;
    for (const std::string& a : atlases) {
      std::string p = findResource(a);
      if (!p.empty())
        for (const auto& f : readAtlas(p).frames) own.insert(f.name);
    }
    for (const std::string& f : frames) {
      bool loaded = own.count(f) || (battle ? game.count(f) : ui.count(f));
      EXPECT_TRUE(loaded) << rel << " names frame " << f << ", which the " << (battle ? "game" : "UI")
                          << " set and the layout's own atlases do not hold";
    }
  }
}
