// AudioEngine: the one background-music track and the short, overlapping sound effects of
// the game, played through SDL_mixer or, with no sound device, a silent backend that still
// keeps every piece of state (what plays, volumes, loaded effects) so tests can read it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class AudioBackend;

// Which output the next audio engine uses.
enum class AudioOutput {
    Automatic,  // SDL_mixer on a real sound device; silent when none opens (or SDL's dummy driver)
    Silent,     // no device at all: headless runs, --mute, tests
    Mixer       // SDL_mixer on whatever driver SDL picks, the dummy one included (decoder tests)
};

class AudioEngine {
public:
    // The engine, created on first use with the output chosen by setOutput().
    static AudioEngine* getInstance();
    static AudioEngine* sharedEngine() { return getInstance(); }
    // Stops everything, frees every sound, closes the device and destroys the engine; the
    // next getInstance() starts a fresh one.
    static void end();
    // Output of the engines created from now on; an engine that already runs keeps its own
    // until end(). The launcher calls it before the game starts.
    static void setOutput(AudioOutput output);
    static AudioOutput getOutput();

    // True when nothing reaches a speaker (silent backend).
    bool isSilent() const;
    // "silent" or "sdl_mixer".
    const char* backendName() const;

    // --- Background music: one track at a time. File names go through FileUtils.
    // Loads the track so that the next playBackgroundMusic of the same file starts at once.
    void preloadBackgroundMusic(const char* file);
    // Starts the file from its beginning (replacing any other track); the volume stays.
    // A missing or damaged file logs one line naming it and leaves the music stopped.
    void playBackgroundMusic(const char* file, bool loop = false);
    // Stops the track; with releaseData its data is freed too (the next play reloads it).
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    // A track was started and has neither been stopped nor run out; pausing counts as not
    // playing, volume 0 does not (the game's mute keeps the track running).
    bool isBackgroundMusicPlaying() const;
    bool isBackgroundMusicPaused() const { return musicPaused_; }
    // True once a track is loaded (preloaded or played) and not released.
    bool willPlayBackgroundMusic() const { return musicLoaded_; }
    // Name of the loaded track as the game gave it, empty when none.
    const std::string& getBackgroundMusicFile() const { return musicFile_; }
    bool isBackgroundMusicLooping() const { return musicLoop_; }
    float getBackgroundMusicVolume() const { return musicVolume_; }
    // 0..1, clamped; applies to the running track at once and to later tracks.
    void setBackgroundMusicVolume(float volume);

    // --- Effects: short sounds, several at once, each play has its own id.
    void preloadEffect(const char* file);
    // Plays the effect (loading it first when needed); returns its id, or 0 when nothing
    // plays (missing or damaged file, every channel busy).
    unsigned int playEffect(const char* file, bool loop = false);
    void stopEffect(unsigned int effectId);
    void pauseEffect(unsigned int effectId);
    void resumeEffect(unsigned int effectId);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    // Stops its running plays and frees it.
    void unloadEffect(const char* file);
    bool isEffectLoaded(const char* file) const;
    int getLoadedEffectCount() const { return static_cast<int>(effects_.size()); }
    // The play with this id still sounds (looping effects until stopped; on the silent
    // backend a one-shot effect ends at once).
    bool isEffectPlaying(unsigned int effectId) const;
    // Effects started since the engine was created (tests: "effects off plays nothing").
    unsigned int getEffectsStarted() const { return effectsStarted_; }
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);

    // Channels mixed at once; a play beyond them is dropped.
    static constexpr int kChannels = 32;

    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend);

    struct Effect {
        int handle = -1;  // the backend's sound
    };
    struct Play {
        unsigned int id = 0;  // 0: the channel is free
        int handle = -1;
        bool loop = false;
        bool paused = false;
    };

    bool loadMusic(const char* file);
    Effect* findOrLoadEffect(const char* file);
    // Reads and checks a sound file; logs (once per name) and returns false on failure.
    bool readSound(const char* file, std::string& bytes);
    void reportOnce(const std::string& file, const char* what);
    int channelOf(unsigned int effectId) const;

    std::unique_ptr<AudioBackend> backend_;

    std::string musicFile_;
    bool musicLoaded_ = false;
    bool musicStarted_ = false;
    bool musicPaused_ = false;
    bool musicLoop_ = false;
    float musicVolume_ = 1.0f;

    std::map<std::string, Effect, std::less<>> effects_;
    Play plays_[kChannels];
    unsigned int nextEffectId_ = 1;
    unsigned int effectsStarted_ = 0;
    float effectsVolume_ = 1.0f;

    std::set<std::string, std::less<>> reported_;  // names already logged as bad
};

} // namespace engine
