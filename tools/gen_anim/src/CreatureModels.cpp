/*
 * Builds the dog, the spider and the egg as lists of simple solids and surface dots, with the feet
 * at the origin, x forward, y sideways and z up. The dog and spider derive a body position from
 * the pose first and hang the other parts on it, while foot heights are set from the ground. They
 * do not read lean, reach, raise, tip or gear, so a fall has to be applied to the finished figure.
 */
#include "CreatureModels.h"

#include <cmath>

namespace gen {

namespace {

using artkit::hex;

// Puts a dot on a sphere of radius r in direction n. The direction need not have unit length but
// must not be zero, since it is divided by its length. With r = 0 the dot sits at the centre
// itself, as the dog's nose does.
Dot eyeDot(V3 centre, double r, V3 n, double size, const artkit::Rgba& col)
{
    double l = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    n = n * (1.0 / l);
    Dot d;
    d.normal = n;
    d.position = centre + n * r;
    d.radius = size;
    d.color = col;
    return d;
}

}  // namespace

Figure buildDog(const BodyPose& p)
{
    const artkit::Rgba fur = hex(0xa0622d), furDark = hex(0x6e3f1c), belly = hex(0xe0b07a);
    Figure f;
    double t = 2 * M_PI * p.phase;
    // A strike of 1 throws the body 7 forward, while a wind-up of -1 draws it back only 3.
    double lunge = p.strike > 0 ? p.strike * 7.0 : p.strike * 3.0;
    double drop = p.crouch * 4.0 - p.stride * 0.8 * std::fabs(std::sin(t));
    V3 body{lunge, 0, 15.0 - drop};
    // Four legs, diagonal pairs swinging together.
    for (int front = 0; front <= 1; ++front) {
        for (int side = -1; side <= 1; side += 2) {
            // The front leg on one side shares its sign with the hind leg on the other, which
            // gives a trot.
            double sign = ((front == 1) == (side < 0)) ? 1 : -1;
            double swing = p.stride * std::sin(t) * sign * 5.5;
            // Cosine is the rate of change of the sine swing, so a paw is off the ground only
            // while it moves forward.
            double lift = p.stride * std::max(0.0, std::cos(t) * sign) * 3.0;
            V3 hip = body + V3{front ? 8.5 : -8.0, 4.2 * side, -2.0};
            V3 paw{hip.x + swing + (front ? 1.0 : -1.0) * p.crouch * 3.0, 4.6 * side, 2.0 + lift};
            // The knee is halfway between hip and paw, pushed back on the front legs and forward
            // on the hind ones so that they bend in opposite ways.
            V3 knee = (hip + paw) * 0.5 + V3{front ? -1.5 : 1.5, 0, 0};
            f.parts.push_back(capsulePart(hip, knee, 2.8, front ? fur : furDark));
            f.parts.push_back(capsulePart(knee, paw, 2.2, fur));
            f.parts.push_back(spherePart(paw + V3{0.8, 0, -0.4}, 2.3, belly, -0.2));
        }
    }
    f.parts.push_back(alignedPart(Solid::Ellipsoid, body, 13.0, 7.0, 7.2, fur));
    f.parts.push_back(alignedPart(Solid::Ellipsoid, body + V3{1.0, 0, -3.5}, 10.0, 5.0, 3.6, belly, 0.3));
    f.parts.push_back(alignedPart(Solid::Ellipsoid, body + V3{-1.0, 0, 3.6}, 9.0, 5.0, 3.0, furDark, 0.2));  // saddle
    // Two wags per walk cycle, whatever the stride.
    double wag = std::sin(t * 2) * 3.0;
    f.parts.push_back(capsulePart(body + V3{-12.0, 0, 2.0}, body + V3{-17.0, wag, 8.0}, 1.8, furDark));
    // Head low and forward when it bites.
    V3 neck = body + V3{11.0, 0, 3.0};
    V3 head = neck + V3{4.0 + (p.strike > 0 ? 3.0 * p.strike : 0), 0, 5.0 - (p.strike > 0 ? 4.0 * p.strike : 0)};
    f.parts.push_back(capsulePart(neck, head, 4.2, fur));
    f.parts.push_back(capsulePart(neck + V3{0, 0, -1.0}, neck + V3{1.5, 0, -1.0}, 4.6, hex(0xc8242c), 0.4));  // collar
    f.parts.push_back(spherePart(head, 6.0, fur));
    double jaw = p.strike > 0 ? p.strike : 0;
    f.parts.push_back(alignedPart(Solid::Ellipsoid, head + V3{6.0, 0, -1.2}, 4.6, 3.2, 2.6, belly, 0.3));
    // For a barely open mouth the lower jaw would be hidden inside the muzzle, so it is left out.
    // At full strike it hangs 4 below the head's centre.
    if (jaw > 0.2)
        f.parts.push_back(alignedPart(Solid::Ellipsoid, head + V3{6.0, 0, -4.0 * jaw}, 4.0, 2.6, 1.2, hex(0xb02030), 0.2));
    f.dots.push_back(eyeDot(head + V3{10.5, 0, -0.6}, 0.0, V3{1, 0, 0.3}, 1.6, hex(0x1a1010)));  // nose
    for (int side = -1; side <= 1; side += 2) {
        f.parts.push_back(capsulePart(head + V3{-1.5, 3.6 * side, 3.5}, head + V3{-4.5, 5.5 * side, 7.5}, 1.9, furDark, 0.4));
        f.dots.push_back(eyeDot(head, 6.0, V3{0.8, 0.42 * side, 0.25}, 1.3, hex(0x1a1010)));
    }
    return f;
}

Figure buildSpider(const BodyPose& p)
{
    const artkit::Rgba shell = hex(0x503a74), shellDark = hex(0x2e2048), leg = hex(0x3e2c58), mark = hex(0xf0302e);
    Figure f;
    double t = 2 * M_PI * p.phase;
    double lunge = p.strike > 0 ? p.strike * 6.0 : p.strike * 2.0;
    // Swell lifts the head and abdomen by up to 1 instead of enlarging them, and the feet stay
    // down.
    V3 head{6.0 + lunge, 0, 9.0 - p.crouch * 3.0 + p.swell};
    // Takes half the lunge, so the body stretches in a strike: the head goes from 6 to 12, the
    // abdomen from -7 to -4.
    V3 abdomen{-7.0 + lunge * 0.5, 0, 11.0 - p.crouch * 3.0 + p.swell};
    for (int i = 0; i < 4; ++i) {
        for (int side = -1; side <= 1; side += 2) {
            // Neighbouring and opposite legs get opposite signs, so four legs step while the other
            // four stand.
            double sign = ((i % 2 == 0) == (side < 0)) ? 1 : -1;
            double swing = p.stride * std::sin(t) * sign * 3.5;
            double lift = p.stride * std::max(0.0, std::cos(t) * sign) * 3.0;
            double spread = -0.9 + i * 0.6;  // legs fan from forward to back
            V3 root = head + V3{-2.0 - i * 1.5, 3.0 * side, 0};
            // Only the foremost pair rears up in a strike, by as much as 8.
            double raiseFront = (i == 0 && p.strike > 0) ? p.strike * 8.0 : 0;
            V3 foot{root.x - 12.0 * std::sin(spread) + swing,
                    side * (14.0 + 2.0 * std::cos(spread)), 0.8 + lift + raiseFront};
            // Lifting the midpoint by 9 gives the high arched knees.
            V3 knee = (root + foot) * 0.5 + V3{0, side * 2.0, 9.0};
            f.parts.push_back(capsulePart(root, knee, 1.8, leg));
            f.parts.push_back(capsulePart(knee, foot, 1.3, leg));
        }
    }
    f.parts.push_back(alignedPart(Solid::Ellipsoid, abdomen, 9.5, 8.0, 7.5, shell));
    f.parts.push_back(alignedPart(Solid::Ellipsoid, abdomen + V3{-1.0, 0, 6.2}, 4.0, 2.2, 1.4, mark, 0.6));
    f.parts.push_back(alignedPart(Solid::Ellipsoid, abdomen + V3{-1.0, 0, 6.4}, 1.6, 3.6, 1.2, mark, 0.7));
    f.parts.push_back(spherePart(head, 5.5, shellDark, 0.2));
    for (int side = -1; side <= 1; side += 2) {
        double bite = p.strike > 0 ? p.strike * 1.5 : 0;
        f.parts.push_back(capsulePart(head + V3{4.0, 1.6 * side, -1.5}, head + V3{7.5, (1.0 + bite) * side, -4.0}, 1.0, hex(0xe8dcc0), 0.5));
    }
    for (int side = -1; side <= 1; side += 2) {
        f.dots.push_back(eyeDot(head, 5.5, V3{0.85, 0.32 * side, 0.35}, 1.4, hex(0xff3a2a)));
        f.dots.push_back(eyeDot(head, 5.5, V3{0.7, 0.55 * side, 0.55}, 0.9, hex(0xff7a4a)));
    }
    return f;
}

Figure buildEgg(double size, double crack, double pulse)
{
    Figure f;
    // A pulse of 1 swells the radius by 4 percent, from 15 to 15.6. All later sizes use r, so
    // spots and cap follow.
    double r = size * (1.0 + 0.04 * pulse);
    const artkit::Rgba shell = hex(0xcfe08a), spot = hex(0x7a4a9a);
    f.parts.push_back(alignedPart(Solid::Ellipsoid, {0, 0, r * 1.15}, r, r, r * 1.2, shell));
    const double spots[6][3] = {{0.6, 0.7, 1.5}, {0.9, -0.4, 1.0}, {-0.4, 0.9, 0.8}, {0.2, -0.9, 1.7}, {0.8, 0.1, 2.0}, {-0.9, -0.3, 1.4}};
    for (const auto& s : spots) {
        // The first two numbers of a spot give only its direction around the egg; their length is
        // divided out. The third is a height in units of r.
        double l = std::sqrt(s[0] * s[0] + s[1] * s[1]);
        V3 n{s[0] / l, s[1] / l, (s[2] - 1.15) / 1.2};
        Dot d;
        d.normal = n;
        d.position = V3{n.x * r * 0.98, n.y * r * 0.98, r * 1.15 + n.z * r * 1.1};
        d.radius = r * 0.16;
        d.color = spot;
        f.dots.push_back(d);
    }
    if (crack > 0) {  // the top lifts off and light shows in the gap
        f.parts.push_back(alignedPart(Solid::Ellipsoid, {0, 0, r * 2.0}, r * 0.7, r * 0.7, r * 0.35 * crack,
                                      hex(0xfff1a0), 0.4));
        // The cap slides back and rises as crack grows. With r = 15.6 and crack 1 its centre is
        // 6.2 behind the middle and 42.1 up, clear of the light centred at 31.2.
        Part top = alignedPart(Solid::Ellipsoid, {-crack * r * 0.4, 0, r * (2.1 + 0.6 * crack)}, r * 0.75, r * 0.75,
                               r * 0.35, shell, 0.6);
        f.parts.push_back(top);
    }
    return f;
}

}  // namespace gen
