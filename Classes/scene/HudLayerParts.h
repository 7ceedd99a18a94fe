// What the HUD's parts share: the stage's hero and weapons, the slot in hand and its battle
// attributes, the gun pictures and sprites made from frames. For the Hud*.cpp files only.
#pragma once

#include "data/GameTypes.h"
#include "engine/Geometry.h"

namespace engine {
class Sprite;
class SpriteFrame;
} // namespace engine
class Hero;
class WeaponManager;

namespace hudparts {

// Columns of a slot's battle attributes the HUD reads and writes.
constexpr int kColLoaded = 7, kColCapacity = GUN_ATTR_CAPACITY, kColReloadStep = 2;
// The tutorial's fingers and texts at the fire stick (1114, 1115) and the reload button.
constexpr int kTeachTags[] = {1114, 1115, 1116, 1117};

Hero* stageHero();
WeaponManager* stageWeapons();
// The weapon manager's slot in hand, -1 without one.
int slotInHand();
// The nine battle attributes of a slot; null for a slot out of range.
float* slotRow(int slot);
// The button picture of a gun; the empty frame for an empty slot.
const char* gunPicture(GunType gun);
engine::SpriteFrame* frameNamed(const char* name);
// A sprite of a frame; an empty sprite (which draws nothing) when the frame is missing.
engine::Sprite* frameSprite(const char* name, const engine::Vec2& position);

} // namespace hudparts
