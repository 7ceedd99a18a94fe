// gen_sound <outDir> music <menu|background1|background2> | effects
// Writes raw/<name>.mp3: music as mono 44.1 kHz loops, effects as mono 22.05 kHz.
#include <cstdio>
#include <string>

#include "Effects.h"
#include "Mp3Writer.h"
#include "Music.h"

// Returns 2 for a command line it cannot use, 1 when rendering or writing fails, and 0 on success.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <outDir> music <name> | effects\n", argv[0]);
    return 2;
  }
  std::string out = argv[1], job = argv[2];
  if (job == "music" && argc >= 4) {
    std::string name = argv[3];
    gensound::Buffer b = gensound::renderMusic(name, 44100);
    // An empty buffer is how renderMusic reports an unknown name, so it is checked before anything
    // is written.
    if (b.empty()) {
      std::fprintf(stderr, "gen_sound: unknown music %s\n", name.c_str());
      return 1;
    }
    return gensound::writeMp3(out + "/raw/" + name + ".mp3", b, 44100, 96) ? 0 : 1;
  }
  if (job == "effects") {
    // Stops at the first effect that fails; files written earlier in the loop stay on disk, so a
    // failed run can leave a partial set.
    for (const std::string& name : gensound::effectNames()) {
      gensound::Buffer b = gensound::renderEffect(name, 22050);
      if (b.empty() || !gensound::writeMp3(out + "/raw/" + name + ".mp3", b, 22050, 64)) {
        std::fprintf(stderr, "gen_sound: cannot make raw/%s.mp3\n", name.c_str());
        return 1;
      }
    }
    return 0;
  }
  std::fprintf(stderr, "gen_sound: unknown job %s\n", job.c_str());
  return 2;
}
