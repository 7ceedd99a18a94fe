// BattleStart: what the store screen's start button does once a gun is equipped. An endless
// battle opens the pre-battle goods first; a story battle costs 5 strength, shown by the
// strength icon flying down to the start button before the battle loads, and with less
// strength left the strength notice opens instead.
#pragma once

namespace engine {
class Node;
class UIWidget;
} // namespace engine

namespace BattleStart {

constexpr int kStrengthPerStoryBattle = 5;

// `screen` holds the icon and the dialogs; `startButton` (may be null) is disabled while
// the icon flies. Nothing below takes a touch during the flight.
void fromStore(engine::Node* screen, engine::UIWidget* startButton);

} // namespace BattleStart
