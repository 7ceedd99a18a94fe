/*
 * Wraps the audio engine in a singleton made on first use, holding two switches and three fixed
 * lists of effect files. Loading and unloading walk a whole list file by file, while playback
 * calls go straight to the engine. The switches act differently: the effect switch drops a sound
 * before it starts, whereas the music switch chooses the volume at the moment a track starts.
 */
#include "platform/MusicHelper.h"

#include "engine/AudioEngine.h"

namespace {

MusicHelper* instance = nullptr;

void preload(const std::vector<std::string>& files)
{
    for (const std::string& file : files) engine::AudioEngine::getInstance()->preloadEffect(file.c_str());
}

void unload(const std::vector<std::string>& files)
{
    for (const std::string& file : files) engine::AudioEngine::getInstance()->unloadEffect(file.c_str());
}

} // namespace

// After purgeShared the next call makes a new helper, with both switches on again.
MusicHelper* MusicHelper::shared()
{
    if (!instance) instance = new MusicHelper();
    return instance;
}

void MusicHelper::purgeShared()
{
    delete instance;
    instance = nullptr;
}

// No file appears in two lists, so unloading one set does not take a sound away from another.
MusicHelper::MusicHelper()
    : m_vGameEffects{"raw/baretter.mp3", "raw/daodan.mp3", "raw/dead.mp3",     "raw/ice.mp3",
                     "raw/jiequ.mp3",    "raw/lose.mp3",   "raw/m16.mp3",      "raw/reload.mp3",
                     "raw/shotgun.mp3",  "raw/shouqiang.mp3", "raw/shoushang.mp3", "raw/win.mp3",
                     "raw/zadan.mp3",    "raw/jiao1.mp3",  "raw/jiao2.mp3",    "raw/jiao3.mp3",
                     "raw/zuanshi.mp3",  "raw/jinbi.mp3"},
      m_vUIEffects{"raw/levelup.mp3"},
      m_vCommonEffects{"raw/anjian.mp3"}
{
}

MusicHelper::~MusicHelper()
{
    engine::AudioEngine::end();
}

void MusicHelper::loadGAMEEffect() { preload(m_vGameEffects); }
void MusicHelper::loadUIEffect() { preload(m_vUIEffects); }
void MusicHelper::loadCOMMONEffect() { preload(m_vCommonEffects); }
void MusicHelper::unLoadGAMEEffect() { unload(m_vGameEffects); }
void MusicHelper::unLoadUIEffect() { unload(m_vUIEffects); }
void MusicHelper::unLoadCOMMONEffect() { unload(m_vCommonEffects); }

void MusicHelper::loadMusic(const char* file)
{
    engine::AudioEngine::getInstance()->preloadBackgroundMusic(file);
}

void MusicHelper::unLoadMusic()
{
    // A track that is still playing is stopped too, since unloading is just a stop with the
    // release flag set.
    stopMusic(true);
}

void MusicHelper::stopMusic(bool release)
{
    engine::AudioEngine::getInstance()->stopBackgroundMusic(release);
}

void MusicHelper::playMusic(const char* file, bool loop)
{
    engine::AudioEngine* audio = engine::AudioEngine::getInstance();
    audio->playBackgroundMusic(file, loop);
    // Set on each start, so the volume left by an earlier pauseMusic does not carry over. Flipping
    // the switch alone does not change a track already running.
    audio->setBackgroundMusicVolume(m_bPlayMusic ? 1.0f : 0.0f);
}

void MusicHelper::pauseMusic()
{
    engine::AudioEngine::getInstance()->setBackgroundMusicVolume(0.0f);
}

void MusicHelper::resumeMusic()
{
    engine::AudioEngine::getInstance()->setBackgroundMusicVolume(1.0f);
}

void MusicHelper::playEffect(const char* file, bool loop)
{
    if (m_bPlayEffect) engine::AudioEngine::getInstance()->playEffect(file, loop);
}
