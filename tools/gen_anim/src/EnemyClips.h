// EnemyClips: turns an enemy kind (its body model, boxes and reach) into the clips the
// game plays: walking, striking with the blow on one key frame, hurt with a flash and blood,
// falling dead and fading, each drawn facing up-left ("_up") or down-left ("_down"); the
// game mirrors them for the right-hand directions.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ActorArt.h"
#include "AnimationBuilder.h"
#include "BodyPose.h"

namespace gen {

constexpr double kFacingUpLeft = 135.0;
constexpr double kFacingDownLeft = 225.0;

struct EnemySpec {
    std::string base;          // file name without extension ("chef")
    double nodeScale = 1.0;    // the game's scale of the animation node
    int attackRange = 45;      // points on screen; the attack box reaches this far
    std::function<Figure(const BodyPose&)> body;
    migformat::EditorRect bodyBox{-11, -50, 22, 46};  // green box, editor space
    double shadowRx = 15.5, shadowRy = 7.0;
    bool greenBlood = false;
    unsigned seed = 1;
};

// One frame of a clip as the kind's author describes it.
struct FramePlan {
    BodyPose pose;
    int duration = 1;
    bool strike = false;            // key frame: the blow lands (flag and attack box)
    FrameFinish finish;
    double pool = 0;                // blood pool radius under the body
    double spray = -1;              // 0..1 blood spray over the body, < 0 none
    bool useFigure = false;         // draw `figure` instead of the kind's body for `pose`
    Figure figure;
    std::vector<SpriteImage> under, over;  // effect pictures below and above the body
    bool hasRed = false;            // an explicit attack box on a non-key frame
    migformat::EditorRect red{0, 0, 0, 0};
    bool noShadow = false;
};

class EnemyClipWriter {
public:
    EnemyClipWriter(const EnemySpec& spec, AnimationBuilder& builder) : spec_(spec), builder_(builder) {}

    void addClip(const std::string& name, double facingDegrees, const std::vector<FramePlan>& frames);
    // The four common clip pairs and the single death clips, in the order the game wants
    // the default ("walk_up") first.
    void addCommonClips(bool withDeathPerDirection);

    // Frame plans of the common motions, to be varied by a kind.
    static std::vector<FramePlan> walkFrames(double stride = 1.0, int frames = 8);
    static std::vector<FramePlan> attackFrames();
    static std::vector<FramePlan> hurtFrames();
    static std::vector<FramePlan> deathFrames();
    static std::vector<FramePlan> vanishFrames();

    // The attack box of a facing: it reaches the hero's body anywhere within the attack
    // range on that side (editor space, node units).
    migformat::EditorRect attackBox(bool facingUp) const;
    const EnemySpec& spec() const { return spec_; }

private:
    const EnemySpec& spec_;
    AnimationBuilder& builder_;
};

}  // namespace gen
