/*
 * Turns an effect name into samples through a table of fixed recipes. Most recipes fill a silent
 * buffer from noise, oscillators and decaying envelopes, then add reverb, set the peak and fade
 * the edges, in that order. Others layer finished sounds with mixInto. Noise seeds are constants,
 * so a name and a rate give the same samples each time. The name list and the recipe table hold
 * the same names separately and must be changed together.
 */
#include "Effects.h"

#include <algorithm>
#include <functional>
#include <map>

namespace gensound {

namespace {

Buffer make(double seconds, int rate) { return Buffer(static_cast<size_t>(seconds * rate), 0.0f); }
double at(size_t i, int rate) { return static_cast<double>(i) / rate; }

// A gunshot: noise crack through a band, a low body thump and an optional tail.
Buffer gunshot(int rate, double seconds, double crackHz, double crackTau, double thumpHz, double thumpTau,
               double tailWet, uint32_t seed) {
  Buffer b = make(seconds, rate);
  Noise n(seed);
  Biquad bp(Biquad::Kind::BandPass, crackHz, 0.6, rate);
  Biquad lp(Biquad::Kind::LowPass, 900, 0.7, rate);
  double ph = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = at(i, rate);
    float w = n.next();
    // The thump starts at 2.5 times its pitch and drops within some 10 ms, for example from 275 to
    // 110 Hz. Adding up the phase keeps the wave continuous while the pitch moves.
    ph += (thumpHz * (1 + 1.5 * std::exp(-t / 0.01))) / rate;
    // The same noise sample feeds both filters, so crack and rumble belong together; the rumble
    // fades 2.5 times more slowly.
    b[i] = bp.process(w) * 2.2f * expDecay(t, crackTau) + lp.process(w) * 1.4f * expDecay(t, crackTau * 2.5) +
           sine(ph) * 0.9f * expDecay(t, thumpTau);
  }
  if (tailWet > 0) reverb(b, rate, 0.6, tailWet);
  normalize(b, 0.9f);
  // The half-millisecond fade-in removes the click at the start yet leaves the attack sharp.
  fadeEdges(b, rate, 0.0005, 0.03);
  return b;
}

// Returned without levelling or edge fades, because the callers set its loudness through the
// mixInto gain.
Buffer click(int rate, double seconds, double hz, uint32_t seed, double tau = 0.006) {
  Buffer b = make(seconds, rate);
  Noise n(seed);
  Biquad bp(Biquad::Kind::BandPass, hz, 2.0, rate);
  double ph = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = at(i, rate);
    ph += hz * 0.5 / rate;
    b[i] = (bp.process(n.next()) * 3.0f + sine(ph) * 0.4f) * expDecay(t, tau);
  }
  return b;
}

Buffer reload(int rate) {
  Buffer b = make(0.7, rate);
  // Two pairs of clicks, at 0 and 0.09 s and at 0.42 and 0.47 s, with a pause between them. The
  // last one ends at 0.62 s, inside the 0.7 s buffer.
  mixInto(b, click(rate, 0.1, 2500, 5), 0, 0.8f, false);
  mixInto(b, click(rate, 0.12, 1400, 6, 0.015), static_cast<long>(0.09 * rate), 0.7f, false);
  mixInto(b, click(rate, 0.15, 3200, 7, 0.01), static_cast<long>(0.42 * rate), 1.0f, false);
  mixInto(b, click(rate, 0.15, 1800, 8, 0.02), static_cast<long>(0.47 * rate), 0.8f, false);
  normalize(b, 0.8f);
  return b;
}

Buffer explosion(int rate, double seconds, uint32_t seed) {
  Buffer b = make(seconds, rate);
  Noise n(seed);
  Biquad lp(Biquad::Kind::LowPass, 500, 0.8, rate);
  Biquad lp2(Biquad::Kind::LowPass, 120, 0.9, rate);
  double ph = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = at(i, rate);
    float w = n.next();
    // Closes the filter from 2580 Hz towards 180 Hz so the blast turns dull. It is set before the
    // first sample is processed, so the 500 Hz given above is never heard.
    lp.set(Biquad::Kind::LowPass, 180 + 2400 * std::exp(-t / 0.08), 0.8, rate);
    ph += (38 + 60 * std::exp(-t / 0.06)) / rate;
    b[i] = lp.process(w) * 2.0f * expDecay(t, seconds * 0.3) + lp2.process(w) * 3.0f * expDecay(t, seconds * 0.45) +
           sine(ph) * 1.0f * expDecay(t, 0.25);
  }
  reverb(b, rate, 0.8, 0.25);
  normalize(b, 0.95f);
  fadeEdges(b, rate, 0.001, 0.2);
  return b;
}

Buffer rocketLaunch(int rate) {
  Buffer b = make(0.9, rate);
  Noise n(44);
  Biquad bp(Biquad::Kind::BandPass, 600, 0.8, rate);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = at(i, rate);
    // The band climbs from 400 Hz to about 2740 Hz at the end, which gives the rising whoosh.
    bp.set(Biquad::Kind::BandPass, 400 + 2600 * t, 0.9, rate);
    // Release starts at 0.5 s and takes 0.35 s, so the whoosh is silent at 0.85 s, just before the
    // buffer ends.
    b[i] = bp.process(n.next()) * 2.5f * adsr(t, 0.5, 0.03, 0.1, 0.8, 0.35);
  }
  mixInto(b, gunshot(rate, 0.3, 900, 0.02, 70, 0.08, 0, 45), 0, 0.7f, false);
  normalize(b, 0.85f);
  fadeEdges(b, rate, 0.001, 0.1);
  return b;
}

Buffer tones(int rate, const std::vector<std::pair<int, double>>& notes, double noteLen, double tau, bool bell,
             double seconds) {
  Buffer b = make(seconds, rate);
  for (auto& nt : notes) {
    // Five time constants after noteLen the note is below 1% of its level, so its end is not heard
    // as a cut.
    Buffer nb = make(noteLen + tau * 5, rate);
    double f = noteHz(nt.first), p = 0;
    for (size_t i = 0; i < nb.size(); ++i) {
      double t = at(i, rate);
      p += f / rate;
      // The bell's partials at 2.76 and 5.4 times the pitch are not whole multiples, which makes
      // it sound metallic; the other voice mixes a narrow pulse with a triangle.
      float v = bell ? sine(p) + 0.45f * sine(p * 2.76) + 0.25f * sine(p * 5.4) : square(p, 0.3) * 0.5f + triangle(p) * 0.5f;
      // A 3 ms ramp softens the start of each note.
      nb[i] = v * expDecay(t, tau) * std::min(1.0f, static_cast<float>(t / 0.003));
    }
    // Notes may overlap, and whatever runs past `seconds` is dropped. The fade at the end hides
    // that cut.
    mixInto(b, nb, static_cast<long>(nt.second * rate), 0.6f, false);
  }
  reverb(b, rate, 0.4, 0.2);
  normalize(b, 0.8f);
  fadeEdges(b, rate, 0.0005, 0.05);
  return b;
}

Buffer ice(int rate) {
  std::vector<std::pair<int, double>> notes;
  const int scale[] = {88, 91, 95, 96, 100, 103, 107, 108};
  // 5 and 8 share no factor, so the steps 0, 5, 2, 7, 4, 1, 6, 3 use each pitch once, in a
  // scattered order.
  for (int i = 0; i < 8; ++i) notes.push_back({scale[(i * 5) % 8], i * 0.06});
  Buffer b = tones(rate, notes, 0.05, 0.25, true, 1.2);
  Noise n(61);
  Biquad hp(Biquad::Kind::HighPass, 5000, 0.7, rate);
  for (size_t i = 0; i < b.size(); ++i) {
    double t = at(i, rate);
    float crackle = n.next();
    // Noise samples louder than 0.9, about one in ten, pass at full strength and the rest at a
    // tenth, which leaves separate crackles over a faint hiss.
    b[i] += hp.process(crackle * (std::fabs(crackle) > 0.9f ? 1.0f : 0.1f)) * 0.6f * expDecay(t, 0.4);
  }
  // The crackle was added after tones had set the peak, so it is set again.
  normalize(b, 0.8f);
  return b;
}

// A voice-like buzz through two formant filters, pitch gliding from f0 to f1.
Buffer voice(int rate, double seconds, double f0, double f1, double formantA, double formantB, double vibrato,
             uint32_t seed, double rough, double growl = 0) {
  Buffer b = make(seconds, rate);
  Noise n(seed);
  Biquad fa(Biquad::Kind::BandPass, formantA, 4.0, rate), fb(Biquad::Kind::BandPass, formantB, 5.0, rate);
  double ph = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = at(i, rate);
    double u = t / seconds;
    // A straight glide from f0 to f1 plus a 5.5 Hz wobble; `vibrato` is its depth in Hz either
    // way.
    double f = f0 + (f1 - f0) * u + std::sin(2 * M_PI * 5.5 * t) * vibrato;
    ph += f / rate;
    // A fast amplitude flutter (about 30 Hz) turns the buzz into a throaty growl.
    float flutter = static_cast<float>(1.0 - growl * 0.5 * (1.0 + std::sin(2 * M_PI * 31 * t)));
    // Flutter acts on buzz and breath noise alike. With growl 0.5 it swings between 0.5 and 1;
    // with 0 it stays at 1.
    float src = (saw(ph) + n.next() * static_cast<float>(rough)) * flutter;
    // Release begins at 70% of the length and lasts the other 30%, so the voice reaches silence as
    // the buffer ends.
    float env = adsr(t, seconds * 0.7, seconds * 0.15, 0.1, 0.85, seconds * 0.3);
    b[i] = (fa.process(src) * 1.2f + fb.process(src) * 0.8f) * env;
  }
  if (growl > 0) reverb(b, rate, 0.5, 0.2);
  normalize(b, 0.85f);
  fadeEdges(b, rate, 0.005, 0.05);
  return b;
}

Buffer death(int rate) {
  Buffer b = voice(rate, 0.45, 140, 60, 500, 900, 4, 71, 0.6);
  Buffer thud = gunshot(rate, 0.3, 300, 0.03, 55, 0.1, 0, 72);
  // The thud comes in 0.05 s after the cry begins and ends at 0.35 s, inside the 0.45 s buffer.
  mixInto(b, thud, static_cast<long>(0.05 * rate), 0.8f, false);
  normalize(b, 0.85f);
  return b;
}

Buffer stinger(int rate, bool win) {
  std::vector<std::pair<int, double>> notes;
  if (win) {
    const int n[] = {60, 64, 67, 72, 76, 79, 84};
    for (int i = 0; i < 7; ++i) notes.push_back({n[i], i * 0.09});
    // These three share one start time and so sound as a closing chord, after the run has ended
    // with its last note at 0.54 s.
    notes.push_back({72, 0.75});
    notes.push_back({76, 0.75});
    notes.push_back({79, 0.75});
  } else {
    const int n[] = {67, 63, 60, 55, 51};
    for (int i = 0; i < 5; ++i) notes.push_back({n[i], i * 0.22});
    notes.push_back({48, 1.1});
    notes.push_back({51, 1.1});
  }
  Buffer b = tones(rate, notes, win ? 0.2 : 0.3, win ? 0.45 : 0.6, false, 2.2);
  if (!win) {
    Buffer low = explosion(rate, 1.0, 81);
    // The quiet explosion lands together with the final low notes at 1.1 s and ends at 2.1 s,
    // within the 2.2 s buffer.
    mixInto(b, low, static_cast<long>(1.1 * rate), 0.25f, false);
    normalize(b, 0.8f);
  }
  return b;
}

}  // namespace

const std::vector<std::string>& effectNames() {
  static const std::vector<std::string> names = {
      "anjian", "levelup", "baretter", "daodan", "dead", "ice", "jiequ", "lose", "m16", "reload", "shotgun",
      "shouqiang", "shoushang", "win", "zadan", "jiao1", "jiao2", "jiao3", "zuanshi", "jinbi"};
  return names;
}

Buffer renderEffect(const std::string& name, int rate) {
  // Built on the first call and kept for later ones.
  static const std::map<std::string, std::function<Buffer(int)>> effects = {
      {"anjian", [](int r) { return tones(r, {{84, 0}, {91, 0.03}}, 0.03, 0.03, false, 0.12); }},
      {"levelup", [](int r) { return tones(r, {{72, 0}, {76, 0.07}, {79, 0.14}, {84, 0.21}, {88, 0.28}, {91, 0.35}}, 0.08, 0.3, true, 1.1); }},
      {"shouqiang", [](int r) { return gunshot(r, 0.32, 2200, 0.018, 110, 0.05, 0.15, 101); }},
      {"m16", [](int r) { return gunshot(r, 0.2, 2800, 0.012, 130, 0.035, 0.08, 102); }},
      {"shotgun", [](int r) {
         Buffer b = gunshot(r, 0.75, 1200, 0.05, 70, 0.12, 0.3, 103);
         // The extra click at 0.5 s falls in the shot's reverb tail, and the buffer is long enough
         // to hold it.
         mixInto(b, click(r, 0.1, 1600, 104, 0.012), static_cast<long>(0.5 * r), 0.5f, false);
         return b;
       }},
      {"baretter", [](int r) { return gunshot(r, 1.0, 3000, 0.03, 90, 0.09, 0.5, 105); }},
      {"daodan", rocketLaunch},
      {"zadan", [](int r) { return explosion(r, 1.3, 106); }},
      {"reload", reload},
      {"ice", ice},
      {"dead", death},
      {"shoushang", [](int r) { return voice(r, 0.3, 180, 120, 700, 1200, 6, 107, 0.3); }},
      {"win", [](int r) { return stinger(r, true); }},
      {"lose", [](int r) { return stinger(r, false); }},
      {"jinbi", [](int r) { return tones(r, {{83, 0}, {88, 0.07}}, 0.06, 0.12, true, 0.4); }},
      {"zuanshi", [](int r) { return tones(r, {{88, 0}, {92, 0.05}, {95, 0.1}, {100, 0.15}}, 0.05, 0.18, true, 0.7); }},
      {"jiequ", [](int r) { return tones(r, {{67, 0}, {72, 0.06}, {76, 0.12}, {79, 0.18}}, 0.06, 0.15, false, 0.6); }},
      {"jiao1", [](int r) { return voice(r, 1.3, 95, 70, 450, 800, 6, 111, 0.5, 0.5); }},
      {"jiao2", [](int r) { return voice(r, 1.1, 120, 85, 650, 1000, 9, 112, 0.6, 0.6); }},
      {"jiao3", [](int r) { return voice(r, 1.5, 80, 110, 380, 700, 5, 113, 0.7, 0.45); }},
  };
  auto it = effects.find(name);
  return it == effects.end() ? Buffer() : it->second(rate);
}

}  // namespace gensound
