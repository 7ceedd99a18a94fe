/*
 * Keeps the books for the game's sound: which track is loaded, which effect files are decoded and
 * which play id holds which channel, while a backend makes the sound. An effect request goes from
 * file name to cached handle, then to the first free channel, then to a fresh id with which later
 * calls find that channel again. Music is a single track with loaded, started and paused flags.
 * The backend is picked when the instance is created, so an output chosen later takes effect only
 * after end() and the next getInstance().
 */
#include "engine/AudioEngine.h"

#include "AudioBackend.h"
#include "MixerAudioBackend.h"
#include "SilentAudioBackend.h"
#include "SoundFileReader.h"
#include "SoundFormat.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {
namespace {

AudioEngine* instance = nullptr;
AudioOutput chosenOutput = AudioOutput::Automatic;
bool reportedNoDevice = false;  // the missing device is logged once per process

// 0..1; anything that is not a number counts as silence.
float clampVolume(float volume)
{
    // Written as a negation because comparisons with NaN are false: a plain `volume < 0` test
    // would let NaN through.
    if (!(volume >= 0.0f)) return 0.0f;
    return std::min(volume, 1.0f);
}

} // namespace

AudioEngine* AudioEngine::getInstance()
{
    if (!instance) {
        std::unique_ptr<AudioBackend> backend;
        if (chosenOutput != AudioOutput::Silent) {
            std::string error;
            // SDL's dummy driver is accepted only when the mixer was asked for by name; in
            // Automatic mode it counts as a failure, and the silent backend takes over below.
            backend = makeMixerAudioBackend(kChannels, chosenOutput == AudioOutput::Mixer, error);
            if (!backend && !reportedNoDevice) {
                reportedNoDevice = true;
                logAt(LogLevel::Warning, "AudioEngine: no sound device (%s); playing silently", error.c_str());
            }
        }
        if (!backend) backend = makeSilentAudioBackend();
        instance = new AudioEngine(std::move(backend));
    }
    return instance;
}

void AudioEngine::end()
{
    // Deleting null does nothing, so end() may come twice or before the first getInstance().
    // Pointers handed out earlier dangle from here on.
    delete instance;
    instance = nullptr;
}

void AudioEngine::setOutput(AudioOutput output)
{
    chosenOutput = output;
}

AudioOutput AudioEngine::getOutput()
{
    return chosenOutput;
}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend))
{
    // The backend starts with the engine's own volumes, so both sides agree before the first
    // sound.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

AudioEngine::~AudioEngine()
{
    // Channels stop before the effect handles they play are freed, and the music stops before its
    // data goes. The backend itself is destroyed after this body, as a member.
    stopAllEffects();
    for (auto& entry : effects_) backend_->freeEffect(entry.second.handle);
    effects_.clear();
    backend_->stopMusic();
    backend_->freeMusic();
}

bool AudioEngine::isSilent() const
{
    return backend_->silent();
}

const char* AudioEngine::backendName() const
{
    return backend_->name();
}

void AudioEngine::reportOnce(const std::string& file, const char* what)
{
    // insert() yields true only for a new name, so later problems with the same file stay quiet.
    // The set does more than limit the log: findOrLoadEffect() refuses any name in it, including
    // one put there by a failed music load, until unloadEffect() takes it out.
    if (reported_.insert(file).second) {
        logAt(LogLevel::Error, "AudioEngine: sound file \"%s\" %s", file.c_str(), what);
    }
}

bool AudioEngine::readSound(const char* file, std::string& bytes)
{
    if (!file || !*file) {
        reportOnce("", "has no name");
        return false;
    }
    if (!readSoundFile(file, bytes)) {
        reportOnce(file, "is missing");
        return false;
    }
    if (const char* problem = soundFormatProblem(bytes)) {
        reportOnce(file, (std::string("is damaged (") + problem + ")").c_str());
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------- music

bool AudioEngine::loadMusic(const char* file)
{
    // Asking for the loaded track again leaves playback alone, so preloading the running track
    // does not interrupt it. The null check must come before the comparison with musicFile_.
    if (musicLoaded_ && file && musicFile_ == file) return true;
    // One track at a time: whatever was loaded goes.
    backend_->stopMusic();
    backend_->freeMusic();
    // Reset before reading the new file, so that a failed load leaves "no track" and not the old
    // name with its data gone.
    musicLoaded_ = musicStarted_ = musicPaused_ = false;
    musicFile_.clear();

    std::string bytes;
    if (!readSound(file, bytes)) return false;
    std::string error;
    if (!backend_->loadMusic(std::move(bytes), error)) {
        reportOnce(file, ("is damaged (" + error + ")").c_str());
        return false;
    }
    musicFile_ = file;
    musicLoaded_ = true;
    return true;
}

void AudioEngine::preloadBackgroundMusic(const char* file)
{
    loadMusic(file);
}

void AudioEngine::playBackgroundMusic(const char* file, bool loop)
{
    if (!loadMusic(file)) return;
    backend_->setMusicVolume(musicVolume_);
    musicLoop_ = loop;
    musicPaused_ = false;
    // With the same file as before, loadMusic() returns early and the track is simply started
    // again.
    musicStarted_ = backend_->playMusic(loop);
}

void AudioEngine::stopBackgroundMusic(bool releaseData)
{
    backend_->stopMusic();
    musicStarted_ = musicPaused_ = false;
    if (releaseData) {
        backend_->freeMusic();
        musicLoaded_ = false;
        musicFile_.clear();
    }
}

void AudioEngine::pauseBackgroundMusic()
{
    // A one-shot track that has ended is not marked paused, since there is nothing left to resume.
    if (!musicStarted_ || musicPaused_ || !backend_->musicRunning()) return;
    backend_->pauseMusic();
    musicPaused_ = true;
}

void AudioEngine::resumeBackgroundMusic()
{
    if (!musicPaused_) return;
    backend_->resumeMusic();
    musicPaused_ = false;
}

void AudioEngine::rewindBackgroundMusic()
{
    // A track stopped with stopBackgroundMusic() stays stopped, because that clears musicStarted_.
    // A one-shot track that ended by itself still counts as started, so it plays again, with the
    // loop setting of its last start.
    if (!musicLoaded_ || !musicStarted_) return;
    musicPaused_ = false;
    musicStarted_ = backend_->playMusic(musicLoop_);
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    return musicStarted_ && !musicPaused_ && backend_->musicRunning();
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

// -------------------------------------------------------------------------------- effects

AudioEngine::Effect* AudioEngine::findOrLoadEffect(const char* file)
{
    if (!file) return nullptr;
    const std::string_view name(file);
    auto found = effects_.find(name);
    if (found != effects_.end()) return &found->second;
    // A bad file is reported once and not read again on every shot.
    if (reported_.find(name) != reported_.end()) return nullptr;

    std::string bytes;
    if (!readSound(file, bytes)) return nullptr;
    std::string error;
    const int handle = backend_->loadEffect(bytes, error);
    // Handle 0 is valid; only negative values mean failure.
    if (handle < 0) {
        reportOnce(file, ("is damaged (" + error + ")").c_str());
        return nullptr;
    }
    return &effects_.emplace(std::string(name), Effect{handle}).first->second;
}

void AudioEngine::preloadEffect(const char* file)
{
    findOrLoadEffect(file);
}

unsigned int AudioEngine::playEffect(const char* file, bool loop)
{
    Effect* effect = findOrLoadEffect(file);
    if (!effect) return 0;
    int channel = -1;
    for (int c = 0; c < kChannels; ++c) {
        const Play& play = plays_[c];
        // A channel is free when it has no play recorded or its sound has ended; a paused play
        // keeps its channel. With every channel taken the new effect is dropped and 0 returned, so
        // running sounds are not cut off.
        if (play.id == 0 || (!play.paused && !backend_->channelPlaying(c))) {
            channel = c;
            break;
        }
    }
    if (channel < 0 || !backend_->playEffect(effect->handle, channel, loop)) return 0;
    Play& play = plays_[channel];
    // This overwrites the record of the finished play, whose id no longer matches a channel from
    // now on.
    play.id = nextEffectId_++;
    if (nextEffectId_ == 0) nextEffectId_ = 1;  // 0 always means "nothing played"
    play.handle = effect->handle;
    play.loop = loop;
    play.paused = false;
    ++effectsStarted_;
    return play.id;
}

int AudioEngine::channelOf(unsigned int effectId) const
{
    // Free channels carry id 0 too, so without this check an id of 0 would match the first of
    // them.
    if (effectId == 0) return -1;
    for (int c = 0; c < kChannels; ++c) {
        if (plays_[c].id == effectId) return c;
    }
    return -1;
}

void AudioEngine::stopEffect(unsigned int effectId)
{
    const int channel = channelOf(effectId);
    if (channel < 0) return;
    backend_->stopChannel(channel);
    plays_[channel] = Play{};
}

void AudioEngine::pauseEffect(unsigned int effectId)
{
    const int channel = channelOf(effectId);
    // An effect that has ended keeps its id until its channel is reused. Marking it paused would
    // hold that channel, because playEffect() skips paused ones.
    if (channel < 0 || plays_[channel].paused || !backend_->channelPlaying(channel)) return;
    backend_->pauseChannel(channel);
    plays_[channel].paused = true;
}

void AudioEngine::resumeEffect(unsigned int effectId)
{
    const int channel = channelOf(effectId);
    if (channel < 0 || !plays_[channel].paused) return;
    backend_->resumeChannel(channel);
    plays_[channel].paused = false;
}

void AudioEngine::stopAllEffects()
{
    for (int c = 0; c < kChannels; ++c) {
        if (plays_[c].id == 0) continue;
        backend_->stopChannel(c);
        plays_[c] = Play{};
    }
}

void AudioEngine::pauseAllEffects()
{
    // Unused channels pass id 0, which channelOf() turns away.
    for (int c = 0; c < kChannels; ++c) pauseEffect(plays_[c].id);
}

void AudioEngine::resumeAllEffects()
{
    // Effects paused one by one with pauseEffect() wake up here as well.
    for (int c = 0; c < kChannels; ++c) resumeEffect(plays_[c].id);
}

bool AudioEngine::isEffectPlaying(unsigned int effectId) const
{
    const int channel = channelOf(effectId);
    // A paused effect counts as playing, unlike paused music in isBackgroundMusicPlaying().
    return channel >= 0 && (plays_[channel].paused || backend_->channelPlaying(channel));
}

void AudioEngine::unloadEffect(const char* file)
{
    if (!file) return;
    const std::string_view name(file);
    auto reported = reported_.find(name);
    if (reported != reported_.end()) reported_.erase(reported);  // a fixed file may be tried again
    auto found = effects_.find(name);
    if (found == effects_.end()) return;
    // Plays are matched by handle and cleared before the handle is freed. A backend may give the
    // same number to the next file it loads, and a leftover record would then point to the wrong
    // sound.
    for (int c = 0; c < kChannels; ++c) {
        if (plays_[c].id != 0 && plays_[c].handle == found->second.handle) {
            backend_->stopChannel(c);
            plays_[c] = Play{};
        }
    }
    backend_->freeEffect(found->second.handle);
    effects_.erase(found);
}

bool AudioEngine::isEffectLoaded(const char* file) const
{
    return file && effects_.find(std::string_view(file)) != effects_.end();
}

void AudioEngine::setEffectsVolume(float volume)
{
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

} // namespace engine
