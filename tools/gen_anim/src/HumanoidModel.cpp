/*
 * Builds a standing figure out of solids and surface dots from a look and a pose. One Builder
 * passes through legs, trunk, arms and head in turn; the steps work in unscaled units with x
 * forward, y left and z up, and the look's scale is applied as parts go in. Shoulder and hand
 * positions are computed from look and pose alone, so trunk, arms and head lean and bob together
 * without handing results to each other. The strike-hand query uses the same hand calculation, so
 * its point matches the drawn hand.
 */
#include "HumanoidModel.h"

#include <algorithm>
#include <cmath>

namespace gen {

namespace {

using artkit::Rgba;
using artkit::darken;
using artkit::lighten;

V3 unit(V3 v)
{
    double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l > 0 ? v * (1.0 / l) : v;
}
V3 lerp(V3 a, V3 b, double t) { return a + (b - a) * t; }

// Builds in unit space and scales every part on the way in.
struct Builder {
    const HumanoidLook& look;
    Figure f;
    V3 s(V3 v) const { return v * look.scale; }
    double s(double v) const { return v * look.scale; }
    // Takes a part that is already scaled. Set up the returned reference before adding the next
    // part, since growing the list may move its elements.
    Part& add(Part p)
    {
        f.parts.push_back(p);
        return f.parts.back();
    }
    Part& sphere(V3 c, double r, const Rgba& col, double bias = 0) { return add(spherePart(s(c), s(r), col, bias)); }
    Part& capsule(V3 a, V3 b, double r, const Rgba& col, double bias = 0)
    {
        return add(capsulePart(s(a), s(b), s(r), col, bias));
    }
    Part& aligned(Solid solid, V3 c, double hx, double hy, double hz, const Rgba& col, double bias = 0)
    {
        return add(alignedPart(solid, s(c), s(hx), s(hy), s(hz), col, bias));
    }
    void eye(V3 head, double r, V3 n, double size, const Rgba& col)
    {
        Dot d;
        d.normal = unit(n);
        d.position = s(head) + d.normal * s(r);
        d.radius = s(size);
        d.color = col;
        f.dots.push_back(d);
    }
};

// Upper-body offset for a pose: leaning moves the shoulders forward and down.
struct Upper {
    double forward, down;
};
// The body is highest as the legs pass each other (phase 0 and 0.5, where the cosine is 1 or -1)
// and gets no bob when the feet are furthest apart (0.25 and 0.75). The lean's absolute value
// makes leaning back lower the shoulders too.
Upper upperOf(const HumanoidLook& look, const BodyPose& p)
{
    double walkBob = p.stride * 0.8 * std::fabs(std::cos(2 * M_PI * p.phase));
    return {p.lean * 6.0 + look.hunch * 3.0, p.crouch * 7.0 + std::fabs(p.lean) * 1.5 - walkBob + p.swell * 0.5};
}

V3 shoulderOf(const HumanoidLook& look, const BodyPose& p, int side)
{
    Upper u = upperOf(look, p);
    return {0.2 + u.forward, 9.0 * side * look.bulk, 36.0 + 5.4 * (look.legLength - 1.0) - u.down};
}

// The hand of one arm: at rest it swings with the stride; the right arm (side -1) strikes.
V3 handOf(const HumanoidLook& look, const BodyPose& p, int side)
{
    // Each blend starts from the previous result, so a later one wins: raise 1 puts the hand at
    // the raised point whatever reach says, and on the right arm strike 1 or -1 overrides both.
    V3 sh = shoulderOf(look, p, side);
    double t = 2 * M_PI * p.phase;
    // Arm and leg of one side swing oppositely: at phase 0.25 with stride 1 the right foot is 7
    // ahead and the right hand 4.5 behind its shoulder.
    V3 rest = sh + V3{4.5 * p.stride * std::sin(t) * side, 2.2 * side * look.bulk, -14.5};
    V3 reach = sh + V3{15.0, -3.0 * side, -3.0};
    V3 raised = sh + V3{1.0, 3.5 * side, 15.0};
    V3 hand = lerp(rest, reach, p.reach);
    hand = lerp(hand, raised, p.raise);
    if (side < 0 && p.strike != 0) {
        V3 windUp = sh + V3{-5.0, -3.0, 13.0};
        V3 thrust = sh + V3{16.0, 4.0, -4.0};
        hand = p.strike < 0 ? lerp(hand, windUp, -p.strike) : lerp(hand, thrust, p.strike);
    }
    return hand;
}

void addLegs(Builder& b, const BodyPose& p)
{
    const HumanoidLook& L = b.look;
    double t = 2 * M_PI * p.phase;
    // Crouching lowers the hips but not the feet; the knees take it up by moving forward.
    double hipZ = 19.5 * L.legLength - p.crouch * 6.0;
    for (int side = -1; side <= 1; side += 2) {
        double swing = p.stride * std::sin(t) * (side < 0 ? 1 : -1);
        double lift = p.stride * std::max(0.0, std::cos(t) * (side < 0 ? 1 : -1));
        double y = 4.2 * side * L.bulk;
        V3 hip{0.3, y, hipZ};
        V3 foot{7.0 * swing, y * 1.08, 3.0 + 3.0 * lift};
        V3 knee = (hip + foot) * 0.5 + V3{1.5 + 3.0 * lift + p.crouch * 4.0, 0, 0.5};
        b.capsule(hip, knee, 3.7 * L.bulk, L.pants);
        b.capsule(knee, foot, 3.3 * L.bulk, L.pants);
        b.capsule(foot + V3{-0.5, 0, -0.4}, foot + V3{3.2, 0, -0.6}, 2.9, L.shoes, -0.2);
    }
}

void addHeld(Builder& b, V3 hand, V3 along)
{
    const HumanoidLook& L = b.look;
    // The direction passed in is the forearm from elbow to hand, so a tool continues the line of
    // the arm; the handbag ignores it and hangs straight below.
    V3 d = unit(along);
    switch (L.held) {
    case Held::Cleaver: {
        b.capsule(hand, hand + d * 3.5, 1.2, artkit::hex(0x5a3a22));
        Part& blade = b.aligned(Solid::Box, hand + d * 9.0, 5.5, 0.6, 3.4, artkit::hex(0xe4e8ee), 0.5);
        // Turns the blade along the tool's direction. These axes bypass the shape helpers, so they
        // are scaled here.
        blade.axisX = b.s(d * 5.5);
        blade.axisZ = b.s(V3{0, 0, 3.4});
        break;
    }
    case Held::Baton: b.capsule(hand - d * 1.0, hand + d * 13.0, 1.6, artkit::hex(0x20232a), 0.5); break;
    case Held::Wrench:
        b.capsule(hand - d * 1.0, hand + d * 11.0, 1.6, artkit::hex(0x9aa3ad), 0.5);
        b.sphere(hand + d * 12.0, 3.0, artkit::hex(0xc8d0d8), 0.6);
        break;
    case Held::Pointer: b.capsule(hand, hand + d * 15.0, 0.7, artkit::hex(0x8b5a2b), 0.5); break;
    case Held::Handbag: b.aligned(Solid::Box, hand + V3{0, 0, -4.0}, 3.2, 1.6, 2.6, artkit::hex(0xc2305a), 0.4); break;
    case Held::Claws:
        for (int k = -1; k <= 1; ++k)
            b.capsule(hand, hand + d * 4.5 + V3{0, 1.4 * k, -0.5}, 0.7, artkit::hex(0xe8e2c8), 0.5);
        break;
    case Held::Nothing: break;
    }
}

void addArms(Builder& b, const BodyPose& p)
{
    const HumanoidLook& L = b.look;
    for (int side = -1; side <= 1; side += 2) {
        V3 sh = shoulderOf(L, p, side);
        V3 hand = handOf(L, p, side);
        // The midpoint is pushed back, outward and down, so the arm keeps a bend at the elbow.
        V3 elbow = (sh + hand) * 0.5 + V3{-1.5, 1.8 * side, -1.0};
        b.sphere(sh, 3.5 * L.bulk, darken(L.sleeve, 0.12));
        b.capsule(sh, elbow, 3.0 * L.bulk, L.sleeve);
        b.capsule(elbow, hand, 2.6 * L.bulk, L.skin);
        b.sphere(hand, 2.5 * L.bulk, L.skin);
        // A tool goes in the right hand alone; claws grow on both.
        if (side < 0 || L.held == Held::Claws) addHeld(b, hand, hand - elbow);
    }
}

void addTrunk(Builder& b, const BodyPose& p)
{
    const HumanoidLook& L = b.look;
    Upper u = upperOf(L, p);
    // The chest takes 0.7 of the forward shift and 0.8 of the drop, so a lean bends the body
    // between hips that stay put and shoulders that move.
    V3 chest{u.forward * 0.7, 0, 29.5 * (0.15 * L.legLength + 0.85) - u.down * 0.8};
    b.aligned(Solid::Ellipsoid, chest, 6.2 * L.bulk, 9.4 * L.bulk, 10.8, L.shirt);
    if (L.belly > 0)
        b.aligned(Solid::Ellipsoid, chest + V3{3.0 * L.belly, 0, -4.0}, 5.5 * L.belly * L.bulk, 8.0 * L.bulk,
                  7.0, lighten(L.shirt, 0.06), 0.3);
    b.aligned(Solid::Ellipsoid, chest + V3{0, 0, -8.0}, 5.6 * L.bulk, 8.2 * L.bulk, 2.0, L.trim, 0.4);  // belt
    // Moves out with bulk and belly to stay in front: for bulk 1.1 and belly 0.6 it sits 5.94 +
    // 0.9 = 6.84 ahead of the chest centre.
    if (L.apron)
        b.aligned(Solid::Box, chest + V3{5.4 * L.bulk + 1.5 * L.belly, 0, -5.0}, 0.6, 6.0 * L.bulk, 9.0,
                  L.apronColor, 0.8);
    if (L.skirt) {
        // Length 0.5 gives a 10-unit drop from the belt, 0.8 gives 16; the extra 1.0 of
        // half-height tucks the top into the trunk.
        double top = chest.z - 8.0, bottom = top - 10.0 * L.skirtLength * 2.0;
        b.aligned(Solid::Ellipsoid, V3{chest.x * 0.5, 0, (top + bottom) / 2}, 7.8 * L.bulk, 10.0 * L.bulk,
                  (top - bottom) / 2 + 1.0, L.skirtColor, 0.2);
    }
    if (L.backpack) {
        b.aligned(Solid::Box, chest + V3{-7.0 * L.bulk, 0, 1.5}, 2.6, 6.0 * L.bulk, 6.8, L.packColor);
    }
    if (L.mutant)  // torn patches show the skin underneath
        b.aligned(Solid::Ellipsoid, chest + V3{5.4 * L.bulk, -3.5 * L.bulk, 2.0}, 1.2, 2.6, 3.2, L.skin, 0.6);
}

void addHead(Builder& b, const BodyPose& p)
{
    const HumanoidLook& L = b.look;
    Upper u = upperOf(L, p);
    double r = 10.2 * L.head;
    // Hunch counts twice, here and in the shoulder offset: 0.5 moves the head 3 forward in total.
    // A larger head is raised a little so it does not sink into the neck.
    V3 head{0.8 + u.forward + L.hunch * 3.0, 0, 47.5 - (1 - L.head) * 8.0 - u.down - L.hunch * 3.0};
    head.z += (L.legLength - 1.0) * 19.5;
    Part& skull = b.sphere(head, r, L.skin);
    if (L.hairStyle != HairStyle::Bald) {
        skull.hasCap = true;
        skull.capDirection = {-0.75, 0, 1.0};
        skull.capAmount = L.hairStyle == HairStyle::Long || L.hairStyle == HairStyle::Curly ? 0.7 : 0.6;
        skull.capColor = L.hair;
    }
    switch (L.hairStyle) {
    case HairStyle::Long: b.aligned(Solid::Ellipsoid, head + V3{-4.5, 0, -5.0}, 4.5, 8.5, 8.0, L.hair, -0.5); break;
    case HairStyle::Pigtails:
        for (int side = -1; side <= 1; side += 2)
            b.capsule(head + V3{-3.0, 8.5 * side, 1.0}, head + V3{-5.0, 12.0 * side, -6.0}, 2.6, L.hair, -0.4);
        break;
    case HairStyle::Curly:
        for (int i = 0; i < 5; ++i) {
            // Angles from -1.2 to 1.2 radians lay five curls in an arc round the back of the head,
            // the middle one highest.
            double a = -1.2 + i * 0.6;
            b.sphere(head + V3{-3.0 - 2.0 * std::cos(a), 9.0 * std::sin(a), 4.5 + 2.5 * std::cos(a)}, 3.6, L.hair, -0.2);
        }
        break;
    case HairStyle::Bun: b.sphere(head + V3{-6.0, 0, 8.5}, 4.2, L.hair, -0.3); break;
    default: break;
    }
    for (int side = -1; side <= 1; side += 2)
        b.sphere(head + V3{-0.05 * r, 0.93 * side * r, -0.08 * r}, 2.3, darken(L.skin, 0.06));
    switch (L.hat) {
    case Hat::ChefHat: {
        b.aligned(Solid::Ellipsoid, head + V3{-0.5, 0, 0.72 * r}, 0.85 * r, 0.85 * r, 0.3 * r, L.hatColor, 0.6);
        // Built outside the shape helpers, so each size is scaled by hand; the sphere then becomes
        // a flattened ellipsoid.
        Part puff = spherePart(b.s(head + V3{-1.0, 0, 1.35 * r}), b.s(0.78 * r), L.hatColor, 0.7);
        puff.solid = Solid::Ellipsoid;
        puff.axisX = b.s(V3{0.85 * r, 0, 0});
        puff.axisY = b.s(V3{0, 0.85 * r, 0});
        puff.axisZ = b.s(V3{0, 0, 0.62 * r});
        b.add(puff);
        break;
    }
    case Hat::Cap:
        b.aligned(Solid::Ellipsoid, head + V3{-0.5, 0, 0.55 * r}, 0.98 * r, 0.98 * r, 0.52 * r, L.hatColor, 0.6);
        b.aligned(Solid::Box, head + V3{0.85 * r, 0, 0.38 * r}, 0.38 * r, 0.6 * r, 0.06 * r, darken(L.hatColor, 0.25), 0.7);
        break;
    case Hat::HardHat:
        b.aligned(Solid::Ellipsoid, head + V3{0, 0, 0.55 * r}, 1.03 * r, 1.03 * r, 0.62 * r, L.hatColor, 0.6);
        b.aligned(Solid::Ellipsoid, head + V3{0.2 * r, 0, 0.3 * r}, 1.25 * r, 1.15 * r, 0.12 * r, L.hatColor, 0.5);
        break;
    case Hat::Helmet:
        b.aligned(Solid::Ellipsoid, head + V3{-0.3, 0, 0.35 * r}, 1.08 * r, 1.08 * r, 0.85 * r, L.hatColor, 0.6);
        b.aligned(Solid::Box, head + V3{0.9 * r, 0, 0.1 * r}, 0.12 * r, 0.7 * r, 0.28 * r, artkit::hex(0x9fd8ff, 1.0), 0.8);
        break;
    case Hat::None: break;
    }
    double eyeSize = L.mutant ? 1.6 : 1.25;
    for (int side = -1; side <= 1; side += 2) b.eye(head, r, V3{0.9, 0.34 * side, L.mutant ? -0.15 : -0.05}, eyeSize, L.eyes);
    if (L.glasses)
        for (int side = -1; side <= 1; side += 2) b.eye(head, r * 1.02, V3{0.9, 0.34 * side, -0.02}, 2.3, artkit::hex(0x2a2a38));
    b.eye(head, r, V3{0.93, 0, -0.37}, L.mutant ? 1.6 : 0.8, L.mutant ? artkit::hex(0x5a0a0a) : artkit::hex(0x9a3a2e));
}

}  // namespace

Figure buildHumanoid(const HumanoidLook& look, const BodyPose& pose)
{
    Builder b{look, Figure()};
    addLegs(b, pose);
    addTrunk(b, pose);
    addArms(b, pose);
    addHead(b, pose);
    return b.f;
}

// The right hand in scaled body units, before any fall is applied to the figure.
V3 humanoidStrikeHand(const HumanoidLook& look, const BodyPose& pose) { return handOf(look, pose, -1) * look.scale; }

}  // namespace gen
