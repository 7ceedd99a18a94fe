/*
 * Builds each gun from simple solids around the gun hand and supplies the matching muzzle point,
 * recoil steps and clip prefix. Model coordinates run forward along x, sideways along y and up
 * along z, and are scaled to the hero's size as the parts are added. Recoil shifts the gun's
 * solids and its muzzle by the same formula, while the gloves stay put. The shapes in buildGun and
 * the points in gunMuzzle are separate tables that have to be changed together.
 */
#include "GunModel.h"

#include "HeroModel.h"

namespace gen {

namespace {

using artkit::hex;

const artkit::Rgba kGunmetal = hex(0x3a4049);
const artkit::Rgba kSteel = hex(0x7c8894);
const artkit::Rgba kBlack = hex(0x26292e);
const artkit::Rgba kWood = hex(0x9a5f32);
const artkit::Rgba kOlive = hex(0x5f6e34);
const artkit::Rgba kOliveDark = hex(0x46532a);
const artkit::Rgba kGlove = hex(0x9a6a3e);  // tan leather: reads against dark guns
const artkit::Rgba kLens = hex(0x5fc8e8);
const artkit::Rgba kWarhead = hex(0x8a9aa5);
const artkit::Rgba kBrass = hex(0xd9a93c);

double S(double v) { return v * kHeroScale; }

struct Builder {
    Figure figure;
    // Held in model units; at() applies it before scaling. Set it before adding parts, because
    // each part's position is fixed when it is added.
    double recoil = 0;

    // A kick moves a point back by the recoil and up by a quarter of it: with recoil 2, the point
    // (10, 0, 1) becomes (8, 0, 1.5) before scaling.
    V3 at(double x, double y, double z) const { return {S(x - recoil), S(y), S(z + recoil * 0.25)}; }
    void box(double x, double y, double z, double hx, double hy, double hz, const artkit::Rgba& c)
    {
        figure.parts.push_back(alignedPart(Solid::Box, at(x, y, z), S(hx), S(hy), S(hz), c));
    }
    void tube(double x0, double y0, double z0, double x1, double y1, double z1, double r, const artkit::Rgba& c,
              double bias = 0)
    {
        figure.parts.push_back(capsulePart(at(x0, y0, z0), at(x1, y1, z1), S(r), c, bias));
    }
    void blob(double x, double y, double z, double hx, double hy, double hz, const artkit::Rgba& c)
    {
        figure.parts.push_back(alignedPart(Solid::Ellipsoid, at(x, y, z), S(hx), S(hy), S(hz), c));
    }
    // Takes a position that is already scaled and skips at(), so recoil never moves a glove.
    // Passing model units here would put the hand in the wrong place.
    void glove(V3 position)
    {
        figure.parts.push_back(spherePart(position, S(2.4), kGlove, 1000));  // the hands wrap round the gun
    }
};

}  // namespace

// The cast is unchecked: index must be 0 to kGunClassCount - 1, in the order the enum declares. A
// value outside that matches no case in the switches below and falls through to their defaults.
GunClass gunClassAt(int index) { return static_cast<GunClass>(index); }

const char* gunClipPrefix(GunClass c)
{
    switch (c) {
    case GunClass::Pistol: return "sq";
    case GunClass::MachineGun: return "jq";
    case GunClass::Shotgun: return "sdq";
    case GunClass::Sniper: return "jjq";
    case GunClass::Gatling: return "jtl";
    case GunClass::Rocket: return "rpg";
    }
    return "sq";
}

// Repeats the shift of Builder::at, so the point stays on the barrel as the gun kicks: the pistol
// at recoil 1.6 gives x 13.7 and z 1.9 before scaling. Each x lies at or near the front end of
// that gun's solids; the machine gun's barrel line ends at 21.0 and its muzzle is at 21.5, both at
// height 1.3.
V3 gunMuzzle(GunClass c, double recoil)
{
    double x = 0, z = 0;
    switch (c) {
    case GunClass::Pistol: x = 15.3; z = 1.5; break;
    case GunClass::MachineGun: x = 21.5; z = 1.3; break;
    case GunClass::Shotgun: x = 22.0; z = 1.5; break;
    case GunClass::Sniper: x = 31.5; z = 1.1; break;
    case GunClass::Gatling: x = 25.5; z = 0.4; break;
    case GunClass::Rocket: x = 23.0; z = 2.6; break;
    }
    return {S(x - recoil), 0, S(z + recoil * 0.25)};
}

// The second value is the number of fire frames, and callers index recoil by frame, so it must not
// exceed the three entries. The strongest kick comes first, on the frame that carries the flash.
FireCycle fireCycle(GunClass c)
{
    switch (c) {
    case GunClass::Pistol: return {{1.6, 0.6, 0}, 2};
    case GunClass::MachineGun: return {{1.4, 0.5, 0}, 2};
    case GunClass::Gatling: return {{1.0, 0.4, 0}, 2};
    case GunClass::Shotgun: return {{2.6, 1.2, 0.3}, 3};
    case GunClass::Sniper: return {{3.0, 1.4, 0.4}, 3};
    case GunClass::Rocket: return {{2.8, 1.3, 0.3}, 3};
    }
    return {{1, 0, 0}, 2};
}

Figure buildGun(GunClass c, double recoil)
{
    Builder b;
    b.recoil = recoil;
    switch (c) {
    case GunClass::Pistol:
        b.box(7.0, 0, 1.5, 8.0, 1.35, 1.45, kSteel);      // slide, bright against the gloves
        b.box(7.0, 0, 2.7, 7.4, 0.8, 0.35, artkit::lighten(kSteel, 0.25));  // top rib
        b.box(-0.3, 0, -1.6, 1.6, 1.1, 2.4, kBlack);      // grip
        b.box(14.6, 0, 1.5, 0.6, 0.9, 0.9, kBlack);       // muzzle end
        break;
    case GunClass::MachineGun:
        b.box(-5.5, 0, 0.0, 3.2, 1.2, 1.9, kBlack);       // stock
        b.box(3.0, 0, 0.9, 7.0, 1.4, 1.8, kGunmetal);     // receiver
        b.box(4.6, 0, -3.0, 1.3, 1.0, 2.6, kBrass);       // magazine
        b.box(11.5, 0, 1.0, 2.6, 1.5, 1.3, kOliveDark);   // hand guard
        b.tube(13.0, 0, 1.3, 21.0, 0, 1.3, 0.75, kSteel); // barrel
        b.box(2.0, 0, 3.1, 1.6, 0.6, 0.6, kBlack);        // sight
        break;
    case GunClass::Shotgun:
        b.box(-6.5, 0, -0.4, 3.6, 1.3, 2.0, kWood);       // stock
        b.box(1.6, 0, 0.8, 4.4, 1.5, 1.8, kGunmetal);     // receiver
        b.tube(4.0, 0, 1.6, 21.5, 0, 1.6, 1.25, kSteel);  // barrel
        b.tube(7.0, 0, -0.4, 17.0, 0, -0.4, 0.9, kBlack); // magazine tube
        b.box(12.5, 0, -0.2, 3.2, 1.7, 1.4, kWood);       // pump
        break;
    case GunClass::Sniper:
        b.box(-7.5, 0, -0.2, 3.8, 1.2, 2.1, kOliveDark);  // stock
        b.box(2.8, 0, 0.7, 7.0, 1.3, 1.6, kOlive);        // body
        b.tube(9.0, 0, 1.1, 31.0, 0, 1.1, 0.75, kBlack);  // long barrel
        b.tube(0.0, 0, 3.9, 8.5, 0, 3.9, 1.35, kBlack, 0.5);  // scope
        b.blob(8.8, 0, 3.9, 0.5, 1.1, 1.1, kLens);
        b.box(30.5, 0, 1.1, 1.2, 1.0, 1.0, kGunmetal);    // muzzle brake
        break;
    case GunClass::Gatling:
        b.box(0.5, 0, 0.2, 6.0, 3.0, 3.0, kSteel);        // housing
        b.box(-1.0, 4.2, -0.8, 3.2, 1.6, 2.8, kOlive);    // ammunition box
        // Three barrels form a triangle seen from the front: one on top at y 0, z 1.8, and two
        // below at y 1.4 and -1.4, z -0.4. The muzzle height of 0.4 lies close to the middle of
        // the bundle.
        for (int i = 0; i < 3; ++i) {
            double y = (i == 0 ? 0.0 : (i == 1 ? 1.4 : -1.4));
            double z = (i == 0 ? 1.6 : -0.6);
            b.tube(6.5, y, z + 0.2, 25.0, y, z + 0.2, 0.8, kGunmetal);
        }
        b.box(17.0, 0, 0.5, 0.9, 2.5, 2.5, kBlack);       // barrel clamp
        b.box(1.0, 0, 4.0, 2.8, 0.8, 0.8, kBlack);        // carry handle
        break;
    case GunClass::Rocket:
        b.tube(-11.0, 0, 2.4, 16.0, 0, 2.4, 2.3, kOlive); // launch tube
        b.blob(19.0, 0, 2.4, 4.2, 2.6, 2.6, kOliveDark);  // warhead
        b.blob(22.4, 0, 2.4, 1.2, 1.0, 1.0, kWarhead);    // nose
        b.box(2.0, 1.8, 5.0, 1.6, 0.5, 1.1, kBlack);      // sight
        b.box(0.0, 0, -1.0, 1.0, 0.9, 2.2, kBlack);       // grip
        b.tube(-12.0, 0, 2.4, -10.0, 0, 2.4, 2.6, kBlack);// rear ring
        break;
    }
    // One glove sits on the origin, which is the gun hand, and the other at the fore grip. Both
    // are added for every class, whatever the recoil.
    b.glove({0, 0, 0});
    b.glove(foreGripOffset());
    return b.figure;
}

}  // namespace gen
