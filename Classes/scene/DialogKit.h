// DialogKit: the small pieces every sprite-built dialog repeats: a picture from the frame
// registry, a zooming SpriteButton from a frame that the dialog forwards touches to, the
// click sound, and the 0.1 s fade followed by removal that closes a dialog.
#pragma once

#include "engine/Geometry.h"
#include "extension/advance/SpriteButton.h"
#include "extension/advance/TouchDisableLayer.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace dialogkit {

// A sprite of the frame at the position, added to the parent; a missing frame is logged by
// the sprite's creator and still gives an (empty) sprite, so the layout keeps its shape.
engine::Sprite* addPicture(engine::Node* parent, const char* frame, const engine::Vec2& position, int zOrder);

// A button of the frame with zoom on press and `selector` on release, added to the dialog
// and to its forward list. Null (logged) when the frame is not in the registry.
SpriteButton* addButton(TouchDisableLayer* dialog, const char* frame, const engine::Vec2& position, int zOrder,
                        SEL_MenuHandler selector);

// "raw/anjian.mp3" through the music helper.
void playClick();

// The dialog closes: a 0.1 s fade (dialogs have no opacity of their own, so it stays fully
// visible) and then removal with clean-up. Safe to call twice: the removal happens once.
void fadeOutAndRemove(engine::Node* dialog);

} // namespace dialogkit
