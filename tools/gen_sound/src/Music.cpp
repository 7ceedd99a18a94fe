/*
 * A track name selects a table of step patterns, and renderMusic walks that table bar by bar,
 * adding a short synthesised sound to one output buffer for each marked step. Drum hits are
 * rendered once per track and reused, while tuned notes are rendered afresh for each hit.
 * Oscillator phases and filters live inside a single generator call, so no note depends on the one
 * before it. Levels are balanced while mixing, and the finished sum is normalised once at the end.
 */
#include "Music.h"

#include <string>
#include <vector>

namespace gensound {

namespace {

struct Chord {
  int offset;  // semitones from the key root
  // Picks the third: 3 semitones above the chord root when true, 4 when false. The fifth stays at
  // 7.
  bool minor;
};

// The sequencer reads indexes 0 to 15 of the drum, bass and arp patterns, so those strings need 16
// characters. A track with bars above 0 also needs a non-empty progression, because the bar number
// is taken modulo its size.
struct Track {
  double bpm;
  int bars;
  int root;  // MIDI note of the bass root
  std::vector<Chord> progression;
  const char* kick;   // 16 steps per bar, 'x' = hit
  const char* snare;
  const char* hat;    // 'x' closed, 'o' open
  const char* bass;   // 'x' = note on the chord root, 'o' = an octave up
  const char* arp;    // 'x' = next chord tone
  float padLevel, arpLevel, bassLevel, drumLevel;
  uint32_t seed;
  // A nullptr entry, or a bar past the end of the list, plays no lead.
  std::vector<const char*> lead;  // one 16-step phrase per bar: digits are minor-scale degrees
  bool bellLead;                  // soft bells (menu) instead of a square lead
  float leadLevel;
};

Buffer kick(int rate) {
  Buffer b(static_cast<size_t>(0.4 * rate));
  double phase = 0;
  Noise n(3);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    // The pitch falls from 142 Hz towards 42 Hz; after 35 ms it is about 79 Hz.
    double f = 42 + 100 * std::exp(-t / 0.035);
    // Phase is summed in cycles because f changes with each sample; sine(f * t) would bend the
    // pitch wrongly.
    phase += f / rate;
    float click = t < 0.004 ? n.next() * 0.4f : 0.0f;
    b[i] = sine(phase) * expDecay(t, 0.14) + click;
  }
  return b;
}

// Band-passed noise gives the rattle, and a 185 Hz sine that dies sooner gives the body.
Buffer snare(int rate, uint32_t seed) {
  Buffer b(static_cast<size_t>(0.3 * rate));
  Noise n(seed);
  Biquad bp(Biquad::Kind::BandPass, 1900, 0.7, rate);
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    phase += 185.0 / rate;
    b[i] = bp.process(n.next()) * 1.6f * expDecay(t, 0.09) + sine(phase) * 0.45f * expDecay(t, 0.05);
  }
  return b;
}

Buffer hat(int rate, bool open, uint32_t seed) {
  Buffer b(static_cast<size_t>((open ? 0.25 : 0.06) * rate));
  Noise n(seed);
  Biquad hp(Biquad::Kind::HighPass, 7500, 0.8, rate);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    b[i] = hp.process(n.next()) * expDecay(t, open ? 0.08 : 0.018);
  }
  return b;
}

Buffer bassNote(int rate, int midi, double seconds) {
  // The extra 0.05 s leaves room for the envelope's tail after the held part.
  Buffer b(static_cast<size_t>((seconds + 0.05) * rate));
  Biquad lp(Biquad::Kind::LowPass, 600, 1.2, rate);
  double f = noteHz(midi), p1 = 0, p2 = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    p1 += f / rate;
    p2 += f * 1.004 / rate;
    float env = adsr(t, seconds, 0.005, 0.08, 0.7, 0.05);
    // The cutoff slides from 1150 Hz towards 250 Hz, so the note starts bright and soon dulls; at
    // 80 ms it is near 581 Hz.
    lp.set(Biquad::Kind::LowPass, 250 + 900 * std::exp(-t / 0.08), 1.2, rate);
    // Half of p1 sounds an octave lower, and it is added after the filter so the sweep leaves it
    // alone.
    b[i] = lp.process((saw(p1) + square(p2) * 0.5f) * 0.6f) * env + sine(p1 * 0.5) * 0.35f * env;
  }
  return b;
}

Buffer padChord(int rate, const std::vector<int>& notes, double seconds) {
  Buffer b(static_cast<size_t>((seconds + 0.8) * rate));
  Biquad lp(Biquad::Kind::LowPass, 1300, 0.7, rate);
  // Three detuned saws per note keep separate phases; note k with detune d uses slot k * 3 + d.
  std::vector<double> ph(notes.size() * 3, 0.0);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    float s = 0;
    for (size_t k = 0; k < notes.size(); ++k) {
      double f = noteHz(notes[k]);
      const double detune[3] = {0.996, 1.0, 1.005};
      for (int d = 0; d < 3; ++d) {
        ph[k * 3 + d] += f * detune[d] / rate;
        s += saw(ph[k * 3 + d]);
      }
    }
    float env = adsr(t, seconds, 0.35, 0.3, 0.8, 0.7);
    // Dividing by the oscillator count keeps the level steady for any chord size; notes must not
    // be empty.
    b[i] = lp.process(s / (notes.size() * 3.0f)) * env;
  }
  return b;
}

Buffer pluck(int rate, int midi) {
  Buffer b(static_cast<size_t>(0.35 * rate));
  Biquad lp(Biquad::Kind::LowPass, 3200, 0.9, rate);
  double f = noteHz(midi), p = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    p += f / rate;
    b[i] = lp.process(square(p, 0.25) * 0.5f + triangle(p * 2) * 0.3f) * expDecay(t, 0.11);
  }
  return b;
}

Buffer leadNote(int rate, int midi, double seconds, bool bell) {
  Buffer b(static_cast<size_t>((seconds + (bell ? 1.2 : 0.15)) * rate));
  Biquad lp(Biquad::Kind::LowPass, 2600, 0.8, rate);
  double f = noteHz(midi), p = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    // Vibrato of 0.4% at 5.5 Hz starts after 0.15 s, so short notes stay straight.
    double vib = t > 0.15 ? 1.0 + 0.004 * std::sin(2 * M_PI * 5.5 * t) : 1.0;
    p += f * vib / rate;
    if (bell) {
      // The 4 ms ramp avoids a click at the start, since the decay alone would begin at full
      // level.
      b[i] = (sine(p) + 0.35f * sine(p * 2.0) + 0.2f * sine(p * 3.01)) * expDecay(t, 0.6) *
             std::min(1.0f, static_cast<float>(t / 0.004));
    } else {
      b[i] = lp.process(square(p) * 0.45f + saw(p) * 0.35f) * adsr(t, seconds, 0.01, 0.1, 0.75, 0.12);
    }
  }
  return b;
}

Track trackFor(const std::string& name) {
  if (name == "menu")
    return {96, 12, 38, {{0, true}, {-4, false}, {3, false}, {-2, false}},
            "x.........x.....", "........x.......", "x...x...x...x.o.", "x.......x...o...", "x..x..x..x..x.x.",
            0.55f, 0.22f, 0.45f, 0.7f, 11,
            {nullptr, nullptr, nullptr, nullptr, "0...2...3...4...", "3...2...0.......", "0...2...3...5...",
             "4...3...2.......", "7...5...4...3...", "4...3...2...0...", "2...3...4...2...", "0..............."},
            true, 0.3f};
  if (name == "background1")
    return {126, 16, 45, {{0, true}, {-4, false}, {-2, false}, {7, true}},
            "x...x...x...x..x", "....x.......x...", "x.x.x.x.x.x.x.xo", "x.xox.x.x.xox.x.", "x.x.x.x.x.x.x.x.",
            0.35f, 0.25f, 0.6f, 0.9f, 21,
            {nullptr, nullptr, nullptr, nullptr, "0.0.3.4.5...4.3.", "2.3.2.0.....0.2.", "0.0.3.4.5...7.5.",
             "4.3.2.3.0.......", nullptr, nullptr, nullptr, nullptr, "7...5.4.5...4.3.", "2.3.4.5.4.......",
             "7...5.4.5...7.8.", "7.5.4.3.4......."},
            false, 0.22f};
  if (name == "background2")
    return {140, 20, 40, {{0, true}, {-4, false}, {-2, false}, {7, false}},
            "x..x..x.x..x..x.", "....x.......x..x", "xxxxxxxxxxxxxxxo", "xoxxxoxxxoxxxoxo", "xxxxxxxxxxxxxxxx",
            0.3f, 0.22f, 0.65f, 1.0f, 31,
            {nullptr, nullptr, nullptr, nullptr, "0.3.4.5.7.5.4.3.", "5.4.3.2.3.....0.", "0.3.4.5.7.5.8.7.",
             "5.4.3.4.5.......", nullptr, nullptr, nullptr, nullptr, "7.7.8.7.5...4.5.", "3.2.3.4.5.......",
             "7.7.8.7.5...8.9.", "7.5.4.3.4.......", nullptr, nullptr, nullptr, nullptr},
            false, 0.2f};
  return {0, 0, 0, {}, "", "", "", "", "", 0, 0, 0, 0, 0, {}, false, 0};
}

}  // namespace

Buffer renderMusic(const std::string& name, int rate) {
  Track tr = trackFor(name);
  if (tr.bars == 0) return {};
  // Length of a sixteenth note: at 96 bpm it is 0.15625 s, or 6891 samples at 44100 Hz after
  // rounding.
  double step = 60.0 / tr.bpm / 4.0;
  long stepSamples = static_cast<long>(step * rate + 0.5);
  // Built from the rounded step, so bar starts and loop length stay on the same sample grid.
  long total = stepSamples * 16 * tr.bars;
  Buffer out(static_cast<size_t>(total), 0.0f);
  Buffer k = kick(rate), s = snare(rate, tr.seed), h = hat(rate, false, tr.seed + 1), ho = hat(rate, true, tr.seed + 2);
  for (int bar = 0; bar < tr.bars; ++bar) {
    const Chord& ch = tr.progression[bar % tr.progression.size()];
    int root = tr.root + ch.offset;
    // Bass root 38 with a minor chord gives 50, 53, 57 here and 62, 65, 69 for the pad.
    std::vector<int> triad = {root + 12, root + 12 + (ch.minor ? 3 : 4), root + 19};
    std::vector<int> padNotes = {root + 24, root + 24 + (ch.minor ? 3 : 4), root + 31};
    long barStart = static_cast<long>(bar) * 16 * stepSamples;
    mixInto(out, padChord(rate, padNotes, 16 * step), barStart, tr.padLevel, true);
    const char* phrase = bar < static_cast<int>(tr.lead.size()) ? tr.lead[bar] : nullptr;
    if (phrase) {
      static const int minor[10] = {0, 2, 3, 5, 7, 8, 10, 12, 14, 15};
      for (int st = 0; st < 16; ++st) {
        if (phrase[st] < '0' || phrase[st] > '9') continue;
        // A note lasts through the dots after its digit but stops at the bar line: the 0 in
        // "0...2" gets 4 steps.
        int len = 1;
        while (st + len < 16 && phrase[st + len] == '.') ++len;
        // Degrees count from the key root, not the current chord, so the melody does not shift
        // with the harmony.
        int note = tr.root + 24 + minor[phrase[st] - '0'];
        mixInto(out, leadNote(rate, note, len * step * 0.9, tr.bellLead), barStart + st * stepSamples, tr.leadLevel, true);
      }
    }
    // Every fourth bar gains snare hits on steps 12 and 14.
    bool fill = bar % 4 == 3;
    int arpIndex = 0;
    for (int st = 0; st < 16; ++st) {
      long at = barStart + st * stepSamples;
      if (tr.kick[st] == 'x') mixInto(out, k, at, tr.drumLevel, true);
      if (tr.snare[st] == 'x' || (fill && st >= 12 && st % 2 == 0)) mixInto(out, s, at, tr.drumLevel * 0.7f, true);
      if (tr.hat[st] == 'x') mixInto(out, h, at, tr.drumLevel * 0.3f, true);
      if (tr.hat[st] == 'o') mixInto(out, ho, at, tr.drumLevel * 0.25f, true);
      if (tr.bass[st] == 'x' || tr.bass[st] == 'o') {
        int note = root + (tr.bass[st] == 'o' ? 12 : 0);
        mixInto(out, bassNote(rate, note, step * 1.6), at, tr.bassLevel, true);
      }
      if (tr.arp[st] == 'x' && bar >= 2) {
        // Climbs the triad, repeats it an octave higher, then starts over: 50, 53, 57, 62, 65, 69.
        // The index resets with each bar.
        int note = triad[arpIndex % 3] + 12 * ((arpIndex / 3) % 2);
        ++arpIndex;
        mixInto(out, pluck(rate, note), at, tr.arpLevel, true);
      }
    }
  }
  normalize(out, 0.85f);
  return out;
}

}  // namespace gensound
