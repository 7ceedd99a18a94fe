/*
 * Encodes a cairo picture as a JPEG file through libjpeg, one row at a time, and returns false
 * when the file cannot be opened or closed properly.
 */
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "LoosePictures.h"
#include "toolfs/Folders.h"

namespace genui {

bool writeJpeg(const artkit::Canvas& picture, const std::string& path, int quality) {
  if (!toolfs::makeParentDirs(path)) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "gen_ui: cannot write %s\n", path.c_str());
    return false;
  }
  // Pending cairo drawing must reach memory before the pixels are read directly.
  cairo_surface_flush(picture.surface());
  const unsigned char* data = cairo_image_surface_get_data(picture.surface());
  int stride = cairo_image_surface_get_stride(picture.surface());
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, f);
  c.image_width = picture.width();
  c.image_height = picture.height();
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first; quality and coding choices follow
  // because this call would overwrite them.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  c.optimize_coding = TRUE;
  c.dct_method = JDCT_ISLOW;
  c.write_JFIF_header = TRUE;
  jpeg_start_compress(&c, TRUE);
  std::vector<unsigned char> row(static_cast<size_t>(picture.width()) * 3);
  while (c.next_scanline < c.image_height) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(data + c.next_scanline * stride);
    for (int x = 0; x < picture.width(); ++x) {
      // A cairo pixel is a native 32-bit word, red above green above blue: 0xff3a2030 gives 3a,
      // 20, 30, and the top byte is dropped.
      row[x * 3] = (src[x] >> 16) & 0xff;
      row[x * 3 + 1] = (src[x] >> 8) & 0xff;
      row[x * 3 + 2] = src[x] & 0xff;
    }
    JSAMPROW rp = row.data();
    jpeg_write_scanlines(&c, &rp, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  return std::fclose(f) == 0;
}

}  // namespace genui
