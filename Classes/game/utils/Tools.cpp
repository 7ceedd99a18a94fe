/*
 * Pauses and resumes node trees, turns tile coordinates into map points, and finds the clip name
 * for a hero's state, direction and gun. A name lookup checks its ranges, reduces the direction to
 * a table row and the gun to a class, and then indexes tables that are filled once on first use.
 * The std::string versions wrap the pointer versions and turn null into an empty string.
 */
#include "game/utils/Tools.h"

#include "engine/Node.h"
#include "engine/TMXTiledMap.h"

void Tools::pauseAllChildren(engine::Node* node)
{
    if (!node) return;
    node->pauseSchedulerAndActions();
    for (engine::Node* child : node->getChildren()) pauseAllChildren(child);
}

// No record is kept of what was paused before, so a descendant that had been paused on its own is
// resumed too.
void Tools::resumeAllChildren(engine::Node* node)
{
    if (!node) return;
    node->resumeSchedulerAndActions();
    for (engine::Node* child : node->getChildren()) resumeAllChildren(child);
}

engine::Vec2 Tools::TiledMapPos_to_FixPos(int column, int row, engine::TMXTiledMap* tileMap)
{
    if (!tileMap) return engine::Vec2();
    const engine::Size& tile = tileMap->getTileSize();
    float mapHeight = tileMap->getMapSize().height * tile.height;
    // Rows count down from the top while y grows upward. With 10 rows of 32 x 32 tiles, column 2,
    // row 0 gives x = 2.5 x 32 = 80 and y = 320 - 16 = 304.
    return engine::Vec2((column + 0.5f) * tile.width, mapHeight - (row + 0.5f) * tile.height);
}

// ---- hero clip names ----------------------------------------------------------------------
namespace {

// Direction values 0-3 and 8-19; 4-7 (the enemies' diagonals) have no hero clip.
bool isHeroDirection(int direction)
{
    return (direction >= DIR_UP && direction <= DIR_RIGHT) || (direction >= DIR_ZSHANG1 && direction <= DIR_YXIA3);
}

// Row of a hero direction in the tables below: 0-3 as they are, 8-19 as 4-15.
int heroDirectionRow(int direction)
{
    // Call only after isHeroDirection: a diagonal such as 4 would come out as row 0 and silently
    // pick the "up" clip.
    return direction <= DIR_RIGHT ? direction : direction - 4;
}

constexpr int kHeroDirections = 16;
constexpr int kGunClasses = 6;

// Every body and gun clip name, built once so the per-frame lookups never allocate.
struct ClipNameTables {
    std::string body[2][kHeroDirections];                // [walking][direction row]
    std::string gun[kGunClasses][2][kHeroDirections];    // [class][firing][direction row]

    ClipNameTables()
    {
        // The position in this list is the row from heroDirectionRow, so the order is fixed:
        // direction 11 becomes row 7, "zxia3". The short list below must keep the same order.
        static const char* const longSuffix[kHeroDirections] = {
            "up", "down", "left", "right", "zshang1", "zshang2", "zshang3", "zxia3",
            "zxia2", "zxia1", "yshang3", "yshang2", "yshang1", "yxia1", "yxia2", "yxia3"};
        static const char* const shortSuffix[kHeroDirections] = {
            "up", "down", "left", "right", "zs1", "zs2", "zs3", "zx3", "zx2", "zx1", "ys3", "ys2", "ys1", "yx1", "yx2", "yx3"};
        // Indexed by the result of gunClass; the two orders must change together.
        static const char* const prefix[kGunClasses] = {"sq", "jq", "sdq", "jjq", "jtl", "rpg"};
        for (int d = 0; d < kHeroDirections; ++d) {
            body[0][d] = std::string("stand_") + longSuffix[d];
            body[1][d] = std::string("walk_") + longSuffix[d];
            for (int c = 0; c < kGunClasses; ++c) {
                gun[c][0][d] = std::string(prefix[c]) + "_" + shortSuffix[d];
                gun[c][1][d] = std::string(prefix[c]) + "_fire_" + shortSuffix[d];
            }
        }
    }
};

const ClipNameTables& clipNames()
{
    // Built on the first call and kept until the program ends, which is why the c_str() pointers
    // handed out stay valid.
    static const ClipNameTables tables;
    return tables;
}

// The class of a gun as the row of the gun-clip table, or -1.
int gunClass(int gunType)
{
    if (Tools::isShouQiang(gunType)) return 0;
    if (Tools::isJiQiang(gunType)) return 1;
    if (Tools::isSanDanQiang(gunType)) return 2;
    if (Tools::isJujiQiang(gunType)) return 3;
    if (Tools::isJiaTeLing(gunType)) return 4;
    if (Tools::isHuojian(gunType)) return 5;
    return -1;
}

bool inMask(int gunType, int highest, unsigned mask)
{
    // The range test has to come before the shift, because shifting by a negative count or by the
    // full width of the type is undefined. Gun 6 with mask 0x4444: 0x4444 >> 6 is 0x111, whose
    // lowest bit is set, so it belongs.
    return gunType >= 0 && gunType <= highest && ((mask >> gunType) & 1u) != 0;
}

} // namespace

const char* Tools::heroAnimName(int state, int direction)
{
    if (state < HERO_STAND || state > HERO_WALK_FIRE || !isHeroDirection(direction)) return nullptr;
    // Firing does not change the body clip: walking while firing still uses "walk_".
    const bool walking = state == HERO_WALK || state == HERO_WALK_FIRE;
    return clipNames().body[walking ? 1 : 0][heroDirectionRow(direction)].c_str();
}

const char* Tools::gunAnimName(int gunType, int state, int direction)
{
    const int cls = gunClass(gunType);
    if (cls < 0 || state < HERO_STAND || state > HERO_WALK_FIRE || !isHeroDirection(direction)) return nullptr;
    // The gun clip depends on firing alone, not on walking. Gun 5 is in class 1, so firing upward
    // gives "jq_fire_up".
    const bool firing = state == HERO_STAND_FIRE || state == HERO_WALK_FIRE;
    return clipNames().gun[cls][firing ? 1 : 0][heroDirectionRow(direction)].c_str();
}

std::string Tools::getHeroAnimNameFromStateADir(int state, int direction)
{
    const char* name = heroAnimName(state, direction);
    // A std::string must not be built from a null pointer, hence the replacement.
    return name ? name : "";
}

std::string Tools::getGunAnimName(int gunType, int state, int direction)
{
    const char* name = gunAnimName(gunType, state, direction);
    return name ? name : "";
}

// The masks take every fourth gun: 0x1111 holds 0, 4, 8 and 12, 0x2222 holds 1, 5, 9 and 13, and
// so on, so these four classes cannot overlap.
bool Tools::isShouQiang(int gunType) { return inMask(gunType, 12, 0x1111u); }
bool Tools::isJiQiang(int gunType) { return inMask(gunType, 13, 0x2222u); }
bool Tools::isSanDanQiang(int gunType) { return inMask(gunType, 14, 0x4444u); }
bool Tools::isJujiQiang(int gunType) { return inMask(gunType, 15, 0x8888u); }
bool Tools::isJiaTeLing(int gunType) { return gunType == GUN_JIATELING; }
bool Tools::isHuojian(int gunType) { return gunType == GUN_HUOJIANTONG; }
