/*
 * Reads an atlas plist into a list of frames by plain text search, with no XML parser. One pass
 * walks the name and dict pairs between the frames key and the metadata key, then the texture name
 * and sheet size are taken from the metadata. A single position moves forward through the text, so
 * the frames have to come before the metadata.
 */
#include "atlaspack/AtlasReader.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace atlaspack {

namespace {

// The text between <tag> and </tag> starting at or after pos; pos moves past it.
bool nextElement(const std::string& s, size_t& pos, const std::string& tag, std::string& out) {
  std::string open = "<" + tag + ">", close = "</" + tag + ">";
  size_t a = s.find(open, pos);
  if (a == std::string::npos) return false;
  size_t b = s.find(close, a);
  if (b == std::string::npos) return false;
  out = s.substr(a + open.size(), b - a - open.size());
  pos = b + close.size();
  return true;
}

std::string unescape(std::string s) {
  // The ampersand goes last, so "&amp;lt;" ends as the literal text "&lt;" and not as "<".
  const std::pair<const char*, const char*> subs[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};
  for (auto& sub : subs) {
    size_t p;
    while ((p = s.find(sub.first)) != std::string::npos) s.replace(p, std::char_traits<char>::length(sub.first), sub.second);
  }
  return s;
}

}  // namespace

AtlasInfo readAtlasPlist(const std::string& path) {
  AtlasInfo info;
  std::ifstream f(path);
  if (!f) return info;
  std::stringstream ss;
  ss << f.rdbuf();
  std::string s = ss.str();
  size_t framesAt = s.find("<key>frames</key>");
  size_t metaAt = s.find("<key>metadata</key>");
  if (framesAt == std::string::npos || metaAt == std::string::npos) return info;
  size_t pos = s.find("<dict>", framesAt) + 6;
  // Each frame: <key>name</key><dict> ... <key>frame</key><string>{{x,y},{w,h}}</string> ... </dict>
  while (true) {
    size_t keyAt = s.find("<key>", pos);
    // The next key belongs to the metadata, so the frames are finished.
    if (keyAt == std::string::npos || keyAt >= metaAt) break;
    std::string name;
    size_t p = keyAt;
    if (!nextElement(s, p, "key", name)) break;
    // The first closing tag is taken as the end of the frame, so a frame's dict must not hold
    // another dict.
    size_t dictEnd = s.find("</dict>", p);
    size_t fp = s.find("<key>frame</key>", p);
    if (fp == std::string::npos || fp > dictEnd) break;
    std::string value;
    if (!nextElement(s, fp, "string", value)) break;
    FrameEntry e;
    e.name = unescape(name);
    // A frame whose rectangle does not parse ends the scan, and the frames read before it are
    // kept.
    if (std::sscanf(value.c_str(), "{{%d,%d},{%d,%d}}", &e.rect.x, &e.rect.y, &e.rect.w, &e.rect.h) != 4) break;
    e.sourceWidth = e.rect.w;
    e.sourceHeight = e.rect.h;
    size_t cp = s.find("<key>sourceColorRect</key>", p), sp = s.find("<key>sourceSize</key>", p);
    int w = 0, h = 0, unusedW = 0, unusedH = 0;
    // Trim data counts only if both keys lie inside this frame's dict; a key that was not found
    // gives npos, which fails the comparison. With sourceColorRect {{3,4},{10,12}} and sourceSize
    // {16,20} the trim is 3,4 in a 16 x 20 picture.
    if (cp < dictEnd && sp < dictEnd && nextElement(s, cp, "string", value) &&
        std::sscanf(value.c_str(), "{{%d,%d},{%d,%d}}", &e.trimX, &e.trimY, &unusedW, &unusedH) == 4 &&
        nextElement(s, sp, "string", value) && std::sscanf(value.c_str(), "{%d,%d}", &w, &h) == 2 && w > 0 && h > 0) {
      e.sourceWidth = w;
      e.sourceHeight = h;
    } else {
      // The scan above may have filled the trim before a later check failed, so it is cleared to
      // match the untrimmed size.
      e.trimX = e.trimY = 0;
    }
    info.frames.push_back(e);
    pos = dictEnd + 7;
  }
  size_t mp = s.find("<key>textureFileName</key>", metaAt);
  if (mp == std::string::npos || !nextElement(s, mp, "string", info.textureFileName)) return info;
  info.textureFileName = unescape(info.textureFileName);
  // The size is optional: without it the result still counts as read.
  size_t sp = s.find("<key>size</key>", metaAt);
  std::string size;
  if (sp != std::string::npos && nextElement(s, sp, "string", size))
    std::sscanf(size.c_str(), "{%d,%d}", &info.width, &info.height);
  info.ok = true;
  return info;
}

}  // namespace atlaspack
