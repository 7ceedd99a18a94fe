// The three bosses: the armoured guard, the summoning teacher and the splitting mutant.
// Drawn like the people (the game scales them by half again) with the phase clips their
// behaviour plays: putting armour on and off, summoning from a glowing circle, curling into
// an egg and hatching as two.
#include <cmath>

#include "ActorArt.h"
#include "CreatureModels.h"
#include "EnemyActors.h"
#include "EnemyClips.h"

namespace gen {

namespace {

using artkit::hex;

// Handed on as nodeScale for all three bosses. Nothing here multiplies a picture or a box by it,
// so the sizes below are in unscaled drawing units.
constexpr double kBossScale = 1.5;

// Scale, bulk and hunch also place the armour in addArmour, and scale and bulk set the body box
// and shadow in writeBoss, so changing them here moves all of these together.
HumanoidLook guardLook()
{
    HumanoidLook l;
    l.scale = 1.24;
    l.bulk = 1.6;
    l.belly = 0.45;
    l.skin = hex(0xd8a27a);
    l.shirt = hex(0x3d4454);
    l.sleeve = hex(0x3d4454);
    l.pants = hex(0x242833);
    l.shoes = hex(0x1a1a1e);
    l.hair = hex(0x1a1410);
    l.trim = hex(0xe0b43a);
    l.hat = Hat::Cap;
    l.hatColor = hex(0x1c1f27);
    l.held = Held::Baton;
    l.eyes = hex(0x1f1712);
    l.hunch = 0.2;
    return l;
}

// The guard's armour: gold shoulder plates, a chest plate, a visored helmet and a shield,
// growing in as `gear` goes to 1.
void addArmour(Figure& f, const HumanoidLook& l, const BodyPose& p)
{
    // Gear scales the size of the pieces but not their positions, so each one grows in place. At 0
    // nothing is added, which keeps empty parts out of the unarmoured clips.
    double g = p.gear;
    if (g <= 0) return;
    const artkit::Rgba gold = hex(0xd9a72e), steel = hex(0x8f9db0);
    double s = l.scale, fwd = (p.lean * 6.0 + l.hunch * 3.0) * s, down = p.crouch * 7.0 * s;
    // One plate per shoulder. The sideways offset follows bulk as well as scale: 9.5 * 1.6 * 1.24
    // puts the guard's plates about 18.8 from the middle.
    for (int side = -1; side <= 1; side += 2) {
        V3 shoulder{0.2 * s + fwd, 9.5 * side * l.bulk * s, 36.5 * s - down};
        f.parts.push_back(spherePart(shoulder + V3{0, 0, 1.5 * s}, 5.2 * s * g, gold, 1.0));
    }
    // The share of the forward shift grows with height, 0.7 at the chest, 1 at the shoulders and
    // 1.6 at the helmet and visor, so the armour bends with a leaning trunk.
    f.parts.push_back(alignedPart(Solid::Box, {6.6 * s * l.bulk * 0.75 + fwd * 0.7, 0, 30.0 * s - down},
                                  1.4 * s * g, 7.5 * s * g, 7.5 * s * g, steel, 1.2));
    f.parts.push_back(alignedPart(Solid::Ellipsoid, {0.8 * s + fwd * 1.6, 0, 53.5 * s - down * 1.0}, 11.5 * s * g,
                                  11.5 * s * g, 8.0 * s * g, gold, 2.0));
    f.parts.push_back(alignedPart(Solid::Box, {10.5 * s + fwd * 1.6, 0, 50.0 * s - down}, 0.8 * s * g, 7.0 * s * g,
                                  1.6 * s * g, hex(0x66d8ff), 2.2));
    // Shield on the left arm, held out in front.
    V3 shield{13.0 * s + fwd + p.reach * 4.0 * s, 8.0 * s, 22.0 * s - down};
    // Reach carries the shield up to 4 * s further forward, and this is what makes bashFrames read
    // as a shield blow.
    f.parts.push_back(alignedPart(Solid::Box, shield, 1.2 * s * g, 7.0 * s * g, 10.0 * s * g, steel, 1.5));
    f.parts.push_back(alignedPart(Solid::Box, shield + V3{1.3 * s, 0, 0}, 0.4 * s * g, 2.2 * s * g, 6.0 * s * g, gold, 1.6));
}

// The slimmest of the three: with bulk 1.1 writeBoss derives a body box 25 wide, against 36 for
// the guard.
HumanoidLook teacherLook()
{
    HumanoidLook l;
    l.scale = 1.22;
    l.bulk = 1.1;
    l.legLength = 1.1;
    l.skin = hex(0xe6c4ac);
    l.shirt = hex(0x7a3fae);
    l.sleeve = hex(0x5c2d8a);
    l.pants = hex(0x2a1d3e);
    l.shoes = hex(0x1a1420);
    l.hair = hex(0x9a9aa6);
    l.hairStyle = HairStyle::Bun;
    l.trim = hex(0xf2c14a);
    l.skirt = true;
    l.skirtLength = 1.0;
    l.skirtColor = hex(0x4a2474);
    l.glasses = true;
    l.held = Held::Pointer;
    l.eyes = hex(0xd05aff);
    return l;
}

// Sleeves repeat the skin colour so the arms look bare. The short legs go with the lower body box
// that writeBoss gives boss03.
HumanoidLook splitterLook()
{
    HumanoidLook l;
    l.scale = 1.08;
    l.bulk = 1.85;
    l.belly = 1.0;
    l.legLength = 0.72;
    l.head = 0.85;
    l.skin = hex(0xb5c85a);
    l.shirt = hex(0x6d4a92);
    l.sleeve = hex(0xb5c85a);
    l.pants = hex(0x3a2a4a);
    l.shoes = hex(0x2a2030);
    l.hair = hex(0x000000);
    l.hairStyle = HairStyle::Bald;
    l.trim = hex(0x4a3066);
    l.held = Held::Claws;
    l.mutant = true;
    l.eyes = hex(0xff3a2a);
    l.hunch = 0.5;
    return l;
}

// Overwrites gear in each frame of its own copy, leaving the rest of the pose as it was, so any
// plain clip can be reused in armour.
std::vector<FramePlan> withGear(std::vector<FramePlan> frames, double gear)
{
    for (FramePlan& f : frames) f.pose.gear = gear;
    return frames;
}

std::vector<FramePlan> slamFrames()
{
    // Both fists up, then down on the ground (the key frame), then recover.
    const double raise[5] = {0.5, 1.0, 0.0, 0.0, 0.0};
    const double reach[5] = {0.0, 0.0, 1.0, 0.6, 0.2};
    const double crouch[5] = {0.0, 0.1, 0.7, 0.35, 0.1};
    std::vector<FramePlan> out;
    for (int i = 0; i < 5; ++i) {
        FramePlan f;
        f.pose.raise = raise[i];
        f.pose.reach = reach[i];
        f.pose.crouch = crouch[i];
        // Leans back at the top of the swing (frame 1) and forward on the blow (frame 2), the same
        // frame that is marked as the strike below.
        f.pose.lean = i == 2 ? 0.7 : (i == 1 ? -0.3 : 0.1);
        f.strike = i == 2;
        out.push_back(f);
    }
    return out;
}

// Turns the ordinary arm swing into a push with both arms. The wind-up has a negative strike and
// becomes reach 0, while a strike of 0.5 becomes reach 0.5. Only the pose changes, so the frame
// marked as the strike stays the same.
std::vector<FramePlan> bashFrames()
{
    std::vector<FramePlan> out = EnemyClipWriter::attackFrames();
    for (FramePlan& f : out) {
        f.pose.reach = std::max(0.0, f.pose.strike);
        f.pose.strike = 0;
    }
    return out;
}

std::vector<FramePlan> gearChange(bool on)
{
    std::vector<FramePlan> out;
    const int n = 6;
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 makes t hit both ends: 0, 0.2, 0.4, 0.6, 0.8, 1. The last frame of
        // putting on therefore has gear 1, like the armoured walk that withGear makes.
        double t = static_cast<double>(i) / (n - 1);
        FramePlan f;
        f.pose.gear = on ? t : 1 - t;
        f.pose.raise = std::sin(t * M_PI) * 0.6;
        // The flash falls on the frame with full armour in both directions: the last when it goes
        // on, the first when it comes off.
        f.finish.flash = (on ? (i == n - 1) : (i == 0)) ? 0.55 : 0;
        f.under.push_back(renderAura(34 + 10 * std::sin(t * M_PI), 0, -34, hex(0xffc83a), std::sin(t * M_PI) + 0.2));
        out.push_back(f);
    }
    return out;
}

// Both clips get the same frame list, so pictures already rendered into under or over look the
// same from either facing.
void addPair(EnemyClipWriter& w, const std::string& up, const std::string& down, const std::vector<FramePlan>& frames)
{
    w.addClip(up, kFacingUpLeft, frames);
    w.addClip(down, kFacingDownLeft, frames);
}

// The max clips from max_walk on are drawn with gear fixed at 1, while the two gearChange pairs
// bridge between the bare and armoured looks. The plain attack is written under two name pairs,
// with and without _01.
void writeGuardClips(EnemyClipWriter& w)
{
    addPair(w, "walk_up", "walk_down", EnemyClipWriter::walkFrames(0.8));
    addPair(w, "attack_up_01", "attack_down_01", EnemyClipWriter::attackFrames());
    addPair(w, "attack_up_02", "attack_down_02", slamFrames());
    addPair(w, "max_up", "max_down", gearChange(true));
    addPair(w, "max_walk_up", "max_walk_down", withGear(EnemyClipWriter::walkFrames(0.7), 1));
    addPair(w, "max_attack_up_01", "max_attack_down_01", withGear(bashFrames(), 1));
    addPair(w, "max_attack_up_02", "max_attack_down_02", withGear(EnemyClipWriter::attackFrames(), 1));
    addPair(w, "maxback_up", "maxback_down", gearChange(false));
    addPair(w, "die_up", "die_down", EnemyClipWriter::deathFrames());
    w.addClip("diappear", kFacingDownLeft, EnemyClipWriter::vanishFrames());
    addPair(w, "attack_up", "attack_down", EnemyClipWriter::attackFrames());
    addPair(w, "hurt_up", "hurt_down", EnemyClipWriter::hurtFrames());
}

// The summoning circle lies ahead of the teacher (down-left); spiders climb out of the
// attack box's lower-left corner, which sits on the circle's middle.
constexpr int kCircleX = -36, kCircleY = 14;

// One routine for both directions: power runs from 0 to 1 in six frames before the summoning, and
// from 1 to 0 in five after it. Arms, backward lean and aura all follow power, so the two clips
// meet summonFrames with the arms raised.
std::vector<FramePlan> changeFrames(bool toSummon)
{
    std::vector<FramePlan> out;
    const int n = toSummon ? 6 : 5;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / (n - 1);
        double power = toSummon ? t : 1 - t;
        FramePlan f;
        f.pose.raise = power;
        f.pose.lean = -0.2 * power;
        // Only the way in flashes, one frame before full power (i = 4, power 0.8).
        f.finish.flash = (toSummon && i == n - 2) ? 0.5 : 0;
        f.under.push_back(renderAura(26 + 22 * power, 0, -38, hex(0xb04aff), 0.3 + power));
        out.push_back(f);
    }
    return out;
}

std::vector<FramePlan> summonFrames()
{
    std::vector<FramePlan> out;
    for (int i = 0; i < 4; ++i) {
        FramePlan f;
        // Over the four frames the sine gives 0, 1, 0, -1, so the arms sway through 0.9, 1.0, 0.9,
        // 0.8 and a repeat joins without a jump.
        f.pose.raise = 0.9 + 0.1 * std::sin(i * M_PI / 2);
        f.pose.swell = std::sin(i * M_PI / 2);
        f.under.push_back(renderGlowRing(27, 12, kCircleX, kCircleY, i * M_PI / 8, hex(0xb04aff)));
        f.under.push_back(renderAura(30, 0, -40, hex(0xb04aff), 0.8));
        if (i > 0) {  // a spider climbs out of the circle
            BodyPose legs;
            legs.stride = 1;
            legs.phase = i / 4.0;
            // The spider grows from 0.42 to 0.54 to 0.66 of its size as it emerges. It is painted
            // about its own feet, so left and top are then shifted to bring those feet to the
            // circle.
            SpriteImage spider = renderFigure(scaledFigure(buildSpider(legs), 0.3 + 0.12 * i), M_PI * 1.25, 96, 0);
            spider.left += kCircleX;
            // Starts 4 pixels above the circle's middle and settles onto it: top shifts by 10, 12,
            // then 14.
            spider.top += kCircleY - 2 * (3 - i);
            f.under.push_back(spider);
        }
        f.hasRed = true;
        // The top is 14 - 26 = -12, so the lower edge comes back to kCircleY. Move the box and the
        // circle together, or the spiders will appear away from the drawn ring.
        f.red = {kCircleX, kCircleY - 26, 44, 26};
        f.duration = 2;
        out.push_back(f);
    }
    return out;
}

void writeTeacherClips(EnemyClipWriter& w)
{
    addPair(w, "walk_up", "walk_down", EnemyClipWriter::walkFrames(0.9));
    addPair(w, "attack_up", "attack_down", EnemyClipWriter::attackFrames());
    w.addClip("bianshen_1", kFacingDownLeft, changeFrames(true));
    w.addClip("men", kFacingDownLeft, summonFrames());
    w.addClip("bianshen_2", kFacingDownLeft, changeFrames(false));
    addPair(w, "die_up", "die_down", EnemyClipWriter::deathFrames());
    w.addClip("diappear", kFacingDownLeft, EnemyClipWriter::vanishFrames());
    addPair(w, "hurt_up", "hurt_down", EnemyClipWriter::hurtFrames());
}

constexpr double kEggSize = 15.0;

// Carries a finished figure instead of a pose, so pose settings on such a frame do not shape the
// egg.
FramePlan eggFrame(double crack, double pulse, double flash)
{
    FramePlan f;
    f.useFigure = true;
    f.figure = buildEgg(kEggSize, crack, pulse);
    f.finish.flash = flash;
    return f;
}

// Four frames curl the body up, then the egg takes its place. It arrives squeezed (pulse -1,
// radius 14.4) under a flash that covers the change of shape, then relaxes to 15, which is also
// the first frame of eggFrames.
std::vector<FramePlan> toEggFrames()
{
    std::vector<FramePlan> out;
    for (int i = 0; i < 4; ++i) {
        FramePlan f;
        f.pose.crouch = 0.3 * (i + 1);
        f.pose.lean = 0.3 * i;
        f.pose.reach = 0.3 * i;
        out.push_back(f);
    }
    out.push_back(eggFrame(0, -1, 0.6));
    out.push_back(eggFrame(0, 0, 0));
    return out;
}

// A slow pulse with radii 15, 15.6, 15 and 14.4, each held for a duration of 2.
std::vector<FramePlan> eggFrames()
{
    std::vector<FramePlan> out;
    for (int i = 0; i < 4; ++i) {
        FramePlan f = eggFrame(0, std::sin(i * M_PI / 2), 0);
        f.duration = 2;
        out.push_back(f);
    }
    return out;
}

// The shell opens in three steps while the flash builds to 0.5, then the body rises from a crouch
// of 0.9 through 0.6 to 0.3.
std::vector<FramePlan> hatchFrames()
{
    std::vector<FramePlan> out;
    out.push_back(eggFrame(0.3, 1, 0));
    out.push_back(eggFrame(0.7, 1, 0.2));
    out.push_back(eggFrame(1.0, 1, 0.5));
    for (int i = 0; i < 3; ++i) {
        FramePlan f;
        f.pose.crouch = 0.9 - 0.3 * i;
        f.pose.raise = i == 0 ? 0.8 : 0.3;
        f.pool = 10;  // the burst egg leaves goo behind
        out.push_back(f);
    }
    return out;
}

std::vector<FramePlan> splitFrames()
{
    std::vector<FramePlan> out;
    for (int i = 0; i < 6; ++i) {
        FramePlan f;
        // Without the clamp the last frame would reach -0.2 and stretch the knees past standing.
        f.pose.crouch = std::max(0.0, 0.8 - 0.2 * i);
        f.pose.raise = i < 3 ? 0.7 : 0.1;
        f.finish.flash = i == 0 ? 0.8 : (i == 1 ? 0.4 : 0);
        // Fades in as 0.45, 0.65, 0.85, then stays at 1, where the cap stops the sum from passing
        // full opacity.
        f.finish.opacity = std::min(1.0, 0.45 + 0.2 * i);
        f.pool = 8;
        if (i < 3) f.over.push_back(renderBurst(18, 0, -20, i / 3.0, 31 + i));
        out.push_back(f);
    }
    return out;
}

// The egg clips follow one another: curling up ends on the resting egg, the middle clip pulses it,
// and hatching opens it.
void writeSplitterClips(EnemyClipWriter& w)
{
    addPair(w, "walk_up", "walk_down", EnemyClipWriter::walkFrames(0.9));
    addPair(w, "attack_up", "attack_down", EnemyClipWriter::attackFrames());
    addPair(w, "paxia_up", "paxia_down", toEggFrames());
    addPair(w, "baochi_up", "baochi_down", eggFrames());
    addPair(w, "qilai_up", "qilai_down", hatchFrames());
    w.addClip("fenlie", kFacingDownLeft, splitFrames());
    addPair(w, "die_up", "die_down", EnemyClipWriter::deathFrames());
    w.addClip("diappear", kFacingDownLeft, EnemyClipWriter::vanishFrames());
    addPair(w, "hurt_up", "hurt_down", EnemyClipWriter::hurtFrames());
}

}  // namespace

// Builds the spec for one boss, lets the matching writer fill the builder with clips, then saves
// the lot without XML. The base must match exactly, and boss2 has no zero. Any other name gets the
// splitter's look and clips, but not the low box and green blood tied to boss03.
bool writeBoss(const std::string& base, const std::string& resourcesDir)
{
    EnemySpec spec;
    spec.base = base;
    spec.nodeScale = kBossScale;
    HumanoidLook look = base == "boss01" ? guardLook() : base == "boss2" ? teacherLook() : splitterLook();
    bool armour = base == "boss01";
    // Look and armour are captured by value, so the function does not depend on these locals.
    // Armour is added before fallingBody, so it tips over with the guard.
    spec.body = [look, armour](const BodyPose& p) {
        Figure f = buildHumanoid(look, p);
        if (armour) addArmour(f, look, p);
        return fallingBody(f, p.tip, 4.5 * look.scale * look.bulk);
    };
    double k = look.scale / 1.2;
    double tall = base == "boss03" ? 0.78 : 1.0;
    // Left, top, width and height relative to the feet. For the guard k is 1.24 / 1.2 = 1.033,
    // which gives -18, -54, 36 and 49.
    spec.bodyBox = {static_cast<int>(std::lround(-11 * k * look.bulk)), static_cast<int>(std::lround(-52 * k * tall)),
                    static_cast<int>(std::lround(22 * k * look.bulk)), static_cast<int>(std::lround(47 * k * tall))};
    spec.shadowRx = 14.5 * k * look.bulk + 2;
    spec.shadowRy = 6.5 * k * (1 + 0.2 * look.bulk);
    spec.attackRange = base == "boss2" ? 85 : 81;
    spec.greenBlood = base == "boss03";
    // Fixed seeds keep the output repeatable, and a different one per boss varies the blood.
    spec.seed = base == "boss01" ? 21 : base == "boss2" ? 22 : 23;
    AnimationBuilder builder(base);
    EnemyClipWriter writer(spec, builder);
    if (base == "boss01") writeGuardClips(writer);
    else if (base == "boss2") writeTeacherClips(writer);
    else writeSplitterClips(writer);
    return builder.write(resourcesDir, base, false);
}

}  // namespace gen
