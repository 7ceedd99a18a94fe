/*
 * Sorts enemy file bases into three lists, and the list a base is found in decides which family
 * writer produces its files. The same lists joined make the published name table, so adding a base
 * to one list updates both. The shared falling pose for dying bodies lives here too.
 */
#include "EnemyActors.h"

#include <algorithm>

#include "ActorArt.h"

namespace gen {

namespace {

const std::vector<std::string> kOrdinary = {"chef",   "dama",       "boy",        "girl",   "dog",
                                            "boy_max", "police",    "police_max", "worker", "zombie",
                                            "zombie_max", "worker_max", "zhizhu"};
const std::vector<std::string> kBosses = {"boss01", "boss2", "boss03"};
const std::vector<std::string> kStructures = {"mondoor", "lianye", "box"};

bool contains(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

}  // namespace

const std::vector<std::string>& enemyActorNames()
{
    // Built once, on the first call. The three lists are globals with constructors, so don't call
    // this from another file's static initialiser.
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v = kOrdinary;
        v.insert(v.end(), kBosses.begin(), kBosses.end());
        v.insert(v.end(), kStructures.begin(), kStructures.end());
        return v;
    }();
    return all;
}

bool writeEnemyActor(const std::string& base, const std::string& resourcesDir)
{
    if (contains(kOrdinary, base)) return writeOrdinaryEnemy(base, resourcesDir);
    if (contains(kBosses, base)) return writeBoss(base, resourcesDir);
    if (contains(kStructures, base)) return writeStructure(base, resourcesDir);
    return false;
}

Figure fallingBody(Figure upright, double tip, double thickness)
{
    // Tip 0.5 turns the body 0.74 radians, about 42 degrees, and lifts it by half its thickness.
    // Values above 1 are not capped.
    if (tip <= 0) return upright;
    // About 85 degrees: the body ends on its back, lifted by its own thickness.
    return tipFigure(upright, tip * 1.48, {-1.0, 0, 0}, tip * thickness);
}

}  // namespace gen
