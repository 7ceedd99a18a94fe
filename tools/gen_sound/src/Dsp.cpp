/*
 * Shapes and mixes mono sample buffers in place. Filters and envelopes work on one sample at a
 * time, while mixing, reverb, levelling and fading run over a whole buffer. Levelling belongs
 * after mixing and reverb, since both change the peak.
 */
#include "Dsp.h"

#include <algorithm>

namespace gensound {

// Replaces only the coefficients and keeps the filter's history, so a sound can sweep the cutoff
// on every sample.
void Biquad::set(Kind kind, double freq, double q, int rate) {
  double w = 2 * M_PI * std::min(freq, rate * 0.45) / rate;
  double cw = std::cos(w), sw = std::sin(w), alpha = sw / (2 * q);
  double a0 = 1 + alpha;
  switch (kind) {
    case Kind::LowPass:
      b0_ = (1 - cw) / 2; b1_ = 1 - cw; b2_ = (1 - cw) / 2;
      break;
    case Kind::HighPass:
      b0_ = (1 + cw) / 2; b1_ = -(1 + cw); b2_ = (1 + cw) / 2;
      break;
    case Kind::BandPass:
      b0_ = alpha; b1_ = 0; b2_ = -alpha;
      break;
  }
  a1_ = -2 * cw;
  a2_ = 1 - alpha;
  b0_ /= a0; b1_ /= a0; b2_ /= a0; a1_ /= a0; a2_ /= a0;
}

float adsr(double t, double length, double a, double d, double s, double r) {
  if (t < 0) return 0;
  double v;
  if (t < a) v = t / a;
  else if (t < a + d) v = 1 - (1 - s) * (t - a) / d;
  else v = s;
  // `length` is where the release begins, not the total time: length 0.5 with release 0.35 falls
  // silent at 0.85.
  if (t > length) v *= std::max(0.0, 1 - (t - length) / r);
  return static_cast<float>(std::max(0.0, v));
}

void mixInto(Buffer& dst, const Buffer& src, long at, float gain, bool wrap) {
  long n = static_cast<long>(dst.size());
  for (size_t i = 0; i < src.size(); ++i) {
    long k = at + static_cast<long>(i);
    // The second modulo brings a negative position back into range.
    if (wrap) k = ((k % n) + n) % n;
    else if (k < 0 || k >= n) continue;
    dst[k] += src[i] * gain;
  }
}

void reverb(Buffer& b, int rate, double room, double wet) {
  const double combs[4] = {0.0297, 0.0371, 0.0411, 0.0437};
  Buffer out(b.size(), 0.0f);
  for (double c : combs) {
    size_t len = static_cast<size_t>(c * rate * (0.6 + room));
    std::vector<float> line(len, 0.0f);
    size_t pos = 0;
    // Must stay below 1 or the echoes would grow; room 0.6 gives 0.84.
    double fb = 0.78 + room * 0.1;
    for (size_t i = 0; i < b.size(); ++i) {
      // Read before it is overwritten, this sample is `len` steps old.
      float y = line[pos];
      line[pos] = static_cast<float>(b[i] + y * fb);
      pos = (pos + 1) % len;
      out[i] += y * 0.25f;
    }
  }
  const double aps[2] = {0.005, 0.0017};
  for (double a : aps) {
    size_t len = static_cast<size_t>(a * rate);
    std::vector<float> line(len, 0.0f);
    size_t pos = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      float d = line[pos];
      float x = out[i];
      line[pos] = x + d * 0.5f;
      out[i] = d - x * 0.5f;
      pos = (pos + 1) % len;
    }
  }
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(b[i] * (1 - wet * 0.5) + out[i] * wet);
}

void normalize(Buffer& b, float peak) {
  // Scale the loudest sample to 1.3, then a soft clip for a little punch without harsh distortion.
  float m = 1e-6f;
  // The tiny starting value of m avoids dividing by zero on silence.
  for (float x : b) m = std::max(m, std::fabs(x));
  const float drive = 1.3f;
  float top = std::tanh(drive);
  for (float& x : b) x = std::tanh(x / m * drive) / top * peak;
}

void fadeEdges(Buffer& b, int rate, double in, double out) {
  size_t ni = std::min(b.size(), static_cast<size_t>(in * rate));
  size_t no = std::min(b.size(), static_cast<size_t>(out * rate));
  // The outermost sample at each end becomes exactly zero.
  for (size_t i = 0; i < ni; ++i) b[i] *= static_cast<float>(i) / ni;
  for (size_t i = 0; i < no; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / no;
}

}  // namespace gensound
