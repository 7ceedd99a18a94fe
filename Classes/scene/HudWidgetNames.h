// The widget names of the battle HUD's layout ("UI/Game_HudLayer/Game_HudLayer.ExportJson"):
// the HUD finds its widgets by them, and the desktop controls find where the sticks and
// buttons sit. The sticks, the gun buttons and the reload button are drawn by the code; their
// empty marker widgets only keep their places in the layout.
#pragma once

namespace hudwidgets {

constexpr const char* kMoveStick = "stick_move";
constexpr const char* kFireStick = "stick_fire";
constexpr const char* kReload = "btn_reload";
constexpr const char* kGuns[4] = {"btn_gun_0", "btn_gun_1", "btn_gun_2", "btn_gun_3"};
constexpr const char* kBomb = "ImageView_1359";     // the bomb skill button's place
constexpr const char* kFreeze = "ImageView_1360";   // the freeze skill button's place
constexpr const char* kAnger = "Button_820";
constexpr const char* kPause = "Button_799";
constexpr const char* kHelp = "Button_help";
constexpr const char* kHitPoints = "ImageView_798";  // where the hit-point bar sits
constexpr const char* kCoins = "LabelAtlas_801";
constexpr const char* kDiamonds = "LabelAtlas_2030";
constexpr const char* kWaveCaption = "Image_waveNum";
constexpr const char* kWaveNumber = "AtlasLabel_waveNum";
// "angerbg_%d": the wells of the anger segments; "anger_%d": their full marks.
constexpr const char* kAngerWellFormat = "angerbg_%d";
constexpr const char* kAngerMarkFormat = "anger_%d";

} // namespace hudwidgets
