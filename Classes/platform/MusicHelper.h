// MusicHelper: the game's one way to the audio engine: the background track, the short
// effects, the music and effect switches, and the three effect sets preloaded as the game
// moves between start-up, the menus and the battle.
#pragma once

#include <atomic>
#include <string>
#include <vector>

class MusicHelper {
public:
    static MusicHelper* shared();
    // Destroys the helper; destruction ends the audio engine.
    static void purgeShared();
    virtual ~MusicHelper();

    // The switches may be set from the platform's own thread (the sound preference answer).
    virtual bool getm_bPlayMusic() const { return m_bPlayMusic; }
    virtual void setm_bPlayMusic(bool on) { m_bPlayMusic = on; }
    virtual bool getm_bPlayEffect() const { return m_bPlayEffect; }
    virtual void setm_bPlayEffect(bool on) { m_bPlayEffect = on; }

    void loadGAMEEffect();
    void loadUIEffect();
    void loadCOMMONEffect();
    void unLoadGAMEEffect();
    void unLoadUIEffect();
    void unLoadCOMMONEffect();

    void loadMusic(const char* file);
    void unLoadMusic();
    void stopMusic(bool release);
    // Starts the track, audible when music is on, else at volume 0 (it keeps running).
    void playMusic(const char* file, bool loop);
    void pauseMusic();   // volume 0, the track keeps running
    void resumeMusic();  // volume 1
    void playEffect(const char* file, bool loop = false);

    const std::vector<std::string>& gameEffects() const { return m_vGameEffects; }

private:
    MusicHelper();

    std::atomic<bool> m_bPlayMusic{true};
    std::atomic<bool> m_bPlayEffect{true};
    std::vector<std::string> m_vGameEffects;
    std::vector<std::string> m_vUIEffects;
    std::vector<std::string> m_vCommonEffects;
};
