// atlaspack: packs PNG files into one atlas.
//   atlaspack <outDir> <base> <png|pvr.ccz> <frame.png>=<file.png>... | <file.png>...
// A bare file gives its file name as the frame name.
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "atlaspack/Atlas.h"

// Exits with 2 for bad usage, 1 when reading, packing or writing fails, and 0 on success.
int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s <outDir> <base> <png|pvr.ccz> <frame>=<file.png>...\n", argv[0]);
    return 2;
  }
  std::string fmt = argv[3];
  if (fmt != "png" && fmt != "pvr.ccz") {
    std::fprintf(stderr, "atlaspack: texture format must be png or pvr.ccz, not %s\n", fmt.c_str());
    return 2;
  }
  atlaspack::Atlas atlas;
  for (int i = 4; i < argc; ++i) {
    std::string arg = argv[i];
    // Splits at the first equals sign, so a file path after it may hold more of them. For a bare
    // path without a slash, npos + 1 wraps to 0 and the whole path becomes the name.
    size_t eq = arg.find('=');
    std::string file = eq == std::string::npos ? arg : arg.substr(eq + 1);
    std::string name = eq == std::string::npos ? file.substr(file.find_last_of('/') + 1) : arg.substr(0, eq);
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    // Cairo reports failure through an error surface, not null.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      std::fprintf(stderr, "atlaspack: cannot read %s\n", file.c_str());
      cairo_surface_destroy(s);
      return 1;
    }
    atlas.add(name, s);
    // The atlas holds its own reference, so this one is released.
    cairo_surface_destroy(s);
  }
  return atlas.write(argv[1], argv[2], fmt == "png" ? atlaspack::TextureFormat::Png : atlaspack::TextureFormat::PvrCcz)
             ? 0
             : 1;
}
