/*
 * Carries the music, effects and aim choices between runs as lines of a key and a 0 or 1 in a text
 * file in the writable directory. Loading parses the file and pushes the values into MusicHelper
 * and GameWorld, which hold the live settings; saving reads them back from there. A PlayerSettings
 * object is thus only a short-lived carrier, and format() must keep writing what parse() accepts.
 */
#include "scene/PlayerSettings.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "data/AtomicFile.h"
#include "data/GameWorld.h"
#include "engine/Data.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "platform/MusicHelper.h"

const char* const PlayerSettings::kFileName = "settings.txt";

// Bad lines are skipped one by one, so the rest of a damaged file still counts. A key that is
// absent keeps its default, and of two lines with the same key the later wins.
PlayerSettings PlayerSettings::parse(const std::string& text)
{
    PlayerSettings settings;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        char key[16] = {};
        int value = -1;
        if (line.empty()) continue;
        // The width 15 leaves room for the terminator in key[16]. "music" without a number yields
        // one field and "aim 2" is out of range, so both are skipped.
        if (std::sscanf(line.c_str(), "%15s %d", key, &value) != 2 || value < 0 || value > 1) {
            engine::logAt(engine::LogLevel::Warning, "settings: line \"%.40s\" skipped", line.c_str());
            continue;
        }
        if (std::strcmp(key, "music") == 0) settings.music = value != 0;
        else if (std::strcmp(key, "effects") == 0) settings.effects = value != 0;
        else if (std::strcmp(key, "aim") == 0) settings.controlMode = value;
        else engine::logAt(engine::LogLevel::Warning, "settings: unknown key \"%s\"", key);
    }
    return settings;
}

std::string PlayerSettings::format() const
{
    char text[64];
    std::snprintf(text, sizeof text, "music %d\neffects %d\naim %d\n", music ? 1 : 0, effects ? 1 : 0, controlMode);
    return text;
}

void PlayerSettings::loadAndApply()
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + kFileName;
    // Without a file the defaults are applied, so the live settings are set either way.
    PlayerSettings settings;
    if (files->isFileExist(path)) {
        engine::Data data = files->getFileData(path);
        settings = parse(std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize()));
    }
    MusicHelper::shared()->setm_bPlayMusic(settings.music);
    MusicHelper::shared()->setm_bPlayEffect(settings.effects);
    GameWorld::shared()->m_nControlMode = settings.controlMode;
}

bool PlayerSettings::saveCurrent()
{
    PlayerSettings settings;
    settings.music = MusicHelper::shared()->getm_bPlayMusic();
    settings.effects = MusicHelper::shared()->getm_bPlayEffect();
    // Squeezed to 0 or 1 because parse() would skip a line with another value and the choice would
    // be lost at the next load.
    settings.controlMode = GameWorld::shared()->m_nControlMode != 0 ? 1 : 0;
    const std::string text = settings.format();
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kFileName;
    // The caller learns from the result whether the file was replaced; the live settings stay as
    // they are in both cases.
    return AtomicFile::replace(path, std::vector<unsigned char>(text.begin(), text.end()));
}
