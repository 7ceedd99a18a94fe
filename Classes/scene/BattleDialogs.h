// BattleDialogs: the dialogs the battle hands over to, installed as the HUD's openers: the
// win result (retry, next), the failed dialog or the endless result, the pause dialog and
// the story text dialog; and the battle's own pause when the window goes to the background.
#pragma once

#include "scene/HudLayer.h"

namespace engine {
class Node;
} // namespace engine

namespace battledialogs {

// The openers of the real dialogs (the HUD starts with these).
HudLayer::DialogOpeners openers();

// The question "leave the battle?" on `parent` (the HUD) at `zOrder`, the depth of the
// pause it replaces: yes leaves to the big-level screen, no resumes the battle.
void openLeaveBattleQuestion(engine::Node* parent, int zOrder = HudLayer::kDialogZOrder);

// A story text dialog on the stage's HUD at the dialogs' depth; with `pauseGame` the battle is
// paused while it shows (the stage's own handlers). What a wave's "showdialog_" asks for.
void showStageTextDialog(int textId, bool pauseGame);

// The window lost its focus or was minimised: a battle in progress (tutorial steps included)
// opens its pause dialog as if its pause button were pressed; nothing happens outside a
// battle, after its end or while a dialog already holds it.
void pauseBattleForBackground();

} // namespace battledialogs
