// AudioBackend: what the audio engine asks of an output (SDL_mixer or silence). The engine
// keeps all bookkeeping (files, ids, volumes, channel use); a backend only makes sound.
#pragma once

#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual const char* name() const = 0;
    virtual bool silent() const = 0;

    // Music: one loaded track. The backend keeps `bytes` alive while it streams from them.
    virtual bool loadMusic(std::string&& bytes, std::string& error) = 0;
    virtual void freeMusic() = 0;
    virtual bool playMusic(bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // The started track still runs (a one-shot track that reached its end does not).
    virtual bool musicRunning() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Effects: decoded sounds by handle, played on numbered channels.
    virtual int loadEffect(const std::string& bytes, std::string& error) = 0;  // -1 on failure
    virtual void freeEffect(int handle) = 0;
    virtual bool playEffect(int handle, int channel, bool loop) = 0;
    virtual void stopChannel(int channel) = 0;
    virtual void pauseChannel(int channel) = 0;
    virtual void resumeChannel(int channel) = 0;
    virtual bool channelPlaying(int channel) const = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

} // namespace engine
