// The spawn door and the turret: fixed structures seen from the front, built from the same
// solids as the actors so they sit in the same view. The door opens onto a red glow and
// collapses into rubble; the turret pops out of a hatch, fires with a flash from its barrel
// (the shot leaves from the attack box's corner) and bursts into a smoking wreck. The
// supply box a kill leaves is a banded crate that bursts open ("posui") into flying planks.
#include <cmath>

#include "EnemyActors.h"
#include "EnemyClips.h"
#include "HeroModel.h"
#include "artkit/Shapes.h"

namespace gen {

namespace {

using artkit::hex;

constexpr double kFront = 270.0;  // the structure's front faces the player

// Door: pose.gear opens the panels, pose.swell pulses the warning lamp, pose.tip topples it.
Figure buildDoor(const BodyPose& p)
{
    const artkit::Rgba stone = hex(0x80766c), stoneDark = hex(0x5a524a), iron = hex(0x4a5466), band = hex(0xd2a23a);
    Figure f;
    f.parts.push_back(alignedPart(Solid::Box, {0, 0, 2.0}, 9.0, 30.0, 2.0, stoneDark));
    f.parts.push_back(alignedPart(Solid::Box, {-3.0, 0, 36.0}, 1.0, 17.0, 32.0, hex(0x1a0606), -1.0));  // the dark inside
    // Mirrors the post, its cap and one sliding panel across y = 0. The last three numbers before
    // a colour are half sizes, so a box whose centre z equals its half height stands on the
    // ground.
    for (int side = -1; side <= 1; side += 2) {
        f.parts.push_back(alignedPart(Solid::Box, {0, 23.0 * side, 39.0}, 6.5, 5.5, 37.0, stone));
        f.parts.push_back(alignedPart(Solid::Box, {0, 23.0 * side, 77.0}, 7.5, 6.5, 2.0, stoneDark, 0.3));
        // Shut, the panel spans y 0.2 to 17.0. At gear 1 its centre moves from 8.6 to 22.6, almost
        // the post's own 23, and since it is thinner than the post it slides into it.
        double open = p.gear * 14.0;
        V3 panel{0.5, (8.6 + open) * side, 35.0};
        f.parts.push_back(alignedPart(Solid::Box, panel, 1.6, 8.4, 32.0, iron, 0.5));
        // The bands are placed relative to the panel, so they travel with it. 35 is the panel's
        // centre height, which puts them 21 below, level with and 21 above it. The x offset of 1.7
        // lets them stand out from the front face.
        for (double z : {14.0, 35.0, 56.0})
            f.parts.push_back(alignedPart(Solid::Box, panel + V3{1.7, 0, z - 35.0}, 0.3, 8.4, 1.6, band, 0.6));
    }
    f.parts.push_back(alignedPart(Solid::Box, {0, 0, 82.0}, 8.0, 30.0, 5.0, hex(0x6a3a2c), 0.4));
    f.parts.push_back(alignedPart(Solid::Box, {8.2, 0, 82.0}, 0.4, 22.0, 1.2, band, 0.6));
    // Maps swell from -1..1 to a mix weight of 0..1: -1 gives the dark red, 1 the bright one.
    double lamp = 0.5 + 0.5 * p.swell;
    f.parts.push_back(spherePart({2.0, 0, 90.0}, 4.2, artkit::mix(hex(0x7a1010), hex(0xff4a2a), lamp), 0.8));
    return fallingBody(f, p.tip * 0.6, 4.0);
}

// Nine fixed boxes that drop into place as `settle` goes from 0 to 1. Each table row holds the
// centre x and y, then the half sizes along x, y and z.
Figure buildRubble(double settle)
{
    const artkit::Rgba stone = hex(0x6e655c), iron = hex(0x3a4250), rust = hex(0x5a3428);
    Figure f;
    const double pieces[9][5] = {{-6, -22, 6, 7, 5},  {4, 18, 5, 8, 6},   {-2, 2, 4, 10, 3},
                                 {8, -10, 4, 6, 4},    {-10, 14, 5, 5, 4}, {10, 6, 3, 9, 2.5},
                                 {-4, -8, 3, 6, 3},    {2, 26, 4, 4, 3},   {-12, -2, 3, 5, 3}};
    for (int i = 0; i < 9; ++i) {
        const double* q = pieces[i];
        artkit::Rgba c = i % 3 == 0 ? stone : i % 3 == 1 ? iron : rust;
        // At settle 1 the centre height equals the half height, so the piece rests on the ground.
        // At 0 it is 2.5 times that: the first piece falls from 12.5 to 5.
        double z = q[4] * (1.0 + (1 - settle) * 1.5);
        Part box = alignedPart(Solid::Box, {q[0], q[1], z}, q[2], q[3], q[4], c);
        // Neighbouring pieces turn 0.4 radians in opposite directions so the heap looks irregular.
        // The axes carry the half sizes as their length, so the rotated axes must be scaled by
        // q[2] and q[3] again.
        double a = 0.4 * (i % 2 ? 1 : -1);
        box.axisX = {q[2] * std::cos(a), q[2] * std::sin(a), 0};
        box.axisY = {-q[3] * std::sin(a), q[3] * std::cos(a), 0};
        f.parts.push_back(box);
    }
    return f;
}

// Each clip is a list of frames built here and handed to the clip writer; the builder writes the
// files last, once every clip has been added.
bool writeDoor(const std::string& resourcesDir)
{
    EnemySpec spec;
    spec.base = "mondoor";
    spec.body = buildDoor;
    // Left, top, width and height with y down: centred on the origin, with the bottom edge at y =
    // 0.
    spec.bodyBox = {-32, -92, 64, 92};
    spec.shadowRx = 36;
    spec.shadowRy = 10;
    AnimationBuilder builder("mondoor");
    EnemyClipWriter w(spec, builder);
    // Dormant: shut, the lamp glowing slowly.
    std::vector<FramePlan> shut;
    for (int i = 0; i < 4; ++i) {
        FramePlan f;
        // Gives swell -0.4, 0.2, -0.4, -1.0, so the lamp weights are 0.3, 0.6, 0.3 and 0, and the
        // loop closes without a jump.
        f.pose.swell = std::sin(i * M_PI / 2) * 0.6 - 0.4;
        f.duration = 3;
        shut.push_back(f);
    }
    w.addClip("walk_down", kFront, shut);
    std::vector<FramePlan> opening;
    for (int i = 0; i < 6; ++i) {
        FramePlan f;
        f.pose.gear = i / 5.0;
        f.pose.swell = i % 2 ? 1 : -1;
        // The glow lies under the door and grows with the opening: its first argument runs from 10
        // to 35 and its last from 0 to 1 while gear does the same.
        f.under.push_back(renderAura(10 + 5 * i, 0, -36, hex(0xff3a1a), 0.2 * i));
        opening.push_back(f);
    }
    w.addClip("walk_up", kFront, opening);
    std::vector<FramePlan> sending;
    for (int i = 0; i < 4; ++i) {
        FramePlan f;
        f.pose.gear = 1;
        f.pose.swell = i % 2 ? 1 : -1;
        f.over.push_back(renderGlowRing(14, 26, 0, -36, i * M_PI / 10, hex(0xff3a1a)));
        f.duration = 2;
        sending.push_back(f);
    }
    w.addClip("attack_down", kFront, sending);
    std::vector<FramePlan> collapse;
    for (int i = 0; i < 6; ++i) {
        FramePlan f;
        // The first three frames still pose the door, tipping 0, 0.4, 0.8 while the panels slide
        // partly shut. After that the posed body is replaced by the rubble figure, with settle 0,
        // 0.5 and 1.
        if (i < 3) {
            f.pose.gear = 1 - 0.3 * i;
            f.pose.tip = 0.4 * i;
            f.finish.flash = i == 0 ? 0.7 : 0;
        } else {
            f.useFigure = true;
            f.figure = buildRubble((i - 3) / 2.0);
        }
        // The burst covers the switch from door to rubble between frames 2 and 3, and moves down
        // from y -32 to -8 as the structure drops.
        if (i >= 1 && i <= 4) f.over.push_back(renderBurst(34, 0, -40 + 8 * i, (i - 1) / 4.0, 41 + i));
        f.duration = i == 5 ? 4 : 1;
        collapse.push_back(f);
    }
    w.addClip("die", kFront, collapse);
    return builder.write(resourcesDir, "mondoor", false);
}

// Turret: pose.gear raises it from its hatch, pose.strike pushes the barrel back, pose.tip
// leaves a blackened wreck.
constexpr double kBarrelHeight = 15.0, kBarrelLength = 16.0;
constexpr double kTurretSize = 1.3;  // modelled small, drawn this much larger

// Builds the turret in unscaled units. Anything that must line up with the drawn picture has to
// apply kTurretSize too, as muzzleOf does.
Figure buildTurretAtModelSize(const BodyPose& p)
{
    double wreck = p.tip;
    // Burns every colour passed through it towards near-black, at most 70% of the way, so the
    // parts can still be told apart in the wreck.
    auto c = [wreck](uint32_t rgb) { return artkit::mix(hex(rgb), hex(0x2a2624), wreck * 0.7); };
    Figure f;
    Part hatch = alignedPart(Solid::Ellipsoid, {0, 0, 0.8}, 16.0, 16.0, 1.0, c(0x3a3f48), -1.0);
    f.parts.push_back(hatch);
    // While shut, only the hatch and a yellow cross made of two thin bars are drawn; the early
    // return keeps the raised parts out.
    if (p.gear <= 0) {
        f.parts.push_back(alignedPart(Solid::Box, {0, 0, 1.4}, 9.0, 1.4, 0.4, hex(0xf2c01e), 0.2));
        f.parts.push_back(alignedPart(Solid::Box, {0, 0, 1.4}, 1.4, 9.0, 0.4, hex(0xf2c01e), 0.2));
        return f;
    }
    double rise = p.gear;
    // Heights grow with gear, so the turret stretches up from the ground instead of sliding out of
    // it: at gear 0.2 the head's centre is at 3 rather than 15.
    auto z = [rise](double v) { return v * rise; };
    Part base;
    base.solid = Solid::Cylinder;
    base.a = {0, 0, 0};
    base.b = {0, 0, z(7.0)};
    base.radius = 12.0;
    base.color = c(0x6c7a8c);
    f.parts.push_back(base);
    f.parts.push_back(spherePart({0, 0, z(kBarrelHeight)}, 10.5 * (0.6 + 0.4 * rise), c(0x8e9cae)));
    f.parts.push_back(alignedPart(Solid::Ellipsoid, {0, 0, z(kBarrelHeight + 4.0)}, 6.0, 6.0, 3.0, c(0xc83a2a), 0.5));
    // Full recoil shortens the barrel by 4 units; a negative strike counts as none. muzzleOf
    // repeats this formula, so change both together.
    double back = p.strike > 0 ? p.strike * 4.0 : 0;
    // The barrel sags as the wreck value rises, its tip 5 units below the head's centre at 0.5
    // instead of 2, and is gone altogether at 1.
    if (wreck < 1) {
        V3 root{4.0, 0, z(kBarrelHeight)};
        V3 tip{kBarrelLength - back, 0, z(kBarrelHeight) - 2.0 - wreck * 6.0};
        f.parts.push_back(capsulePart(root, tip, 3.0, c(0x3e4450), 1.0));
        f.parts.push_back(capsulePart(tip - V3{2.0, 0, 0}, tip, 3.7, c(0x262a32), 1.1));
    }
    Dot eye;
    // A unit vector (0.64 + 0.36 = 1), so multiplying it by 10.5, the radius of the fully raised
    // head, puts the eye that far from the centre.
    eye.normal = {0.8, 0, 0.6};
    eye.position = V3{0, 0, z(kBarrelHeight)} + eye.normal * 10.5;
    eye.radius = 1.8;
    eye.color = wreck > 0 ? hex(0x301010) : hex(0xff3030);
    f.dots.push_back(eye);
    return f;
}

Figure buildTurret(const BodyPose& p) { return scaledFigure(buildTurretAtModelSize(p), kTurretSize); }

// Editor position of the barrel's mouth for a pose (the shot starts there).
P2 muzzleOf(double strike)
{
    // Uses the same front angle as the clips, in radians here, so that the projected point falls
    // where the barrel is drawn.
    View view(kFront * M_PI / 180.0, kViewTilt, {0, 0});
    double back = strike > 0 ? strike * 4.0 : 0;
    // Assumes a fully raised, undamaged turret: the height of 15 - 2 matches the barrel tip there,
    // and 2.5 more reaches past its end. At strike 0 the point is (18.5, 0, 13) times 1.3, or
    // (24.05, 0, 16.9), before projection.
    return view.project(V3{kBarrelLength - back + 2.5, 0, kBarrelHeight - 2.0} * kTurretSize);
}

SpriteImage muzzleFlash(P2 at)
{
    artkit::Canvas canvas(96, 96);
    cairo_t* cr = canvas.cr();
    // The middle of the canvas stands for the animation origin, and trimCanvas gets the same 48,
    // 48, so the cut sprite keeps its place relative to the turret. The star is centred 3 pixels
    // below the given point.
    double cx = 48 + at.x, cy = 48 + at.y + 3;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, 11);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.75, 0.2, 0.95);
    // Alpha reaches zero at radius 11, the star's outer radius, so its points fade out rather than
    // end in a hard edge.
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.3, 0.05, 0);
    artkit::starPath(cr, cx, cy, 11, 4.5, 8, 0.2);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases only ours.
    cairo_pattern_destroy(g);
    return trimCanvas(canvas, 48, 48);
}

// The clips follow the turret's life from closed hatch to fading wreck, and several start from the
// pose in which another ends, so change their gear and tip values together.
bool writeTurret(const std::string& resourcesDir)
{
    EnemySpec spec;
    spec.base = "lianye";
    spec.body = buildTurret;
    spec.bodyBox = {-20, -42, 40, 42};
    spec.shadowRx = 23;
    spec.shadowRy = 7;
    AnimationBuilder builder("lianye");
    EnemyClipWriter w(spec, builder);
    FramePlan dormant;
    dormant.noShadow = true;
    w.addClip("init", kFront, {dormant});
    std::vector<FramePlan> rising;
    // Starts at 1 because gear 0 would only repeat the closed hatch of the clip before.
    for (int i = 1; i <= 5; ++i) {
        FramePlan f;
        f.pose.gear = i / 5.0;
        rising.push_back(f);
    }
    w.addClip("show", kFront, rising);
    std::vector<FramePlan> ready;
    for (int i = 0; i < 2; ++i) {
        FramePlan f;
        f.pose.gear = 1;
        f.duration = 4;
        // A slight idle movement: the barrel moves back 0.6 units in the second frame.
        f.pose.strike = i * 0.15;
        ready.push_back(f);
    }
    w.addClip("stand", kFront, ready);
    std::vector<FramePlan> firing;
    const double recoil[4] = {0, 1.0, 0.6, 0.2};
    for (int i = 0; i < 4; ++i) {
        FramePlan f;
        f.pose.gear = 1;
        f.pose.strike = recoil[i];
        f.strike = i == 1;
        if (i == 1) {
            // The mouth is taken with the barrel forward, although this frame draws it at full
            // recoil, so flash and shot start where the barrel pointed before the kick.
            P2 m = muzzleOf(0);
            f.over.push_back(muzzleFlash(m));
            f.hasRed = true;
            // The corner of this 2 by 2 box is the muzzle rounded to whole pixels; moving the
            // barrel therefore moves the shot as well.
            f.red = {static_cast<int>(std::lround(m.x)), static_cast<int>(std::lround(m.y)), 2, 2};
        }
        f.duration = i == 0 ? 2 : 1;
        firing.push_back(f);
    }
    w.addClip("attack", kFront, firing);
    std::vector<FramePlan> hit;
    for (int i = 0; i < 2; ++i) {
        FramePlan f;
        f.pose.gear = 1;
        f.finish.flash = i == 0 ? 0.75 : 0.3;
        f.over.push_back(renderBurst(9, 6, -20, 0.3 + 0.4 * i, 51 + i));
        hit.push_back(f);
    }
    w.addClip("hurt", kFront, hit);
    std::vector<FramePlan> destroyed;
    for (int i = 0; i < 5; ++i) {
        FramePlan f;
        f.pose.gear = 1 - 0.1 * i;
        // Gives 0, 0.5, 1, 1, 1, so the barrel hangs in the second frame and is missing from the
        // third on.
        f.pose.tip = std::min(1.0, i / 2.0);
        f.finish.flash = i == 0 ? 0.8 : 0;
        f.over.push_back(renderBurst(30, 0, -18, i / 4.5, 61 + i));
        destroyed.push_back(f);
    }
    w.addClip("die", kFront, destroyed);
    std::vector<FramePlan> gone;
    for (int i = 0; i < 3; ++i) {
        FramePlan f;
        // Gear 0.6 and tip 1 repeat the last frame of the destruction, so the wreck fades (0.9,
        // 0.65, 0.4) without a jump.
        f.pose.gear = 0.6;
        f.pose.tip = 1;
        f.finish.opacity = 0.9 - 0.25 * i;
        f.duration = 3;
        gone.push_back(f);
    }
    w.addClip("diappear", kFront, gone);
    return builder.write(resourcesDir, "lianye", false);
}


// Supply box: a wooden crate with iron bands and a yellow mark on its lid; pose.gear lifts
// the lid off as it bursts.
Figure buildCrate(const BodyPose& p)
{
    const artkit::Rgba wood = hex(0xa8743a), woodDark = hex(0x6e4620), iron = hex(0x4a5260), mark = hex(0xf2c01e);
    Figure f;
    f.parts.push_back(alignedPart(Solid::Box, {0, 0, 9.0}, 11.0, 13.0, 9.0, wood, 0.3));
    // The bands are 0.3 deeper and 0.2 taller than the crate in half size, so they show outside
    // its faces.
    for (double y : {-9.5, 9.5})
        f.parts.push_back(alignedPart(Solid::Box, {0, y, 9.0}, 11.3, 1.3, 9.2, iron, 0.6));
    f.parts.push_back(alignedPart(Solid::Box, {11.2, 0, 9.0}, 0.3, 8.0, 1.2, woodDark, 0.2));
    // Lid and yellow mark share this lift and the same backward shift, so the mark stays on the
    // lid. writeBox goes no further than gear 0.4: 4 up and 1.6 back.
    const double lift = p.gear * 10.0;
    Part lid = alignedPart(Solid::Box, {-p.gear * 4.0, 0, 19.0 + lift}, 11.6, 13.6, 1.6, woodDark, 0.4);
    f.parts.push_back(lid);
    f.parts.push_back(alignedPart(Solid::Box, {-p.gear * 4.0, 0, 20.8 + lift}, 4.0, 4.0, 0.3, mark, 0.8));
    return f;
}

// The planks of a burst crate flung outwards, `spread` 0..1.
Figure buildPlanks(double spread)
{
    const artkit::Rgba wood = hex(0xa8743a), woodDark = hex(0x6e4620), iron = hex(0x4a5260);
    Figure f;
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 + 0.3;
        const double r = 6.0 + spread * 20.0;
        // The planks sink from 12 to 2 with a hop on top that peaks halfway. At spread 0.5 odd
        // planks are at 2 + 5 + 8 = 15 and even ones at 11.8, so they do not fly as one ring.
        const double z = 2.0 + (1 - spread) * 10.0 + std::sin(spread * M_PI) * 8.0 * (i % 2 ? 1 : 0.6);
        Part plank = alignedPart(Solid::Box, {r * std::cos(a), r * std::sin(a), z}, 8.0, 1.8, 1.2,
                                 i % 3 == 0 ? iron : i % 2 ? wood : woodDark, 0.3);
        // Each plank first points straight outwards and has turned 1.2 radians by the end; 8.0 and
        // 1.8 repeat the half sizes given above.
        plank.axisX = {8.0 * std::cos(a + 1.2 * spread), 8.0 * std::sin(a + 1.2 * spread), 0};
        plank.axisY = {-1.8 * std::sin(a + 1.2 * spread), 1.8 * std::cos(a + 1.2 * spread), 0};
        f.parts.push_back(plank);
    }
    return f;
}

bool writeBox(const std::string& resourcesDir)
{
    EnemySpec spec;
    spec.base = "box";
    spec.body = buildCrate;
    spec.bodyBox = {-22, -36, 44, 36};
    spec.shadowRx = 20;
    spec.shadowRy = 6;
    AnimationBuilder builder("box");
    EnemyClipWriter w(spec, builder);
    // Shut for a moment, then the lid pops, the planks fly and the box is gone.
    std::vector<FramePlan> burst;
    // Frames 0 and 1 show the crate, 2 to 6 the planks with spread 0, 0.25, 0.5, 0.75 and 1. The
    // shadow goes at frame 4, and the last two frames fade to 0.6 and 0.2.
    for (int i = 0; i < 7; ++i) {
        FramePlan f;
        if (i < 2) {
            f.pose.gear = i * 0.4;
            f.finish.flash = i == 1 ? 0.6 : 0;
        } else {
            f.useFigure = true;
            f.figure = buildPlanks((i - 2) / 4.0);
            f.noShadow = i >= 4;
            f.finish.opacity = i >= 5 ? 1.0 - 0.4 * (i - 4) : 1.0;
        }
        if (i >= 1 && i <= 4) f.over.push_back(renderBurst(26, 0, -14, (i - 1) / 4.0, 71 + i));
        f.duration = i == 0 ? 3 : 1;
        burst.push_back(f);
    }
    w.addClip("posui", kFront, burst);
    return builder.write(resourcesDir, "box", false);
}

}  // namespace

// False means either an unknown base name or a failed write; the caller cannot tell which.
bool writeStructure(const std::string& base, const std::string& resourcesDir)
{
    if (base == "mondoor") return writeDoor(resourcesDir);
    if (base == "lianye") return writeTurret(resourcesDir);
    if (base == "box") return writeBox(resourcesDir);
    return false;
}

}  // namespace gen
