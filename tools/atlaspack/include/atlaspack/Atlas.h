// A sprite atlas being built: named pictures packed into one texture plus its plist (format 2).
#pragma once
#include <cairo.h>

#include <map>
#include <string>

#include "atlaspack/Packer.h"

namespace atlaspack {

enum class TextureFormat { Png, PvrCcz };

class Atlas {
 public:
  Atlas() = default;
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  // Adds a frame (an ARGB32 image surface; the atlas keeps a reference). The same name again
  // replaces the earlier picture.
  void add(const std::string& frameName, cairo_surface_t* picture);
  size_t size() const { return frames_.size(); }
  bool has(const std::string& frameName) const { return frames_.count(frameName) != 0; }

  // Packs and writes "<outDir>/<base>.plist" and "<outDir>/<base>.png" or ".pvr.ccz"; `base`
  // may hold folders ("pic/common"). The plist's textureFileName is the texture's bare file
  // name. Prints one line naming the file and returns false on failure.
  bool write(const std::string& outDir, const std::string& base, TextureFormat format,
             const PackOptions& options = PackOptions()) const;

 private:
  std::map<std::string, cairo_surface_t*> frames_;  // sorted by name: deterministic output
};

// Texture files.
bool writePng(const std::string& path, cairo_surface_t* surface);
// PVR v3, RGBA8888 straight alpha, top row first, inside the "CCZ!" zlib wrapper.
bool writePvrCcz(const std::string& path, cairo_surface_t* surface);
// Reads a file written by writePvrCcz into a new ARGB32 surface (null on any error).
cairo_surface_t* readPvrCcz(const std::string& path);

}  // namespace atlaspack
