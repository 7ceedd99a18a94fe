// MainMenuCrowd: the title screen's street scene, played with the battle's own animations: the
// hero holds the left flank with a machine gun while zombies of different kinds shamble in
// from the right, each in its own clip, size and step, so none is a copy of another.
#pragma once

#include "engine/Node.h"

class MigSpriteNode;

class MainMenuCrowd : public engine::Node {
public:
    ENGINE_CREATE_FUNC(MainMenuCrowd)
    bool init() override;
    // The gun follows the hand of the hero's breathing stance.
    void update(float dt) override;

    // How many enemies walk in (tests).
    int enemyCount() const { return enemies_; }

private:
    MigSpriteNode* heroBody_ = nullptr;  // children of this node: no references of our own
    MigSpriteNode* heroGun_ = nullptr;
    int enemies_ = 0;
};
