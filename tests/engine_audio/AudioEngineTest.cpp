// The audio engine's bookkeeping on the silent backend (what the game's music helper relies
// on), bad files, and real decoding through SDL_mixer on SDL's dummy driver.
// Fixtures: tone.mp3 (0.2 s, 440 Hz, made with libmp3lame), click.wav (0.1 s), damaged.mp3
// (text), truncated.mp3 (an ID3 header and nothing else).
#include "AllocationCounter.h"

#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

using engine::AudioEngine;
using engine::AudioOutput;

namespace {

// Sounds are named as the game names them and found through the search paths.
std::string fixture(const char* name)
{
    return name;
}

// The reset comes first because it would otherwise discard the path being added.
void useFixtureFolder()
{
    engine::FileUtils::getInstance()->reset();
    engine::FileUtils::getInstance()->addSearchPath(std::string(TEST_FIXTURES_DIR) + "/engine_audio");
}

// A new engine on SDL_mixer with SDL's dummy driver; null, with the output choice back to
// automatic, when SDL cannot open even that.
AudioEngine* startMixerOnDummyDriver()
{
    // SDL reads this variable when it opens audio, so it is set before the engine is created. The
    // 1 replaces a value already in the environment, and the setting stays for the rest of the
    // process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The running engine is ended before the output is chosen, so that getInstance below builds a
    // new one with that choice.
    AudioEngine::end();
    AudioEngine::setOutput(AudioOutput::Mixer);
    AudioEngine* audio = AudioEngine::getInstance();
    // Asking for the mixer can still yield a silent engine, so success is judged by what was
    // actually opened.
    if (!audio->isSilent()) return audio;
    AudioEngine::end();
    AudioEngine::setOutput(AudioOutput::Automatic);
    return nullptr;
}

class AudioEngineTest : public ::testing::Test {
protected:
    // Each test gets a new silent engine, so volumes, loaded effects and ids do not carry over
    // from the test before.
    void SetUp() override
    {
        engine::setLogToConsole(false);
        useFixtureFolder();
        AudioEngine::end();
        AudioEngine::setOutput(AudioOutput::Silent);
        audio = AudioEngine::getInstance();
    }
    // The engine and its output choice are shared by the whole process, so both are put back for
    // tests that do not use this fixture.
    void TearDown() override
    {
        AudioEngine::end();
        AudioEngine::setOutput(AudioOutput::Automatic);
        engine::setLogToConsole(true);
    }

    AudioEngine* audio = nullptr;
    // Kept as members so that the c_str() pointers handed to the engine stay valid for the whole
    // test.
    const std::string tone = fixture("tone.mp3");
    const std::string click = fixture("click.wav");
};

TEST_F(AudioEngineTest, MusicStartsPausesResumesAndStops)
{
    ASSERT_TRUE(audio->isSilent());
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic(tone.c_str(), true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isBackgroundMusicLooping());
    EXPECT_EQ(audio->getBackgroundMusicFile(), tone);

    audio->pauseBackgroundMusic();
    // A paused track counts as not playing. Callers must ask isBackgroundMusicPaused to tell it
    // from a stopped one.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio->isBackgroundMusicPaused());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->isBackgroundMusicPaused());

    // Stopping keeps the data unless asked to release it.
    audio->stopBackgroundMusic(false);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // The track is stopped but its data is still held, which is what willPlayBackgroundMusic
    // reports.
    EXPECT_TRUE(audio->willPlayBackgroundMusic());
    audio->playBackgroundMusic(tone.c_str(), false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The loop flag belongs to each start: the same track now plays once, although it looped
    // before.
    EXPECT_FALSE(audio->isBackgroundMusicLooping());
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->willPlayBackgroundMusic());
    // Releasing the data also clears the file name, so a stale name cannot be taken for a loaded
    // track.
    EXPECT_EQ(audio->getBackgroundMusicFile(), "");
    // Resuming a stopped track does not start it again.
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, VolumeZeroKeepsTheTrackRunningAndCarriesToTheNextTrack)
{
    audio->playBackgroundMusic(tone.c_str(), true);
    // Muting is only a volume. If zero paused or stopped the track, raising the volume again would
    // not bring the music back.
    audio->setBackgroundMusicVolume(0.0f);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);

    audio->playBackgroundMusic(click.c_str(), true);
    EXPECT_EQ(audio->getBackgroundMusicFile(), click);
    // The volume belongs to the engine, not to a track, so music switched while muted stays
    // silent.
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.0f);
    audio->setBackgroundMusicVolume(1.0f);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
}

TEST_F(AudioEngineTest, VolumesAreClampedToZeroToOne)
{
    // NaN needs its own case because comparisons with it are false, so a plain pair of limit
    // checks would let it through. It must become 0, while infinity is cut to 1 like other large
    // values.
    const struct { float given, kept; } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f},
                                                   {1.7f, 1.0f}, {NAN, 0.0f},  {INFINITY, 1.0f}};
    for (const auto& c : cases) {
        audio->setBackgroundMusicVolume(c.given);
        audio->setEffectsVolume(c.given);
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.kept) << c.given;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.kept) << c.given;
    }
}

TEST_F(AudioEngineTest, EffectsOverlapEachPlayWithItsOwnId)
{
    audio->preloadEffect(tone.c_str());
    EXPECT_TRUE(audio->isEffectLoaded(tone.c_str()));
    // Counts loaded files, not plays: it is 1 here before anything has been played.
    EXPECT_EQ(audio->getLoadedEffectCount(), 1);

    // Rapid fire while the music runs: every shot is its own play.
    audio->playBackgroundMusic(click.c_str(), true);
    // A set drops duplicates, so a size of 5 after five shots proves that the ids all differ. Id 0
    // is kept for "nothing was played".
    std::set<unsigned int> ids;
    for (int shot = 0; shot < 5; ++shot) ids.insert(audio->playEffect(tone.c_str()));
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(ids.count(0u), 0u);
    // Neither the preload nor the music start adds to this count.
    EXPECT_EQ(audio->getEffectsStarted(), 5u);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Playing an effect that was never preloaded loads it.
    const unsigned int loopA = audio->playEffect(click.c_str(), true);
    // Looping plays are used from here on because a one-shot has already ended on the silent
    // backend by the time it could be checked.
    const unsigned int loopB = audio->playEffect(tone.c_str(), true);
    EXPECT_TRUE(audio->isEffectLoaded(click.c_str()));
    EXPECT_TRUE(audio->isEffectPlaying(loopA));
    EXPECT_TRUE(audio->isEffectPlaying(loopB));

    audio->pauseEffect(loopA);
    EXPECT_TRUE(audio->isEffectPlaying(loopA)) << "a paused play still holds its channel";
    audio->resumeEffect(loopA);
    audio->stopEffect(loopA);
    // Stopping goes by play id, so the other loop must go on.
    EXPECT_FALSE(audio->isEffectPlaying(loopA));
    EXPECT_TRUE(audio->isEffectPlaying(loopB));

    // Unloading stops the effect's own plays and frees it.
    audio->unloadEffect(tone.c_str());
    EXPECT_FALSE(audio->isEffectLoaded(tone.c_str()));
    EXPECT_FALSE(audio->isEffectPlaying(loopB));
    // Only click.wav is left, loaded by its first play above.
    EXPECT_EQ(audio->getLoadedEffectCount(), 1);
}

TEST_F(AudioEngineTest, MoreEffectsThanChannelsReuseFinishedChannels)
{
    // One-shot plays end at once on the silent backend, so their channels come back.
    for (int shot = 0; shot < AudioEngine::kChannels * 3; ++shot) {
        // Three times as many shots as channels: without reuse, the ids would turn to 0 after the
        // first third.
        EXPECT_NE(audio->playEffect(tone.c_str()), 0u) << shot;
    }
    // Looping plays keep theirs: one more than the channels is dropped.
    for (int c = 0; c < AudioEngine::kChannels; ++c) EXPECT_NE(audio->playEffect(tone.c_str(), true), 0u);
    // With the channels held by loops, the new play is refused with id 0 and no running loop is
    // cut off to make room.
    EXPECT_EQ(audio->playEffect(tone.c_str(), true), 0u);
    audio->stopAllEffects();
    // Stopping the effects has to give their channels back, or this play would be refused too.
    EXPECT_NE(audio->playEffect(tone.c_str(), true), 0u);
}

TEST_F(AudioEngineTest, PlayingLoadedEffectsAllocatesNothing)
{
    audio->preloadEffect(tone.c_str());
    audio->preloadEffect(click.c_str());
    audio->playBackgroundMusic(click.c_str(), true);
    // Taken after loading and after the music start, which may allocate. The counter covers the
    // whole program, so nothing else in this stretch may allocate either.
    const uint64_t before = testsupport::allocationCount();
    for (int shot = 0; shot < 200; ++shot) {
        const unsigned int id = audio->playEffect(shot % 2 ? tone.c_str() : click.c_str(), shot % 10 == 0);
        // Every tenth shot loops and is stopped at once. Left running, these 20 loops would hold
        // channels, and the test might end up timing refused plays instead of real ones.
        if (shot % 10 == 0) audio->stopEffect(id);
    }
    audio->setBackgroundMusicVolume(0.0f);
    audio->setBackgroundMusicVolume(1.0f);
    // The two volume changes fall inside the measured stretch, so they must not allocate either.
    EXPECT_EQ(testsupport::allocationCount() - before, 0u);
}

TEST_F(AudioEngineTest, BadFilesLogOneLineNamingThemAndPlayNothing)
{
    // Three ways to fail: the file is missing, its content is not audio, or it has a valid start
    // with no sound after it.
    const std::string cases[] = {fixture("no_such_sound.mp3"), fixture("damaged.mp3"), fixture("truncated.mp3")};
    for (const std::string& file : cases) {
        engine::LogCapture log;
        // A good track runs first, to show that a failed switch ends the old music instead of
        // leaving it playing under the new request.
        audio->playBackgroundMusic(tone.c_str(), true);
        ASSERT_TRUE(audio->isBackgroundMusicPlaying());
        audio->playBackgroundMusic(file.c_str(), true);
        EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << file;
        EXPECT_EQ(audio->getBackgroundMusicFile(), "") << file;

        EXPECT_EQ(audio->playEffect(file.c_str()), 0u) << file;
        EXPECT_EQ(audio->playEffect(file.c_str()), 0u) << file;
        audio->preloadEffect(file.c_str());
        EXPECT_FALSE(audio->isEffectLoaded(file.c_str())) << file;
        // The file was requested four times: once as music, twice as an effect and once as a
        // preload. One line in all means the failure is remembered and not reported on each shot.
        EXPECT_EQ(log.count(file), 1) << file;
    }
    engine::LogCapture log;
    EXPECT_EQ(audio->playEffect(""), 0u);
    EXPECT_EQ(audio->playEffect(nullptr), 0u);
    audio->playBackgroundMusic(nullptr, true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // An empty or null name may be reported once or not at all, but three such calls must not fill
    // the log.
    EXPECT_LE(log.lines().size(), 1u);
}

TEST_F(AudioEngineTest, EndForgetsEverything)
{
    audio->preloadEffect(tone.c_str());
    audio->playBackgroundMusic(tone.c_str(), true);
    audio->setEffectsVolume(0.5f);
    AudioEngine::end();
    // The fixture's pointer refers to the engine just ended, so the checks go through a newly
    // fetched one.
    AudioEngine* fresh = AudioEngine::getInstance();
    EXPECT_EQ(fresh->getLoadedEffectCount(), 0);
    EXPECT_FALSE(fresh->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(fresh->getEffectsVolume(), 1.0f);
}

// Written without the fixture, which would force the silent output. It therefore sets and restores
// the engine state itself.
TEST(AudioEngineOutput, AutomaticCountsTheDummyDriverAsNoDevice)
{
    engine::setLogToConsole(false);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioEngine::end();
    AudioEngine::setOutput(AudioOutput::Automatic);
    EXPECT_TRUE(AudioEngine::getInstance()->isSilent());
    EXPECT_STREQ(AudioEngine::getInstance()->backendName(), "silent");
    AudioEngine::end();
    engine::setLogToConsole(true);
}

TEST(AudioEngineOutput, MixerDecodesMp3AndWavAndRejectsDamagedData)
{
    engine::setLogToConsole(false);
    useFixtureFolder();
    AudioEngine* audio = startMixerOnDummyDriver();
    // The helper has already ended the engine and reset the output choice when it returns null.
    if (!audio) GTEST_SKIP() << "SDL cannot open even its dummy audio driver here";
    EXPECT_STREQ(audio->backendName(), "sdl_mixer");
    const std::string tone = fixture("tone.mp3");
    const std::string click = fixture("click.wav");

    audio->playBackgroundMusic(tone.c_str(), true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->setBackgroundMusicVolume(0.0f);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    audio->preloadEffect(tone.c_str());
    audio->preloadEffect(click.c_str());
    EXPECT_EQ(audio->getLoadedEffectCount(), 2);
    // Both plays loop because the clips last only 0.1 and 0.2 s and could end before the checks on
    // a real mixer.
    const unsigned int a = audio->playEffect(click.c_str(), true);
    const unsigned int b = audio->playEffect(tone.c_str(), true);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_TRUE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
    audio->unloadEffect(click.c_str());
    // Unloading must stop the channel that still plays this data before the data is freed.
    EXPECT_FALSE(audio->isEffectPlaying(a));

    engine::LogCapture log;
    const std::string truncated = fixture("truncated.mp3");
    EXPECT_EQ(audio->playEffect(truncated.c_str()), 0u);
    EXPECT_EQ(log.count(truncated), 1);

    AudioEngine::end();
    AudioEngine::setOutput(AudioOutput::Automatic);
    engine::setLogToConsole(true);
}

} // namespace

namespace {

// The game's generated sounds, once the build made them, decode through SDL_mixer.
TEST(AudioEngineOutput, EveryGameSoundDecodesWhenBuilt)
{
    const std::string raw = std::string(BUILD_RESOURCES_DIR) + "/raw/";
    const char* names[] = {"anjian", "levelup", "menu", "background1", "background2", "baretter", "daodan", "dead",
                           "ice", "jiequ", "lose", "m16", "reload", "shotgun", "shouqiang", "shoushang", "win",
                           "zadan", "jiao1", "jiao2", "jiao3", "zuanshi", "jinbi"};
    engine::FileUtils::getInstance()->reset();
    engine::FileUtils::getInstance()->addSearchPath(BUILD_RESOURCES_DIR);
    // One file stands for the whole set: if it exists, the sounds are taken as built and a missing
    // one among the rest is a failure.
    if (!engine::FileUtils::getInstance()->isFileExist("raw/menu.mp3")) GTEST_SKIP() << "no generated sounds in " << raw;
    engine::setLogToConsole(false);
    AudioEngine* audio = startMixerOnDummyDriver();
    if (!audio) GTEST_SKIP() << "SDL cannot open even its dummy audio driver here";
    // One capture spans the whole list, so a single complaint about any sound fails the test at
    // the end.
    engine::LogCapture log;
    for (const char* name : names) {
        const std::string file = std::string("raw/") + name + ".mp3";
        audio->preloadEffect(file.c_str());
        EXPECT_TRUE(audio->isEffectLoaded(file.c_str())) << file;
    }
    // The same file was loaded as an effect above; here it must also open as music.
    audio->playBackgroundMusic("raw/menu.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    AudioEngine::end();
    AudioEngine::setOutput(AudioOutput::Automatic);
    engine::FileUtils::getInstance()->reset();
    engine::setLogToConsole(true);
}

} // namespace
