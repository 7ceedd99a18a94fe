// ClipSheets: one picture per animation file with every clip as a row of its frames in play
// order, composed as the game places the modules, with the body (green) and attack (red)
// boxes drawn over them, key frames marked and each frame's hold time written under it.
#pragma once

#include <string>

// Writes <outDir>/clips_<base>.png for every anim/<base>.dat under `root` (the gun-in-hand
// file excepted: its frames hang off the hero's hand). False when one cannot be drawn.
bool writeClipSheets(const std::string& root, const std::string& outDir);
