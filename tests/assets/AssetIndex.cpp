/*
 * Gathers what the asset folders contain and what the game data refers to, so that checks can
 * compare the two. The atlas, picture, sound and reference readers all start from the whole file
 * as a string and search it for the few markers they need, with a real parser used just for the
 * JSON layouts. References are collected from the source folder, while lookups by relative path
 * try the build folder first and then the source folder. Problems come back as values, such as an
 * empty string, a false result, -1 or an entry in an error list, so callers have to look at them.
 */
#include "AssetIndex.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

namespace assetcheck {

// Binary mode keeps the bytes as they are, which the PNG and MP3 readers and byte comparisons
// depend on. A file that can't be opened gives the same empty string as an empty file.
std::string readText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return {};
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Each line holds kind, name and where, separated by whitespace. A malformed line is reported and
// dropped, and reading goes on with the next one.
std::vector<Requirement> readRequirements(const std::string& path, std::vector<std::string>& errors) {
  std::vector<Requirement> out;
  std::ifstream f(path);
  if (!f) {
    errors.push_back("cannot read " + path);
    return out;
  }
  std::string line;
  int n = 0;
  while (std::getline(f, line)) {
    // Blank and comment lines are counted too, so the reported number matches the position in the
    // file.
    ++n;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    Requirement r;
    r.line = n;
    ss >> r.kind >> r.name >> r.where;
    // A file needs just a name, while a frame or clip also needs the third column.
    bool ok = (r.kind == "file" && !r.name.empty()) || (r.kind == "frame" && !r.where.empty()) ||
              (r.kind == "clip" && !r.where.empty());
    if (!ok) errors.push_back("line " + std::to_string(n) + ": " + line);
    else out.push_back(r);
  }
  return out;
}

const std::vector<std::string>& resourceRoots() {
  static const std::vector<std::string> roots = {BUILD_RESOURCES_DIR, SOURCE_RESOURCES_DIR};
  return roots;
}

// The first root that has the path as a regular file wins, so a built asset hides a source one of
// the same name. A folder of that name doesn't count.
std::string findResource(const std::string& rel) {
  for (const std::string& root : resourceRoots()) {
    std::string p = root + "/" + rel;
    struct stat st;
    if (stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return p;
  }
  return {};
}

const std::vector<std::string>& uiSet() {
  static const std::vector<std::string> s = {"pic/common", "pic/pic_ui_1", "pic/pic_ui_2", "pic/text",
                                             "pic/UIGame", "pic/UI_AllUse", "pic/AshgroveSiege2_UI0"};
  return s;
}

const std::vector<std::string>& gameSet() {
  static const std::vector<std::string> s = {"pic/common",     "pic/text",       "pic/picInGame_fullScreen",
                                             "pic/picInGameBlood", "pic/picInGameJinBi", "pic/pic_game_1",
                                             "pic/GameImage",  "pic/UI_AllUse"};
  return s;
}

namespace {

// Finds the next element at or after pos and moves pos past its closing tag; on failure pos and
// out stay unchanged. For a key element at 0 holding a.png, the closing tag starts at 10, out gets
// the 5 characters from 5, and pos becomes 16. Tags with attributes don't match.
bool element(const std::string& s, size_t& pos, const std::string& tag, std::string& out) {
  size_t a = s.find("<" + tag + ">", pos);
  if (a == std::string::npos) return false;
  size_t b = s.find("</" + tag + ">", a);
  if (b == std::string::npos) return false;
  out = s.substr(a + tag.size() + 2, b - a - tag.size() - 2);
  pos = b + tag.size() + 3;
  return true;
}

// The ampersand entity is replaced last. Done first, an escaped ampersand followed by "lt;" would
// turn into a less-than sign.
std::string unescape(std::string s) {
  const char* from[] = {"&lt;", "&gt;", "&amp;"};
  const char* to[] = {"<", ">", "&"};
  for (int i = 0; i < 3; ++i) {
    size_t p;
    while ((p = s.find(from[i])) != std::string::npos) s.replace(p, std::string(from[i]).size(), to[i]);
  }
  return s;
}

}  // namespace

// ok is set only once the frames and the texture name have been read. An early return can leave
// frames already collected in the result.
AtlasFile readAtlas(const std::string& path) {
  AtlasFile a;
  std::string s = readText(path);
  size_t framesAt = s.find("<key>frames</key>"), metaAt = s.find("<key>metadata</key>");
  if (framesAt == std::string::npos || metaAt == std::string::npos) return a;
  size_t pos = s.find("<dict>", framesAt);
  if (pos == std::string::npos) return a;
  pos += 6;
  while (true) {
    size_t key = s.find("<key>", pos);
    // The search runs over the whole text, so the metadata key marks where the frame list stops.
    if (key == std::string::npos || key >= metaAt) break;
    std::string name, value;
    size_t p = key;
    if (!element(s, p, "key", name)) break;
    size_t end = s.find("</dict>", p);
    size_t fp = s.find("<key>frame</key>", p);
    // The rectangle has to lie before the end of this frame's dict; otherwise a frame without one
    // would take its neighbour's.
    if (fp == std::string::npos || fp > end || !element(s, fp, "string", value)) return a;
    AtlasFile::Frame f;
    f.name = unescape(name);
    // A value of {{2,3},{40,50}} gives x 2, y 3, w 40 and h 50. A fractional number stops the
    // match early and ends the read.
    if (std::sscanf(value.c_str(), "{{%d,%d},{%d,%d}}", &f.x, &f.y, &f.w, &f.h) != 4) return a;
    a.frames.push_back(f);
    pos = end + 7;
  }
  size_t tp = s.find("<key>textureFileName</key>", metaAt);
  if (tp == std::string::npos || !element(s, tp, "string", a.textureFileName)) return a;
  size_t sp = s.find("<key>size</key>", metaAt);
  std::string size;
  // The size is optional: without it the atlas still counts as ok.
  if (sp != std::string::npos && element(s, sp, "string", size)) std::sscanf(size.c_str(), "{%d,%d}", &a.width, &a.height);
  a.ok = true;
  return a;
}

// Maps each frame name to the atlases that hold it, so a set with more than one entry shows a name
// shared between atlases. Bases without a plist are skipped.
std::map<std::string, std::set<std::string>> framesOf(const std::vector<std::string>& bases) {
  std::map<std::string, std::set<std::string>> out;
  for (const std::string& base : bases) {
    std::string p = findResource(base + ".plist");
    if (p.empty()) continue;
    for (const auto& f : readAtlas(p).frames) out[f.name].insert(base);
  }
  return out;
}

// Returns paths relative to root, descending into subfolders. The order of readdir is unspecified,
// so the result is sorted to let two folders be compared directly.
std::vector<std::string> listFiles(const std::string& root) {
  std::vector<std::string> out;
  std::function<void(const std::string&)> walk = [&](const std::string& rel) {
    DIR* d = opendir((root + (rel.empty() ? "" : "/" + rel)).c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
      std::string n = e->d_name;
      if (n == "." || n == "..") continue;
      std::string r = rel.empty() ? n : rel + "/" + n;
      struct stat st;
      if (stat((root + "/" + r).c_str(), &st) != 0) continue;
      if (S_ISDIR(st.st_mode)) walk(r);
      else out.push_back(r);
    }
    closedir(d);
  };
  walk("");
  std::sort(out.begin(), out.end());
  return out;
}

std::set<std::string> allFrames() {
  std::set<std::string> out;
  for (const std::string& root : resourceRoots())
    for (const std::string& f : listFiles(root)) {
      if (f.size() < 6 || f.compare(f.size() - 6, 6, ".plist") != 0) continue;
      // A plist that is not an atlas lacks the frames or metadata key and so adds no names.
      AtlasFile a = readAtlas(root + "/" + f);
      for (const auto& fr : a.frames) out.insert(fr.name);
    }
  return out;
}

// The header block comes first in a PNG, with the width at byte 16 and the height at byte 20, both
// big-endian; hence the minimum of 24 bytes. w and h are untouched on failure.
bool pngSize(const std::string& path, int& w, int& h) {
  std::string s = readText(path);
  if (s.size() < 24 || s.compare(1, 3, "PNG") != 0) return false;
  auto be = [&](size_t o) {
    return (static_cast<unsigned char>(s[o]) << 24) | (static_cast<unsigned char>(s[o + 1]) << 16) |
           (static_cast<unsigned char>(s[o + 2]) << 8) | static_cast<unsigned char>(s[o + 3]);
  };
  w = static_cast<int>(be(16));
  h = static_cast<int>(be(20));
  return true;
}

// Estimates the length from the first frame header, taking its bitrate as constant for the rest of
// the file: 16000 bytes at 128 kbps give 1 second. Returns -1 when no usable layer III header is
// found there.
double mp3Seconds(const std::string& path) {
  std::string s = readText(path);
  size_t i = 0;
  if (s.size() > 10 && s.compare(0, 3, "ID3") == 0) {
    // The tag size uses 7 bits per byte and leaves out the 10-byte tag header. Size bytes 0, 0, 2,
    // 1 mean 257, so the audio starts at 267.
    size_t tag = ((s[6] & 0x7f) << 21) | ((s[7] & 0x7f) << 14) | ((s[8] & 0x7f) << 7) | (s[9] & 0x7f);
    i = 10 + tag;
  }
  if (i + 4 > s.size()) return -1;
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  if (b(i) != 0xff || (b(i + 1) & 0xe0) != 0xe0) return -1;
  int version = (b(i + 1) >> 3) & 3;  // 3 = MPEG-1, 2 = MPEG-2, 0 = MPEG-2.5
  int layer = (b(i + 1) >> 1) & 3;    // 1 = layer III
  if (layer != 1) return -1;
  int bitrateIndex = b(i + 2) >> 4;
  static const int v1[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
  static const int v2[16] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
  // The same index means different rates: 9 is 128 kbps in MPEG-1 but 80 in the later versions.
  // Indexes 0 and 15 name no fixed rate and are rejected below, which also prevents a division by
  // zero.
  int kbps = version == 3 ? v1[bitrateIndex] : v2[bitrateIndex];
  if (kbps == 0) return -1;
  return (s.size() - i) * 8.0 / (kbps * 1000.0);
}

namespace {

bool endsWith(const std::string& s, const std::string& e) {
  return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

std::string folderOf(const std::string& rel) {
  size_t slash = rel.find_last_of('/');
  return slash == std::string::npos ? "" : rel.substr(0, slash);
}

// Any string value with a known extension counts as a reference. Values with a space or line break
// are taken for ordinary text and skipped.
void scanPlist(const std::string& rel, const std::string& text, std::vector<Reference>& out) {
  if (text.find("<key>frames</key>") != std::string::npos) return;  // an atlas, checked on its own
  size_t pos = 0;
  std::string value;
  while (element(text, pos, "string", value)) {
    value = unescape(value);
    if (value.find('\n') != std::string::npos || value.find(' ') != std::string::npos) continue;
    if (endsWith(value, ".png") || endsWith(value, ".jpg"))
      out.push_back({rel, "picture", value, folderOf(rel)});
    else if (endsWith(value, ".mp3") || endsWith(value, ".plist") || endsWith(value, ".tmx") ||
             endsWith(value, ".dat") || endsWith(value, ".ExportJson"))
      out.push_back({rel, "file", value, folderOf(rel)});
  }
}

// Walks the layout recursively and collects names by key. A key starting with two slashes is
// skipped together with everything under it, and a known key whose value has an unexpected type is
// searched like any other.
void scanLayout(const std::string& rel, const nlohmann::json& j, std::vector<Reference>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (key.rfind("//", 0) == 0) continue;
      if (key == "frame" && it->is_string()) out.push_back({rel, "frame", it->get<std::string>(), folderOf(rel)});
      else if ((key == "file" || key == "charMap") && it->is_string())
        out.push_back({rel, "file", it->get<std::string>(), folderOf(rel)});
      else if (key == "atlases" && it->is_array()) {
        for (const auto& a : *it)
          if (a.is_string()) out.push_back({rel, "file", a.get<std::string>(), folderOf(rel)});
      } else {
        scanLayout(rel, *it, out);
      }
    }
  } else if (j.is_array()) {
    for (const auto& e : j) scanLayout(rel, e, out);
  }
}

void scanTmx(const std::string& rel, const std::string& text, std::vector<Reference>& out) {
  size_t pos = 0;
  while ((pos = text.find("<image", pos)) != std::string::npos) {
    size_t end = text.find('>', pos);
    size_t src = text.find("source=\"", pos);
    // The attribute must lie inside this tag, or an image without a source would pick up the one
    // from a later tag.
    if (src != std::string::npos && src < end) {
      size_t q = text.find('"', src + 8);
      out.push_back({rel, "file", text.substr(src + 8, q - src - 8), folderOf(rel)});
    }
    pos = end == std::string::npos ? text.size() : end;
  }
  // Decorations: every "filename" property is a frame of the map decoration atlas.
  const std::string key = "<property name=\"filename\" value=\"";
  pos = 0;
  while ((pos = text.find(key, pos)) != std::string::npos) {
    size_t start = pos + key.size(), q = text.find('"', start);
    if (q == std::string::npos) break;
    out.push_back({rel, "decoration", text.substr(start, q - start), folderOf(rel)});
    pos = q;
  }
}

}  // namespace

// Appends to unreadable without clearing it.
std::vector<Reference> gameReferences(std::vector<std::string>& unreadable) {
  std::vector<Reference> out;
  const std::string root = SOURCE_RESOURCES_DIR;
  for (const std::string& rel : listFiles(root)) {
    std::string full = root + "/" + rel;
    if (endsWith(rel, ".plist")) {
      scanPlist(rel, readText(full), out);
    } else if (endsWith(rel, ".ExportJson")) {
      // With exceptions turned off, a broken layout comes back as a discarded value, so it is
      // listed and the scan continues with the other files.
      nlohmann::json j = nlohmann::json::parse(readText(full), nullptr, false);
      if (j.is_discarded()) unreadable.push_back(rel);
      else scanLayout(rel, j, out);
    } else if (endsWith(rel, ".tmx")) {
      scanTmx(rel, readText(full), out);
    }
  }
  return out;
}

}  // namespace assetcheck
