// HumanoidModel: a person (or a mutated person) as solids in the body frame, built from a
// look (proportions, colours, clothes, hat, what the hands hold) and a pose. Every walking
// enemy that stands on two legs is one of these.
#pragma once

#include "BodyPose.h"
#include "Figure3D.h"

namespace gen {

enum class HairStyle { Short, Long, Pigtails, Curly, Bun, Bald };
enum class Hat { None, ChefHat, Cap, HardHat, Helmet };
enum class Held { Nothing, Cleaver, Baton, Wrench, Pointer, Handbag, Claws };

struct HumanoidLook {
    double scale = 1.2;     // the hero is modelled at 1.2
    double bulk = 1.0;      // width of trunk and limbs
    double belly = 0;       // 0..1 a round belly in front
    double head = 1.0;      // head size
    double legLength = 1.0;
    artkit::Rgba skin, shirt, pants, shoes, hair;
    artkit::Rgba sleeve;    // arms above the elbow
    artkit::Rgba trim;      // collar, belt, stripes
    HairStyle hairStyle = HairStyle::Short;
    Hat hat = Hat::None;
    artkit::Rgba hatColor;
    Held held = Held::Nothing;
    bool skirt = false;     // a skirt or long coat over the thighs
    double skirtLength = 0.5;
    artkit::Rgba skirtColor;
    bool apron = false;
    artkit::Rgba apronColor;
    bool backpack = false;
    artkit::Rgba packColor;
    bool glasses = false;
    bool mutant = false;    // glowing eyes, claws, torn look
    artkit::Rgba eyes;
    double hunch = 0;       // 0..1 head and shoulders pushed forward
};

Figure buildHumanoid(const HumanoidLook& look, const BodyPose& pose);
// Where the striking hand is (body frame), for placing effects at the blow.
V3 humanoidStrikeHand(const HumanoidLook& look, const BodyPose& pose);

}  // namespace gen
