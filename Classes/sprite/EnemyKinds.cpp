/*
 * Holds the fixed settings of the enemy classes and finds the class that a spawn name stands for.
 * A class number is also its row in the table, so the rows must keep the order of the enum, and
 * the name order must list each row once. Test the result of classOfName() for -1 before passing
 * it to kind(), which would answer with row 0.
 */
#include "sprite/EnemyKinds.h"

#include <cstdlib>
#include <cstring>

namespace {

const EnemyKind kKinds[kEnemyClassCount] = {
    {"chef", "chef.dat", "chef.plist", 0.1f, 1.0f, 12, 45, 70},
    {"dama", "dama.dat", "dama.plist", 0.1f, 1.0f, 12, 45, 70},
    {"boy", "boy.dat", "boy.plist", 0.07f, 1.0f, 12, 45, 70},
    {"girl", "girl.dat", "girl.plist", 0.07f, 1.0f, 12, 45, 70},
    {"dog", "dog.dat", "dog.plist", 0.06f, 1.0f, 12, 45, 50},
    {"boy_max", "boy_max.dat", "boy_max.plist", 0.1f, 1.0f, 12, 45, 70},
    {"police", "police.dat", "police.plist", 0.1f, 1.0f, 12, 45, 70},
    {"police_max", "police_max.dat", "police_max.plist", 0.1f, 1.0f, 12, 45, 70},
    {"worker", "worker.dat", "worker.plist", 0.1f, 1.0f, 12, 45, 70},
    {"zombie", "zombie.dat", "zombie.plist", 0.1f, 1.0f, 12, 45, 70},
    {"zombie_max", "zombie_max.dat", "zombie_max.plist", 0.1f, 1.0f, 12, 45, 70},
    {"worker_max", "worker_max.dat", "worker_max.plist", 0.1f, 1.0f, 12, 45, 70},
    {"boss01", "boss01.dat", "boss01.plist", 0.1f, 1.5f, 45, 81, 105},
    {"boss2", "boss2.dat", "boss2.plist", 0.1f, 1.5f, 45, 85, 122},
    {"zhizhu", "zhizhu.dat", "zhizhu.plist", 0.1f, 0.7f, 12, 45, 50},
    {"boss03", "boss03.dat", "boss03.plist", 0.1f, 1.5f, 45, 81, 70},
};

// The order in which spawn names are tested: a name containing another comes first.
const int kNameOrder[kEnemyClassCount] = {5, 3, 4, 0, 1, 2, 7, 6, 11, 10, 9, 8, 12, 15, 13, 14};

} // namespace

namespace EnemyKinds {

const EnemyKind& kind(int enemyClass)
{
    return kKinds[enemyClass >= 0 && enemyClass < kEnemyClassCount ? enemyClass : 0];
}

bool isBoss(int enemyClass) { return enemyClass == 12 || enemyClass == 13 || enemyClass == 15; }

int classOfName(const char* name)
{
    // The class name may stand anywhere in the text: "boy_max_3" gives 5, because row 5 is tried
    // before "boy".
    if (!name) return -1;
    for (int enemyClass : kNameOrder)
        if (std::strstr(name, kKinds[enemyClass].prefix)) return enemyClass;
    return -1;
}

int numberAfterFirstUnderscore(const char* name)
{
    const char* underscore = name ? std::strchr(name, '_') : nullptr;
    // Only the first underscore counts: "dog_12" gives 12, but "boy_max_3" gives 0, as "max_3"
    // does not start with a digit.
    return underscore ? std::atoi(underscore + 1) : 0;
}

} // namespace EnemyKinds
