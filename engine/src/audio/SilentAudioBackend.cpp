/*
 * Stands in for a sound device by keeping just enough state to answer the engine: whether a track
 * runs and which channels loop. Loads succeed without looking at the bytes, so bad data has to be
 * caught by the engine's format check beforehand. The engine's own flags handle pausing.
 */
#include "SilentAudioBackend.h"

#include "engine/AudioEngine.h"

namespace engine {
namespace {

class SilentAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    bool silent() const override { return true; }

    bool loadMusic(std::string&&, std::string&) override { return true; }
    void freeMusic() override { musicRunning_ = false; }
    bool playMusic(bool) override
    {
        musicRunning_ = true;
        return true;
    }
    void stopMusic() override { musicRunning_ = false; }
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool musicRunning() const override { return musicRunning_; }
    void setMusicVolume(float) override {}

    // Handles count up from 0 and are not reused after freeEffect().
    int loadEffect(const std::string&, std::string&) override { return nextHandle_++; }
    void freeEffect(int) override {}
    bool playEffect(int, int channel, bool loop) override
    {
        if (channel < 0 || channel >= AudioEngine::kChannels) return false;
        // A one-shot stores false, so the engine sees its channel as free again right away.
        looping_[channel] = loop;
        return true;
    }
    void stopChannel(int channel) override
    {
        if (channel >= 0 && channel < AudioEngine::kChannels) looping_[channel] = false;
    }
    void pauseChannel(int) override {}
    void resumeChannel(int) override {}
    bool channelPlaying(int channel) const override
    {
        return channel >= 0 && channel < AudioEngine::kChannels && looping_[channel];
    }
    void setEffectsVolume(float) override {}

private:
    bool musicRunning_ = false;
    int nextHandle_ = 0;
    // Sized by the engine's channel count; the methods above check the range before indexing.
    bool looping_[AudioEngine::kChannels] = {};
};

} // namespace

std::unique_ptr<AudioBackend> makeSilentAudioBackend()
{
    return std::make_unique<SilentAudioBackend>();
}

} // namespace engine
