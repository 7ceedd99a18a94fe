#include "HeroModel.h"

#include <cmath>

namespace gen {

namespace {

using artkit::hex;

const artkit::Rgba kJacket = hex(0x3577c4);
const artkit::Rgba kJacketDark = hex(0x2a5d9c);
const artkit::Rgba kPants = hex(0x39404f);
const artkit::Rgba kBoots = hex(0x5d3b22);
const artkit::Rgba kSkin = hex(0xf0c29a);
const artkit::Rgba kHair = hex(0x4b2d1a);
const artkit::Rgba kBand = hex(0xe0392e);
const artkit::Rgba kBelt = hex(0x6a4424);
const artkit::Rgba kPack = hex(0x6f7b3b);
const artkit::Rgba kGlove = hex(0x9a6a3e);
const artkit::Rgba kEye = hex(0x1f1712);

V3 S(double x, double y, double z) { return {x * kHeroScale, y * kHeroScale, z * kHeroScale}; }
double S(double v) { return v * kHeroScale; }

Part ring(V3 c, double fx, double sy, double width, const artkit::Rgba& color)
{
    Part p;
    p.solid = Solid::Ring;
    p.a = c;
    p.axisX = {fx, 0, 0};
    p.axisY = {0, sy, 0};
    p.ringWidth = width;
    p.color = color;
    return p;
}

// Upper-body motion of a pose: the trunk, arms, head and hands move as one piece, so the
// gun (placed at the hand by the game) never drifts against the body that holds it.
struct Sway {
    double forward = 0, up = 0;
};

Sway swayOf(const HeroPose& pose)
{
    double t = 2 * M_PI * pose.phase;
    if (pose.walking) return {0.9 + 0.6 * std::sin(t), 1.1 * std::fabs(std::cos(t)) - 0.3};
    return {0, 0.45 * (1 - std::cos(t))};  // breathing
}

}  // namespace

V3 foreGripOffset() { return S(6.5, 1.0, 0.8); }

HeroHands heroHands(const HeroPose& pose)
{
    Sway w = swayOf(pose);
    HeroHands h;
    h.grip = S(11 + w.forward, -3.6, 28.5 + w.up);
    h.foreGrip = h.grip + foreGripOffset();
    return h;
}

Figure buildHero(const HeroPose& pose)
{
    Figure f;
    Sway w = swayOf(pose);
    double t = 2 * M_PI * pose.phase;
    auto up = [&](double x, double y, double z) { return S(x + w.forward, y, z + w.up); };

    // Legs: thigh and shin per side, swinging along the facing; the leg coming forward lifts.
    for (int side = -1; side <= 1; side += 2) {
        double swing = pose.walking ? std::sin(t) * (side < 0 ? 1 : -1) : 0;
        double lift = pose.walking ? std::max(0.0, std::cos(t) * (side < 0 ? 1 : -1)) : 0;
        double y = 4.3 * side;
        V3 hip = S(0.3 + w.forward * 0.5, y, 19.5 + w.up * 0.6);
        V3 foot = S(7.5 * swing, y * 1.05, 3.0 + 3.0 * lift);
        V3 knee = (hip + foot) * 0.5 + S(1.5 + 3.0 * lift, 0, 0.5);
        f.parts.push_back(capsulePart(hip, knee, S(3.7), kPants));
        f.parts.push_back(capsulePart(knee, foot, S(3.3), kPants));
        Part boot = capsulePart(foot + S(-0.5, 0, -0.4), foot + S(3.2, 0, -0.6), S(2.9), kBoots);
        boot.depthBias = -0.2;
        f.parts.push_back(boot);
    }

    // Trunk, belt and backpack.
    f.parts.push_back(alignedPart(Solid::Ellipsoid, up(0, 0, 29.5), S(6.2), S(9.4), S(10.8), kJacket));
    Part belt = ring(up(0, 0, 21.8), S(5.0), S(7.6), S(2.2), kBelt);
    belt.depthBias = 0.5;
    f.parts.push_back(belt);
    Part pack = alignedPart(Solid::Box, up(-6.8, 0, 30.5), S(2.4), S(5.6), S(6.4), kPack);
    f.parts.push_back(pack);
    Part packRoll = capsulePart(up(-7.4, -5.2, 34.5), up(-7.4, 5.2, 34.5), S(2.0), hex(0x8a5a2b));
    f.parts.push_back(packRoll);

    // Arms reach to the two hands on the gun.
    HeroHands hands = heroHands(pose);
    struct Arm {
        V3 shoulder, elbow, hand;
    };
    // Walking, the shoulders turn against the stride and the elbows pump along the facing,
    // while the hands stay on the gun.
    double twist = pose.walking ? 1.2 * std::sin(t) : 0;
    double pump = pose.walking ? 1.8 * std::sin(t) : 0;
    const Arm arms[2] = {
        {up(0.2 - twist, -9.2, 36.0), up(4.5 - pump, -11.2, 28.0 + 0.4 * pump), hands.grip},
        {up(0.2 + twist, 9.2, 36.0), up(8.5 + pump, 6.5, 29.5 - 0.4 * pump), hands.foreGrip},
    };
    for (const Arm& a : arms) {
        f.parts.push_back(spherePart(a.shoulder, S(3.5), kJacketDark));
        f.parts.push_back(capsulePart(a.shoulder, a.elbow, S(3.1), kJacket));
        f.parts.push_back(capsulePart(a.elbow, a.hand, S(2.6), kSkin));
        f.parts.push_back(spherePart(a.hand, S(2.4), kGlove));
    }

    // Head: skin with hair over the top and back, a red headband with trailing knot.
    V3 head = up(0.8, 0, 47.5);
    double r = S(10.2);
    Part skull = spherePart(head, r, kSkin);
    skull.hasCap = true;
    skull.capDirection = {-0.75, 0, 1.0};
    skull.capAmount = 0.62;
    skull.capColor = kHair;
    f.parts.push_back(skull);
    for (int side = -1; side <= 1; side += 2) {  // ears: they tell the head's turn in profile
        Part ear = spherePart(head + V3{-0.05 * r, 0.93 * side * r, -0.08 * r}, S(2.3), artkit::darken(kSkin, 0.06));
        f.parts.push_back(ear);
    }
    Part band = ring(head + V3{-0.12 * r, 0, 0.40 * r}, 0.92 * r, 0.92 * r, S(2.1), kBand);
    band.depthBias = 0.8;
    band.outlined = false;
    f.parts.push_back(band);
    for (int side = -1; side <= 1; side += 2) {
        Part tail = capsulePart(head + V3{-0.92 * r, 0.12 * side * r, 0.35 * r},
                            head + V3{-1.25 * r, 0.3 * side * r, 0.0}, S(1.1), kBand);
        tail.depthBias = -0.5;
        f.parts.push_back(tail);
    }
    // Eyes on the face, looking along the facing.
    for (int side = -1; side <= 1; side += 2) {
        V3 n{0.9, 0.34 * side, -0.05};
        double l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        n = n * (1.0 / l);
        Dot eye;
        eye.normal = n;
        eye.position = head + n * r;
        eye.radius = S(1.25);
        eye.color = kEye;
        f.dots.push_back(eye);
    }
    Dot mouth;
    mouth.normal = V3{0.93, 0, -0.37} * (1.0 / std::sqrt(0.93 * 0.93 + 0.37 * 0.37));
    mouth.position = head + mouth.normal * r;
    mouth.radius = S(0.8);
    mouth.color = hex(0x9a3a2e);
    f.dots.push_back(mouth);
    return f;
}

}  // namespace gen
