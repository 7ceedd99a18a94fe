/*
 * Plays sound through SDL_mixer. The factory at the end starts SDL audio and opens the device
 * before it builds the object, and the destructor undoes those steps in reverse. Effects are
 * decoded when loaded and kept in a list whose index is the handle, while music is one track
 * streaming from bytes the object owns. Channels and volumes live in SDL_mixer's global state, so
 * two of these objects at once would disturb each other.
 */
#include "MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
namespace {

int mixerVolume(float volume)
{
    // Maps 0..1 to SDL_mixer's 0..128, rounding to the nearest step: 0.5 gives 64. The caller must
    // have clamped the volume already.
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

class MixerAudioBackend final : public AudioBackend {
public:
    ~MixerAudioBackend() override
    {
        // Channel -1 means all channels. Playback ends first, then music and chunks are freed, and
        // only then is the device closed.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        freeMusic();
        for (Mix_Chunk* chunk : chunks_) {
            if (chunk) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "sdl_mixer"; }
    bool silent() const override { return false; }

    bool loadMusic(std::string&& bytes, std::string& error) override
    {
        // The old track must go first: it still reads from musicBytes_, which the next line
        // replaces.
        freeMusic();
        musicBytes_ = std::move(bytes);
        // SDL reads this memory in place without copying it, so musicBytes_ must stay unchanged as
        // long as music_ exists. The 1 passed to the loader makes it close the source itself.
        SDL_RWops* source = SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
        music_ = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
        if (!music_) {
            error = Mix_GetError();
            musicBytes_.clear();
            return false;
        }
        return true;
    }

    void freeMusic() override
    {
        if (music_) {
            Mix_HaltMusic();
            Mix_FreeMusic(music_);
            music_ = nullptr;
        }
        // Only now, with the track freed, may its bytes go. clear() alone would keep the memory
        // reserved, hence the shrink request.
        musicBytes_.clear();
        musicBytes_.shrink_to_fit();
    }

    bool playMusic(bool loop) override
    {
        if (!music_) return false;
        // Mix_PlayMusic counts plays, so 1 means once; Mix_PlayChannel in playEffect() counts
        // repeats, so there 0 means once. In both, -1 loops without end.
        return Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
    }
    void stopMusic() override { Mix_HaltMusic(); }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    // A paused track still counts as running: it has not reached its end.
    bool musicRunning() const override { return Mix_PlayingMusic() != 0; }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

    int loadEffect(const std::string& bytes, std::string& error) override
    {
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The sound is decoded completely here, so unlike music it does not need `bytes`
        // afterwards.
        Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
        if (!chunk) {
            error = Mix_GetError();
            return -1;
        }
        // Freed slots are filled first and nothing shifts, so other handles stay valid: with 0, 1
        // and 2 loaded, freeing 1 makes the next load return 1.
        for (size_t i = 0; i < chunks_.size(); ++i) {
            if (!chunks_[i]) {
                chunks_[i] = chunk;
                return static_cast<int>(i);
            }
        }
        chunks_.push_back(chunk);
        return static_cast<int>(chunks_.size() - 1);
    }

    void freeEffect(int handle) override
    {
        if (handle < 0 || handle >= static_cast<int>(chunks_.size()) || !chunks_[handle]) return;
        // A chunk must not be freed while a channel still mixes it.
        const int channels = Mix_AllocateChannels(-1);
        for (int channel = 0; channel < channels; ++channel) {
            if (Mix_GetChunk(channel) == chunks_[handle]) Mix_HaltChannel(channel);
        }
        Mix_FreeChunk(chunks_[handle]);
        chunks_[handle] = nullptr;
    }

    bool playEffect(int handle, int channel, bool loop) override
    {
        if (handle < 0 || handle >= static_cast<int>(chunks_.size()) || !chunks_[handle]) return false;
        // SDL_mixer returns the channel it used, or -1 on failure, so equality means success.
        return Mix_PlayChannel(channel, chunks_[handle], loop ? -1 : 0) == channel;
    }
    void stopChannel(int channel) override { Mix_HaltChannel(channel); }
    void pauseChannel(int channel) override { Mix_Pause(channel); }
    void resumeChannel(int channel) override { Mix_Resume(channel); }
    bool channelPlaying(int channel) const override { return Mix_Playing(channel) != 0; }
    void setEffectsVolume(float volume) override { Mix_Volume(-1, mixerVolume(volume)); }

private:
    Mix_Music* music_ = nullptr;
    std::string musicBytes_;  // Mix_Music streams from these
    std::vector<Mix_Chunk*> chunks_;
};

} // namespace

std::unique_ptr<AudioBackend> makeMixerAudioBackend(int channels, bool acceptDummyDriver, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!acceptDummyDriver && driver && std::strcmp(driver, "dummy") == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        error = "only SDL's dummy audio driver is available";
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        // MP3 may still be decoded by SDL_mixer's built-in decoder; go on and let loads report.
        SDL_ClearError();
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        // Each failure path undoes the steps already taken, because no object exists yet whose
        // destructor could do it.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Makes channel numbers 0 to channels - 1 valid for the engine.
    Mix_AllocateChannels(channels);
    return std::make_unique<MixerAudioBackend>();
}

} // namespace engine
