// The look every pop-up of the game shares: a black layer of opacity 150, 2400 x 1440,
// centred behind the dialog at depth -100, and a pop-in that scales the dialog to 1.03,
// 0.98 and 1.0, 0.1 s each.
#pragma once

namespace engine {
class Node;
} // namespace engine

void addModalDimLayer(engine::Node* dialog);
// Scales about the screen centre; may run before the dialog is added (it starts on entry).
void runPopIn(engine::Node* dialog);
