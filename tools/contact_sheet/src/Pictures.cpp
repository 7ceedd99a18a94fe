/*
 * Picks a reader by the end of the file name, with anything unknown tried as PNG, and returns a
 * cairo surface that the caller owns.
 */
#include "Pictures.h"

#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "atlaspack/Atlas.h"

namespace {

cairo_surface_t* loadJpeg(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  jpeg_decompress_struct d;
  jpeg_error_mgr err;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_stdio_src(&d, f);
  jpeg_read_header(&d, TRUE);
  // Set after the header is read, which fills in the defaults, and before decompression starts,
  // which uses it.
  d.out_color_space = JCS_RGB;
  jpeg_start_decompress(&d);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, d.output_width, d.output_height);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  std::vector<unsigned char> row(d.output_width * 3);
  while (d.output_scanline < d.output_height) {
    JSAMPROW rp = row.data();
    // Reading a scanline advances output_scanline, so the row number is taken first.
    int y = d.output_scanline;
    jpeg_read_scanlines(&d, &rp, 1);
    // Cairo's RGB24 pixels are 32-bit words and its rows may be padded, hence the stride.
    uint32_t* out = reinterpret_cast<uint32_t*>(data + y * stride);
    for (unsigned x = 0; x < d.output_width; ++x)
      out[x] = 0xff000000u | (row[x * 3] << 16) | (row[x * 3 + 1] << 8) | row[x * 3 + 2];
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  std::fclose(f);
  // Cairo must be told that the pixels were changed behind its back.
  cairo_surface_mark_dirty(s);
  return s;
}

}  // namespace

cairo_surface_t* loadPicture(const std::string& path) {
  auto ends = [&](const std::string& e) { return path.size() >= e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0; };
  if (ends(".pvr.ccz")) return atlaspack::readPvrCcz(path);
  if (ends(".jpg")) return loadJpeg(path);
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  // Cairo reports a failed read through an error surface and not a null pointer, so that surface
  // has to be released too.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  return s;
}

