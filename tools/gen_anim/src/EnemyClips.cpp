#include "EnemyClips.h"

#include <cmath>

namespace gen {

namespace {

constexpr int kCanvas = 176;     // room for a boss falling over or a summoning circle
constexpr int kOriginDrop = 40;  // feet below the canvas centre
constexpr int kStrikeFlag = 1;

// Top of the hero's body box above the feet (screen points): blows are tested against it.
constexpr double kHeroBoxTop = 52;

double radians(double degrees) { return degrees * M_PI / 180.0; }

BodyPose walking(double stride, double phase)
{
    BodyPose p;
    p.stride = stride;
    p.phase = phase;
    return p;
}

}  // namespace

migformat::EditorRect EnemyClipWriter::attackBox(bool facingUp) const
{
    // The enemy strikes as soon as the hero is within range anywhere in the quarter it faces,
    // so the box spans that whole quarter: from the feet out to the range on the left, and
    // up (or down) far enough to meet the hero's body box, which stands above its feet.
    double s = spec_.nodeScale;
    double reach = spec_.attackRange / s;  // node units
    int left = -static_cast<int>(std::ceil(reach));
    int width = -left + 4;
    if (facingUp) {
        int top = -static_cast<int>(std::ceil(reach + 10.0 / s));
        return {left, top, width, -top};
    }
    int top = -static_cast<int>(std::ceil(30.0 / s));
    int bottom = std::max(4, static_cast<int>(std::ceil(reach - (kHeroBoxTop - 12.0) / s)));
    return {left, top, width, bottom - top};
}

void EnemyClipWriter::addClip(const std::string& name, double facingDegrees, const std::vector<FramePlan>& frames)
{
    migformat::ClipRecord clip;
    clip.name = name;
    const std::string stem = spec_.base + "_" + name + "_";
    bool up = std::sin(radians(facingDegrees)) > 0;
    SpriteImage shadow = renderGroundShadow(spec_.shadowRx, spec_.shadowRy,
                                            static_cast<int>(2 * spec_.shadowRx + 25), static_cast<int>(2 * spec_.shadowRy + 18));
    for (size_t i = 0; i < frames.size(); ++i) {
        const FramePlan& plan = frames[i];
        migformat::FrameRecord frame;
        frame.duration = plan.duration;
        frame.flag = plan.strike ? kStrikeFlag : 0;
        std::string index = std::to_string(i);
        if (!plan.noShadow) frame.modules.push_back(builder_.module(spec_.base + "_shadow.png", shadow));
        if (plan.pool > 0) {
            // The pool spreads under the trunk, which falls backwards, away from the facing.
            double back = radians(facingDegrees + 180.0), reach = std::fabs(spec_.bodyBox.y) * 0.3;
            frame.modules.push_back(builder_.module(
                spec_.base + "_pool_" + std::to_string(static_cast<int>(plan.pool * 10)) + "_" +
                    std::to_string(static_cast<int>(facingDegrees)) + ".png",
                renderBloodPool(plan.pool, reach * std::cos(back), -0.7 * reach * std::sin(back) - 2, spec_.seed,
                                spec_.greenBlood)));
        }
        for (size_t k = 0; k < plan.under.size(); ++k)
            frame.modules.push_back(builder_.module(stem + index + "_u" + std::to_string(k) + ".png", plan.under[k]));
        Figure figure = plan.useFigure ? plan.figure : spec_.body(plan.pose);
        bool bodyDrawn = false;
        if (!figure.parts.empty()) {
            SpriteImage body = renderFigure(figure, radians(facingDegrees), kCanvas, kOriginDrop, plan.finish);
            if (!body.empty()) frame.modules.push_back(builder_.module(stem + index + ".png", body));
            bodyDrawn = !body.empty();
        }
        if (plan.spray >= 0) {
            // The wound's splash faces the shooter; then blood flies out of the back, away from
            // the shooter, behind the body when it faces down the screen.
            int chest = spec_.bodyBox.y + spec_.bodyBox.height * 4 / 9;
            double away = radians(facingDegrees + 180.0);
            SpriteImage spray = renderBloodSpray(4 * std::cos(away), chest - 4 * std::sin(away), away, plan.spray,
                                                 spec_.seed + static_cast<unsigned>(i), spec_.greenBlood);
            migformat::ModuleRecord m = builder_.module(stem + index + "_blood.png", spray);
            if (up || plan.spray < 0.3) frame.modules.push_back(m);
            else frame.modules.insert(frame.modules.end() - (bodyDrawn ? 1 : 0), m);
        }
        for (size_t k = 0; k < plan.over.size(); ++k)
            frame.modules.push_back(builder_.module(stem + index + "_o" + std::to_string(k) + ".png", plan.over[k]));
        if (plan.hasRed) frame.red = plan.red;
        else if (plan.strike) frame.red = attackBox(up);
        frame.green = spec_.bodyBox;
        clip.frames.push_back(frame);
    }
    builder_.addClip(clip);
}

std::vector<FramePlan> EnemyClipWriter::walkFrames(double stride, int frames)
{
    std::vector<FramePlan> out;
    for (int i = 0; i < frames; ++i) {
        FramePlan f;
        f.pose = walking(stride, static_cast<double>(i) / frames);
        out.push_back(f);
    }
    return out;
}

std::vector<FramePlan> EnemyClipWriter::attackFrames()
{
    // Wind up, the blow (key frame), follow through, recover.
    const double strike[5] = {-0.6, -1.0, 1.0, 0.7, 0.2};
    const double lean[5] = {-0.2, -0.35, 0.6, 0.4, 0.1};
    std::vector<FramePlan> out;
    for (int i = 0; i < 5; ++i) {
        FramePlan f;
        f.pose.strike = strike[i];
        f.pose.lean = lean[i];
        f.pose.crouch = i == 2 ? 0.25 : 0;
        f.strike = i == 2;
        out.push_back(f);
    }
    return out;
}

std::vector<FramePlan> EnemyClipWriter::hurtFrames()
{
    std::vector<FramePlan> out;
    const double lean[3] = {-0.6, -0.4, -0.1};
    const double flash[3] = {0.6, 0.25, 0};
    for (int i = 0; i < 3; ++i) {
        FramePlan f;
        f.pose.lean = lean[i];
        f.pose.strike = -0.2 * (2 - i);
        f.finish.flash = flash[i];
        f.spray = i < 2 ? i * 0.6 : -1;
        out.push_back(f);
    }
    return out;
}

std::vector<FramePlan> EnemyClipWriter::deathFrames()
{
    // Struck (white), tipping over, down with the pool spreading, then fading out.
    const double tip[7] = {0.0, 0.3, 0.65, 0.92, 1.0, 1.0, 1.0};
    const double pool[7] = {0, 0, 0, 5, 9, 11, 12};
    const double opacity[7] = {1, 1, 1, 1, 1, 0.7, 0.38};
    const int duration[7] = {1, 1, 1, 1, 3, 2, 2};
    std::vector<FramePlan> out;
    for (int i = 0; i < 7; ++i) {
        FramePlan f;
        f.pose.tip = tip[i];
        f.pose.lean = i == 0 ? -0.6 : 0;
        f.pose.raise = i == 1 ? 0.3 : 0;
        f.finish.flash = i == 0 ? 0.65 : 0;
        f.finish.opacity = opacity[i];
        f.pool = pool[i];
        f.spray = i == 0 ? 0.3 : (i == 1 ? 0.9 : -1);
        f.duration = duration[i];
        out.push_back(f);
    }
    return out;
}

std::vector<FramePlan> EnemyClipWriter::vanishFrames()
{
    // The corpse has faded at the end of the death clip; only the pool is left. (This clip is
    // never mirrored while the death clip is, so a body here would flip sides.)
    std::vector<FramePlan> out;
    FramePlan f;
    f.useFigure = true;
    f.pool = 12;
    f.noShadow = true;
    out.push_back(f);
    return out;
}

void EnemyClipWriter::addCommonClips(bool withDeathPerDirection)
{
    addClip("walk_up", kFacingUpLeft, walkFrames());
    addClip("walk_down", kFacingDownLeft, walkFrames());
    addClip("attack_up", kFacingUpLeft, attackFrames());
    addClip("attack_down", kFacingDownLeft, attackFrames());
    addClip("hurt_up", kFacingUpLeft, hurtFrames());
    addClip("hurt_down", kFacingDownLeft, hurtFrames());
    if (withDeathPerDirection) {
        addClip("die_up", kFacingUpLeft, deathFrames());
        addClip("die_down", kFacingDownLeft, deathFrames());
    } else {
        addClip("die", kFacingDownLeft, deathFrames());
    }
    addClip("diappear", kFacingDownLeft, vanishFrames());
}

}  // namespace gen
