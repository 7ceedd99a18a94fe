/*
 * Packs named cairo pictures into one sheet and writes it as PNG or zlib-compressed PVR, with a
 * plist telling where each frame landed. Atlas::write chooses the part of each picture to keep,
 * has pack place those sizes, copies the pixels, then writes the texture and after it the plist.
 * Its frame list, kept rectangles and places share one index, so their order must not change
 * between steps. Cairo pixels are premultiplied and PVR pixels are not, so the PVR writer and
 * reader convert in opposite directions.
 */
#include "atlaspack/Atlas.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "toolfs/Folders.h"

namespace atlaspack {

namespace {

// Escapes what matters in element text; quotes may stay because names are not written into
// attributes. Going character by character never escapes an added ampersand twice.
std::string xmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeFile(const std::string& path, const std::string& bytes) {
  if (!toolfs::makeParentDirs(path)) return false;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

// Shifts make the byte order independent of the host: 0x03525650 comes out as 50 56 52 03.
void putLe32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// The CCZ header is big-endian, unlike the PVR data inside: 52 comes out as 00 00 00 34.
void putBe32(std::string& s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

uint32_t getLe32(const unsigned char* p) {
  // The top byte is widened first, since shifting a promoted int by 24 would overflow from 128 up.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint32_t getBe32(const unsigned char* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// The smallest rectangle holding every pixel of `picture` that is not fully transparent;
// a wholly transparent picture keeps one pixel.
Rect opaqueBounds(cairo_surface_t* picture) {
  // Finishes pending drawing before the pixels are read directly.
  cairo_surface_flush(picture);
  const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  const unsigned char* data = cairo_image_surface_get_data(picture);
  // The box starts inside out so the first visible pixel sets all four sides; right stays -1 if
  // there is none.
  int left = w, top = h, right = -1, bottom = -1;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      // An ARGB32 pixel is a native 32-bit word with alpha in the top byte.
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return Rect{0, 0, std::min(w, 1), std::min(h, 1)};
  // Both edges are inclusive, hence the + 1: columns 3 to 7 are 5 wide.
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

// A plist number: whole numbers plainly, halves with one decimal.
std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, v == static_cast<int>(v) ? "%.0f" : "%.1f", v);
  return text;
}

}  // namespace

Atlas::~Atlas() {
  for (auto& f : frames_) cairo_surface_destroy(f.second);
}

void Atlas::add(const std::string& name, cairo_surface_t* picture) {
  // Takes the new reference before dropping the old one, so adding the same surface again under
  // its name cannot free it in between.
  cairo_surface_reference(picture);
  auto it = frames_.find(name);
  if (it != frames_.end()) {
    cairo_surface_destroy(it->second);
    it->second = picture;
  } else {
    frames_.emplace(name, picture);
  }
}

bool writePng(const std::string& path, cairo_surface_t* surface) {
  if (!toolfs::makeParentDirs(path)) {
    std::fprintf(stderr, "atlaspack: cannot create the folder of %s\n", path.c_str());
    return false;
  }
  cairo_surface_flush(surface);
  if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "atlaspack: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

bool writePvrCcz(const std::string& path, cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // PVR v3 header (52 bytes) followed by RGBA8888 rows.
  std::string pvr;
  putLe32(pvr, 0x03525650);  // version "PVR\3"
  putLe32(pvr, 0);           // flags: straight (not premultiplied) alpha
  pvr += std::string("rgba", 4);  // channel order, low 32 bits of the pixel format
  pvr += std::string("\x08\x08\x08\x08", 4);  // bits per channel, high 32 bits
  putLe32(pvr, 0);  // colour space: linear
  putLe32(pvr, 0);  // channel type: unsigned byte, normalised
  // Height comes before width; readPvrCcz relies on this, reading them at offsets 24 and 28.
  putLe32(pvr, static_cast<uint32_t>(h));
  putLe32(pvr, static_cast<uint32_t>(w));
  putLe32(pvr, 1);  // depth
  putLe32(pvr, 1);  // surfaces
  putLe32(pvr, 1);  // faces
  putLe32(pvr, 1);  // mip-map levels
  putLe32(pvr, 0);  // meta data size
  pvr.reserve(pvr.size() + static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      unsigned a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      // Undoes premultiplication, rounding to nearest: red 64 at alpha 128 becomes (16320 + 64) /
      // 128 = 128. Alpha 0 would divide by zero, and at 255 the colours are already right.
      if (a > 0 && a < 255) {
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      pvr.push_back(static_cast<char>(r));
      pvr.push_back(static_cast<char>(g));
      pvr.push_back(static_cast<char>(b));
      pvr.push_back(static_cast<char>(a));
    }
  }
  // Holds the worst-case size going in and the real compressed length after compress2, which is
  // why just that many bytes are appended below.
  uLongf packed = compressBound(static_cast<uLong>(pvr.size()));
  std::vector<unsigned char> z(packed);
  if (compress2(z.data(), &packed, reinterpret_cast<const Bytef*>(pvr.data()), static_cast<uLong>(pvr.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    std::fprintf(stderr, "atlaspack: cannot compress %s\n", path.c_str());
    return false;
  }
  std::string out("CCZ!", 4);
  out.push_back(0);  // compression type 0 = zlib (big-endian u16)
  out.push_back(0);
  out.push_back(0);  // version 2 (big-endian u16)
  out.push_back(2);
  putBe32(out, 0);   // reserved
  // The uncompressed length, header included, tells the reader how large a buffer to allocate.
  putBe32(out, static_cast<uint32_t>(pvr.size()));
  out.append(reinterpret_cast<const char*>(z.data()), packed);
  if (!writeFile(path, out)) {
    std::fprintf(stderr, "atlaspack: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* readPvrCcz(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return nullptr;
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // The CCZ header takes 16 bytes: magic 4, type 2, version 2, reserved 4, length 4.
  if (bytes.size() < 16 || bytes.compare(0, 4, "CCZ!") != 0) return nullptr;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
  uLongf len = getBe32(p + 12);
  // The length comes from the file, so it is bounded before allocating: at least the 52-byte PVR
  // header, at most 1 GiB.
  if (len < 52 || len > (1u << 30)) return nullptr;
  std::vector<unsigned char> pvr(len);
  // uncompress replaces len with the count it really produced, so the minimum is tested again.
  if (uncompress(pvr.data(), &len, p + 16, static_cast<uLong>(bytes.size() - 16)) != Z_OK || len < 52) return nullptr;
  if (getLe32(pvr.data()) != 0x03525650) return nullptr;
  uint32_t h = getLe32(pvr.data() + 24), w = getLe32(pvr.data() + 28), meta = getLe32(pvr.data() + 48);
  if (w == 0 || h == 0 || w > 16384 || h > 16384 || 52 + meta + static_cast<size_t>(w) * h * 4 > len) return nullptr;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(w), static_cast<int>(h));
  unsigned char* dst = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  // Pixels follow the header and any metadata; writePvrCcz writes none, so its pixels start at 52.
  const unsigned char* src = pvr.data() + 52 + meta;
  for (uint32_t y = 0; y < h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(dst + y * stride);
    for (uint32_t x = 0; x < w; ++x, src += 4) {
      unsigned a = src[3];
      // Premultiplies again with rounding: 128 at alpha 128 gives 16511 / 255 = 64, the value the
      // writer started from.
      unsigned r = (src[0] * a + 127) / 255, g = (src[1] * a + 127) / 255, b = (src[2] * a + 127) / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  // Cairo must be told that the pixels were changed behind its back.
  cairo_surface_mark_dirty(s);
  return s;
}

bool Atlas::write(const std::string& outDir, const std::string& base, TextureFormat format,
                  const PackOptions& options) const {
  std::vector<std::pair<int, int>> sizes;
  // Copying from the map gives name order, so the order of adding frames does not affect the
  // output.
  std::vector<std::pair<std::string, cairo_surface_t*>> list(frames_.begin(), frames_.end());
  std::vector<Rect> kept;  // per frame: the part of the picture that goes into the sheet
  for (auto& f : list) {
    const int w = cairo_image_surface_get_width(f.second), h = cairo_image_surface_get_height(f.second);
    kept.push_back(options.trim ? opaqueBounds(f.second) : Rect{0, 0, w, h});
    sizes.emplace_back(kept.back().w, kept.back().h);
  }
  std::string plistPath = outDir + "/" + base + ".plist";
  Packing packing = pack(sizes, options);
  // Nothing has been written yet, so existing output files stay as they were.
  if (!packing.ok) {
    std::fprintf(stderr, "atlaspack: the frames of %s do not fit in %d x %d\n", plistPath.c_str(), options.maxSize,
                 options.maxSize);
    return false;
  }
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, packing.width, packing.height);
  cairo_t* cr = cairo_create(sheet);
  // SOURCE copies pixels, alpha included, instead of blending them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  for (size_t i = 0; i < list.size(); ++i) {
    // Shifts the picture so its kept corner lands on its place: kept at (3, 4) and placed at (10,
    // 20) puts the origin at (7, 16). The rectangle keeps the trimmed border out.
    cairo_set_source_surface(cr, list[i].second, packing.places[i].x - kept[i].x, packing.places[i].y - kept[i].y);
    cairo_rectangle(cr, packing.places[i].x, packing.places[i].y, packing.places[i].w, packing.places[i].h);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  std::string texturePath = outDir + "/" + base + (format == TextureFormat::Png ? ".png" : ".pvr.ccz");
  bool ok = format == TextureFormat::Png ? writePng(texturePath, sheet) : writePvrCcz(texturePath, sheet);
  cairo_surface_destroy(sheet);
  // A failed texture stops here, before any plist could refer to it.
  if (!ok) return false;

  std::ostringstream x;
  x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
       "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
       "<plist version=\"1.0\">\n<dict>\n    <key>frames</key>\n    <dict>\n";
  for (size_t i = 0; i < list.size(); ++i) {
    const Rect& r = packing.places[i];
    const Rect& k = kept[i];
    // In a 10 x 10 picture, a kept part at (2, 1) sized 4 x 6 gives offset 2 + 2 - 5 = -1 across
    // and 5 - 1 - 3 = 1 up. Untrimmed frames give 0 and 0.
    const int w = cairo_image_surface_get_width(list[i].second), h = cairo_image_surface_get_height(list[i].second);
    // The kept part's centre from the picture's centre, y up (the texture-packer offset).
    const double offsetX = k.x + k.w / 2.0 - w / 2.0, offsetY = h / 2.0 - k.y - k.h / 2.0;
    x << "        <key>" << xmlEscape(list[i].first) << "</key>\n        <dict>\n"
      << "            <key>frame</key>\n            <string>{{" << r.x << "," << r.y << "},{" << r.w << "," << r.h
      << "}}</string>\n"
      << "            <key>offset</key>\n            <string>{" << number(offsetX) << "," << number(offsetY)
      << "}</string>\n"
      << "            <key>rotated</key>\n            <false/>\n"
      << "            <key>sourceColorRect</key>\n            <string>{{" << k.x << "," << k.y << "},{" << k.w << ","
      << k.h << "}}</string>\n"
      << "            <key>sourceSize</key>\n            <string>{" << w << "," << h << "}</string>\n"
      << "        </dict>\n";
  }
  // Folders are dropped because the texture lies beside the plist: base "pic/common" as PNG gives
  // "common.png".
  std::string tex = baseName(texturePath);
  x << "    </dict>\n    <key>metadata</key>\n    <dict>\n"
    << "        <key>format</key>\n        <integer>2</integer>\n"
    << "        <key>realTextureFileName</key>\n        <string>" << xmlEscape(tex) << "</string>\n"
    << "        <key>size</key>\n        <string>{" << packing.width << "," << packing.height << "}</string>\n"
    << "        <key>textureFileName</key>\n        <string>" << xmlEscape(tex) << "</string>\n"
    << "    </dict>\n</dict>\n</plist>\n";
  // On failure here the new texture is already on disk and stays there.
  if (!writeFile(plistPath, x.str())) {
    std::fprintf(stderr, "atlaspack: cannot write %s\n", plistPath.c_str());
    return false;
  }
  return true;
}

}  // namespace atlaspack
