// Tiny deterministic synthesis kit: oscillators, seeded noise, envelopes, biquad filters, reverb.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

namespace gensound {

using Buffer = std::vector<float>;

// Seeded white noise in [-1, 1].
class Noise {
 public:
  explicit Noise(uint32_t seed) : s_(seed ? seed : 1) {}
  float next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_ / 2147483648.0 - 1.0);
  }

 private:
  uint32_t s_;
};

// Direct-form biquad (RBJ cookbook coefficients).
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  Biquad(Kind kind, double freq, double q, int rate) { set(kind, freq, q, rate); }
  void set(Kind kind, double freq, double q, int rate);
  float process(float x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

inline double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Band-limited-ish oscillators by phase (0..1).
inline float sine(double phase) { return static_cast<float>(std::sin(2 * M_PI * phase)); }
inline float saw(double phase) { return static_cast<float>(2.0 * (phase - std::floor(phase + 0.5))); }
inline float square(double phase, double duty = 0.5) { return (phase - std::floor(phase)) < duty ? 1.0f : -1.0f; }
inline float triangle(double phase) {
  double p = phase - std::floor(phase);
  return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
}

// Envelope helpers (t in seconds).
inline float expDecay(double t, double tau) { return t < 0 ? 0.0f : static_cast<float>(std::exp(-t / tau)); }
float adsr(double t, double length, double attack, double decay, double sustain, double release);

// Adds `src` into `dst` starting at sample `at`; wraps around the end when `wrap` (seamless loops).
void mixInto(Buffer& dst, const Buffer& src, long at, float gain, bool wrap);
// A small Schroeder reverb (4 combs, 2 all-passes), wet mix 0..1.
void reverb(Buffer& b, int rate, double roomSeconds, double wet);
// Soft clip and scale so the peak sits at `peak`.
void normalize(Buffer& b, float peak);
// Short fades at both ends (no clicks).
void fadeEdges(Buffer& b, int rate, double inSeconds, double outSeconds);

}  // namespace gensound
