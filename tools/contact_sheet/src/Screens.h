// Composes the generated art at the places the game puts it, as a quick look at whole screens.
#pragma once
#include <string>

// Writes screens.png from the atlases and pictures under `root`. False when a picture is missing.
bool writeScreens(const std::string& root, const std::string& outPath);
