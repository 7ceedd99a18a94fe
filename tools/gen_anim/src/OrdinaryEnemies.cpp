// The ordinary enemy kinds: townspeople, police, workers, zombies and their mutated forms,
// the dog and the spider. Each kind differs in silhouette (size, bulk, hat, what it holds),
// colour and gait, so a crowd reads at a glance.
#include <cmath>

#include "ActorArt.h"
#include "CreatureModels.h"
#include "EnemyActors.h"
#include "EnemyClips.h"

namespace gen {

namespace {

using artkit::hex;

// Fills the common part of a look: sleeves take the shirt colour and the trim is the shirt
// darkened. Callers change single fields afterwards, so this must run first, as it replaces the
// whole look.
HumanoidLook person(double scale, uint32_t skin, uint32_t shirt, uint32_t pants, uint32_t hair)
{
    HumanoidLook l;
    l.scale = scale;
    l.skin = hex(skin);
    l.shirt = hex(shirt);
    l.sleeve = hex(shirt);
    l.pants = hex(pants);
    l.shoes = hex(0x3a2a20);
    l.hair = hex(hair);
    l.trim = artkit::darken(hex(shirt), 0.35);
    l.eyes = hex(0x1f1712);
    return l;
}

// Runs after person and overwrites its skin, eyes and bulk, which is why the mutant kinds pass 0
// as skin there. The sleeves are left as they were.
void mutate(HumanoidLook& l, uint32_t skin, uint32_t eyes, double bulk, double hunch)
{
    l.mutant = true;
    l.skin = hex(skin);
    l.eyes = hex(eyes);
    l.bulk = bulk;
    l.hunch = hunch;
}

// How a kind walks and strikes, on top of the common motions.
struct Gait {
    double reach = 0;   // arms held forward all the time (zombies)
    double lean = 0;    // a constant forward lean
    double stride = 1;  // leg swing
};

Gait gaitOf(const std::string& base)
{
    if (base == "zombie") return {0.85, 0.25, 0.7};
    if (base == "zombie_max") return {0.6, 0.45, 0.8};
    if (base == "boy_max" || base == "worker_max" || base == "police_max") return {0.15, 0.3, 1.0};
    if (base == "dama") return {0, 0.1, 0.8};
    return {};
}

}  // namespace

// Each branch starts from the common look and then changes what sets the kind apart. A name that
// matches no branch gets the bare defaults of the struct.
HumanoidLook humanoidLook(const std::string& base)
{
    HumanoidLook l;
    if (base == "chef") {
        l = person(1.16, 0xf0c29a, 0xf6f4ee, 0x34343e, 0x3b2616);
        l.belly = 0.6;
        l.bulk = 1.1;
        l.hat = Hat::ChefHat;
        l.hatColor = hex(0xffffff);
        l.trim = hex(0xd8332a);
        l.held = Held::Cleaver;
        l.apron = true;
        l.apronColor = hex(0xe9e5da);
    } else if (base == "dama") {
        l = person(1.1, 0xeab892, 0xd84b8c, 0x6a3a6a, 0x3a1f3a);
        l.bulk = 1.25;
        l.belly = 0.7;
        l.hairStyle = HairStyle::Curly;
        l.skirt = true;
        l.skirtLength = 0.8;
        l.skirtColor = hex(0xb8387a);
        l.apron = true;
        l.apronColor = hex(0xf4d24a);
        l.held = Held::Handbag;
        l.trim = hex(0xf4d24a);
    } else if (base == "boy") {
        l = person(1.1, 0xf2c8a0, 0x2f73d6, 0x233260, 0x1c1410);
        l.head = 1.08;
        l.legLength = 0.92;
        l.backpack = true;
        l.packColor = hex(0xf08a24);
        l.trim = hex(0xf4f4f4);
    } else if (base == "girl") {
        // The trousers take the skin colour, so the legs look bare below the skirt.
        l = person(1.1, 0xf6d0ac, 0xf4f4fa, 0xf6d0ac, 0x6a3a1e);
        l.head = 1.08;
        l.legLength = 0.92;
        l.sleeve = hex(0xf4f4fa);
        l.trim = hex(0x27356e);
        l.hairStyle = HairStyle::Pigtails;
        l.skirt = true;
        l.skirtLength = 0.45;
        l.skirtColor = hex(0xd8323a);
        l.shoes = hex(0x20202a);
    } else if (base == "boy_max") {
        l = person(1.18, 0, 0x2a5cb0, 0x1e2a50, 0x141010);
        mutate(l, 0x96b67a, 0xff3a2a, 1.35, 0.6);
        l.held = Held::Claws;
        l.backpack = true;
        l.packColor = hex(0x9a5a1a);
    } else if (base == "police") {
        l = person(1.16, 0xeebf96, 0x24428a, 0x17224a, 0x20160e);
        l.hat = Hat::Cap;
        l.hatColor = hex(0x1a2a5e);
        l.trim = hex(0xe2b434);
        l.held = Held::Baton;
    } else if (base == "police_max") {
        l = person(1.26, 0, 0x1d2f62, 0x121a38, 0x141010);
        mutate(l, 0xa08cb4, 0xff3030, 1.45, 0.5);
        l.hat = Hat::Helmet;
        l.hatColor = hex(0x25272c);
        l.trim = hex(0xe2b434);
        l.held = Held::Baton;
    } else if (base == "worker") {
        l = person(1.16, 0xdca67c, 0xf07f1e, 0x36507e, 0x2a1a10);
        l.hat = Hat::HardHat;
        l.hatColor = hex(0xf5cc1e);
        l.trim = hex(0xd8e04a);
        l.held = Held::Wrench;
        l.shoes = hex(0x5a3a1a);
    } else if (base == "worker_max") {
        l = person(1.28, 0, 0x8a4a1c, 0x2c3450, 0x2a1a10);
        mutate(l, 0xb0a0c8, 0xffa020, 1.5, 0.55);
        l.sleeve = hex(0xb0a0c8);  // sleeves torn off: the mutated arms show
        l.hat = Hat::HardHat;
        l.hatColor = hex(0x9a8a3a);
        l.held = Held::Wrench;
    } else if (base == "zombie") {
        l = person(1.14, 0, 0x7a5c3c, 0x4a4a5c, 0x2e3a22);
        mutate(l, 0x8ec46a, 0xf4f040, 1.0, 0.4);
        l.hairStyle = HairStyle::Short;
    } else if (base == "zombie_max") {
        l = person(1.3, 0, 0x5c3c70, 0x33303e, 0x1a2418);
        mutate(l, 0x4f9a74, 0xff3030, 1.6, 0.8);
        l.hairStyle = HairStyle::Bald;
        l.held = Held::Claws;
    }
    return l;
}

// Chooses the body function, box and shadow for the kind, then writes its clips. The spec is
// filled in completely before the writer is built from it.
bool writeOrdinaryEnemy(const std::string& base, const std::string& resourcesDir)
{
    EnemySpec spec;
    spec.base = base;
    AnimationBuilder builder(base);
    if (base == "dog") {
        spec.body = [](const BodyPose& p) { return fallingBody(buildDog(p), p.tip * 0.75, 5.0); };
        spec.bodyBox = {-18, -32, 34, 28};
        spec.shadowRx = 19;
        spec.shadowRy = 7;
        spec.seed = 4;
    } else if (base == "zhizhu") {
        // Together with the 1.2 enlargement below, the spider ends up at 1.2 * 0.7 = 0.84 of its
        // modelled size.
        spec.nodeScale = 0.7;
        spec.body = [](const BodyPose& p) {
            BodyPose q = p;
            // The larger value wins, so dying never straightens a crouch the pose already has.
            q.crouch = std::max(q.crouch, p.tip);  // a dead spider curls up flat
            // Modelled a little larger: the game draws the spider at 0.7.
            return scaledFigure(buildSpider(q), 1.2);
        };
        spec.bodyBox = {-20, -30, 40, 28};
        spec.shadowRx = 24;
        spec.shadowRy = 9;
        spec.greenBlood = true;
        spec.seed = 14;
    } else {
        HumanoidLook look = humanoidLook(base);
        Gait gait = gaitOf(base);
        // Size relative to the hero's 1.2, against which the box and shadow numbers are set:
        // police_max at 1.26 gives 1.05, so its box is 22 * 1.05 * 1.45 = 33.495, rounded to 33,
        // wide.
        double k = look.scale / 1.2;
        // The look and gait are captured by value because the function is still needed after this
        // block has ended and its locals are gone.
        spec.body = [look, gait](const BodyPose& p) {
            BodyPose q = p;
            // The constant reach and lean fade as the body tips: a zombie's 0.85 is down to 0.425
            // at tip 0.5 and gone at 1. Stride is multiplied, so a pose that stands still stays
            // still.
            q.reach = std::max(q.reach, gait.reach * (1 - p.tip));
            q.lean += gait.lean * (1 - p.tip);
            q.stride *= gait.stride;
            return fallingBody(buildHumanoid(look, q), p.tip, 4.5 * look.scale * look.bulk);
        };
        spec.bodyBox = {static_cast<int>(std::lround(-11 * k * look.bulk)), static_cast<int>(std::lround(-52 * k)),
                        static_cast<int>(std::lround(22 * k * look.bulk)), static_cast<int>(std::lround(47 * k))};
        spec.shadowRx = 14.5 * k * look.bulk + 1;
        spec.shadowRy = 6.5 * k;
        // Comparing the first six letters matches zombie and zombie_max alike; the other mutants
        // are left out.
        spec.greenBlood = look.mutant && base.compare(0, 6, "zombie") == 0;
        // Derived from the name, so a kind gets the same seed on each run: police gives 6 * 7 +
        // 112 = 154.
        spec.seed = static_cast<unsigned>(base.size() * 7 + base[0]);
    }
    EnemyClipWriter writer(spec, builder);
    if (base == "dama") {
        // She strikes by blowing herself up: the blast flares on the key frame, before the end.
        writer.addClip("walk_up", kFacingUpLeft, EnemyClipWriter::walkFrames());
        writer.addClip("walk_down", kFacingDownLeft, EnemyClipWriter::walkFrames());
        for (int up = 1; up >= 0; --up) {
            // A fresh set of frames for each facing, because the edits below are made in place and
            // the burst's placement differs.
            std::vector<FramePlan> frames = EnemyClipWriter::attackFrames();
            for (size_t i = 0; i < frames.size(); ++i) {
                // Frames 0 and 1 hold the arms partly up and the rest drop them, replacing
                // whatever raise the common attack had.
                frames[i].pose.raise = i < 2 ? 0.6 : 0;
                if (i == 1) frames[i].finish.flash = 0.4;
                // The i >= 2 test also keeps the unsigned i - 2 from wrapping. The burst's fourth
                // argument starts at 0 and grows by 0.4 a frame: 0, 0.4, 0.8.
                if (i >= 2) frames[i].over.push_back(renderBurst(44, -12, up ? -34 : -24, (i - 2) / 2.5, 11 + i));
            }
            writer.addClip(up ? "attack_up" : "attack_down", up ? kFacingUpLeft : kFacingDownLeft, frames);
        }
        writer.addClip("hurt_up", kFacingUpLeft, EnemyClipWriter::hurtFrames());
        writer.addClip("hurt_down", kFacingDownLeft, EnemyClipWriter::hurtFrames());
        writer.addClip("die", kFacingDownLeft, EnemyClipWriter::deathFrames());
        writer.addClip("diappear", kFacingDownLeft, EnemyClipWriter::vanishFrames());
    } else {
        writer.addCommonClips(false);
    }
    // Comes last, once the clips have been added; its result is passed on to the caller.
    return builder.write(resourcesDir, base, false);
}

}  // namespace gen
