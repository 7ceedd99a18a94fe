// PlayerSettings: the music and effect switches and the aim mode, kept between runs in a
// small text file of the writable folder ("settings.txt": lines "music 1", "effects 1",
// "aim 0"). A missing or damaged file gives the defaults (on, on, automatic aim).
#pragma once

#include <string>

struct PlayerSettings {
    bool music = true;
    bool effects = true;
    int controlMode = 0;  // 0 automatic aim, 1 manual aim

    static const char* const kFileName;

    // Unknown lines and values out of range are skipped (logged); never fails.
    static PlayerSettings parse(const std::string& text);
    std::string format() const;

    // Reads the file into the music helper's switches and the world's aim mode.
    static void loadAndApply();
    // Writes the switches and the aim mode as they are now (whole file, atomically).
    static bool saveCurrent();
};
