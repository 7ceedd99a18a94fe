// SmallLevelGrid: the eight small-level buttons of one big level on their panel, two rows
// of four. An open level shows its number ("big-small"), a slow pulse, its grade once won
// and, on the selected level only, a shine sweeping down; a locked level is a plain locked
// button. Buttons are tagged with their small level (0-7).
#pragma once

#include "extension/advance/SpriteButton.h"

namespace engine {
class Node;
} // namespace engine

namespace SmallLevelGrid {

constexpr int kSmallLevels = 8;
constexpr int kShineTag = 102;
constexpr int kGradeTag = 103;

// The container, placed and tagged by the caller; `pressed` gets the button as sender.
engine::Node* create(int difficulty, int bigLevel, engine::Ref* target, SEL_MenuHandler pressed);
// Shows the shine on the button of `small` only.
void showShineOn(engine::Node* grid, int small);
SpriteButton* buttonOf(engine::Node* grid, int small);

} // namespace SmallLevelGrid
