// BulletPool: the battle's pool of bullets (free = no parent node).
#pragma once

#include "extension/advance/BasePool.h"

class Bullet;

class BulletPool : public BasePool {
public:
    // Made and filled with 512 bullets on first use.
    static BulletPool* shared();
    static bool exists();
    static void purgeData();

    engine::Ref* createNewObject(int index) override;
    bool isObjectFree(engine::Ref* object) override;
    int indexOfObject(engine::Ref* object) override;

    // A free bullet ("error!" is logged for one that still has a parent).
    Bullet* getBullet();
    // The caller detaches the bullet first.
    void freeBullet(Bullet* bullet);
    // Every bullet's children and actions off, and every bullet off its parent.
    void clear();
};
