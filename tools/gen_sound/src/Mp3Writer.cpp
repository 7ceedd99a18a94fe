/*
 * Encodes a mono buffer as a constant-bitrate MP3 in memory and then writes it in one go. Samples
 * are checked first, converted to 16 bits, encoded and flushed, and the tag frame is put in before
 * the encoder closes. The file is opened only after encoding has succeeded, so a failure up to
 * then leaves an existing file alone.
 */
#include "Mp3Writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "toolfs/Folders.h"

namespace gensound {

bool writeMp3(const std::string& path, const Buffer& samples, int rate, int kbps) {
  for (float x : samples)
    if (!std::isfinite(x)) {
      std::fprintf(stderr, "gen_sound: %s has broken samples\n", path.c_str());
      return false;
    }
  lame_t gf = lame_init();
  if (!gf) return false;
  lame_set_in_samplerate(gf, rate);
  lame_set_out_samplerate(gf, rate);
  lame_set_num_channels(gf, 1);
  lame_set_mode(gf, MONO);
  lame_set_brate(gf, kbps);
  lame_set_VBR(gf, vbr_off);
  lame_set_quality(gf, 2);
  lame_set_write_id3tag_automatic(gf, 0);
  // The Info tag carries the encoder delay and padding, so gapless decoders loop music without a gap.
  lame_set_bWriteVbrTag(gf, 1);
  if (lame_init_params(gf) < 0) {
    lame_close(gf);
    return false;
  }
  std::vector<short> pcm(samples.size());
  // Full scale becomes 32000, a little under the 16-bit limit of 32767.
  for (size_t i = 0; i < samples.size(); ++i)
    pcm[i] = static_cast<short>(std::clamp(samples[i], -1.0f, 1.0f) * 32000.0f);
  // LAME's worst case is 1.25 times the samples plus 7200 bytes; the extra 16384 leave room for
  // the flush.
  std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 16384);
  int n = lame_encode_buffer(gf, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                             static_cast<int>(out.size()));
  if (n < 0) {
    lame_close(gf);
    return false;
  }
  int m = lame_encode_flush(gf, out.data() + n, static_cast<int>(out.size()) - n);
  if (m < 0) {
    lame_close(gf);
    return false;
  }
  // The first frame of the stream was reserved for the tag: fill it in now that the length is known.
  std::vector<unsigned char> tag(4096);
  size_t tagSize = lame_get_lametag_frame(gf, tag.data(), tag.size());
  lame_close(gf);
  if (tagSize > 0 && tagSize <= static_cast<size_t>(n + m)) std::copy(tag.begin(), tag.begin() + tagSize, out.begin());
  if (!toolfs::makeParentDirs(path)) return false;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "gen_sound: cannot write %s\n", path.c_str());
    return false;
  }
  bool ok = std::fwrite(out.data(), 1, n + m, f) == static_cast<size_t>(n + m);
  // Closing can fail when buffered data is written out, so its result counts too.
  return std::fclose(f) == 0 && ok;
}

}  // namespace gensound
