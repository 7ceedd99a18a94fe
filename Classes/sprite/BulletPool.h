// BulletPool: the battle's pool of bullets, 512 made up front (free = no parent node).
#pragma once

#include "extension/advance/NodePool.h"

class Bullet;

class BulletPool : public NodePool<Bullet>, public SharedPool<BulletPool> {
public:
    BulletPool();

    // A free bullet ("error!" is logged for one that still has a parent).
    Bullet* getBullet();
    // The caller detaches the bullet first.
    void freeBullet(Bullet* bullet);
    // Every bullet's children and actions off, and every bullet off its parent.
    void clear();
};
