/*
 * Turns the hero drawing routines into animation clips, one clip for each direction and state.
 * Body and gun go into separate files and are joined by points: a body frame's red box marks the
 * hand where the gun is placed, and a gun frame's red box marks the muzzle. The contact sheet
 * joins the same pictures by the same points, so a mismatch between hand and gun shows up there.
 * The writers return false when writing a file fails.
 */
#include "HeroActors.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "AnimationBuilder.h"
#include "HeroArt.h"
#include "HeroDirections.h"

namespace gen {

namespace {

// Four frames of 3 units each make a breathing loop of 1.2 s.
constexpr int kStandFrames = 4;
constexpr int kStandUnits = 3;  // 0.3 s per breath step at the hero's 0.1 s per unit
constexpr int kWalkFrames = 8;  // one stride pair in 0.8 s
constexpr int kShotFlag = 1;    // the frame the shot leaves the muzzle

double radians(double degrees) { return degrees * M_PI / 180.0; }

migformat::EditorRect pointBox(int x, int y)
{
    // The game reads the point at the box's top-left corner (editor space).
    return {x, y, 2, 2};
}

// The body box bullets and blows test against: trunk and head.
const migformat::EditorRect kHeroBodyBox{-11, -52, 22, 47};

std::string frameName(const std::string& clip, int index)
{
    return "hero_" + clip + "_" + std::to_string(index) + ".png";
}

}  // namespace

bool writeHeroBody(const std::string& resourcesDir)
{
    AnimationBuilder builder("hero0");
    SpriteImage shadow = renderShadow();
    for (int walking = 0; walking <= 1; ++walking) {
        for (const HeroDirection& d : kHeroDirections) {
            migformat::ClipRecord clip;
            clip.name = std::string(walking ? "walk_" : "stand_") + d.bodySuffix;
            int frames = walking ? kWalkFrames : kStandFrames;
            for (int i = 0; i < frames; ++i) {
                // The phase runs from 0 up to but not including 1 (the last walk frame is 7/8 =
                // 0.875), so the loop doesn't show the same pose twice when it starts again.
                HeroPose pose{walking != 0, static_cast<double>(i) / frames};
                BodyFrameArt art = renderBodyFrame(radians(d.degrees), pose);
                migformat::FrameRecord frame;
                frame.duration = walking ? 1 : kStandUnits;
                // Modules are stacked from back to front, so the shadow has to be added before the
                // body.
                frame.modules.push_back(builder.module("hero_shadow.png", shadow));
                frame.modules.push_back(builder.module(frameName(clip.name, i), art.image));
                // The grip comes from this frame's own pose, so the gun can follow the hand as the
                // body moves.
                frame.red = pointBox(art.gripX, art.gripY);
                frame.green = kHeroBodyBox;
                clip.frames.push_back(frame);
            }
            builder.addClip(clip);
        }
    }
    return builder.write(resourcesDir, "hero0", true);
}

bool writeHeroGuns(const std::string& resourcesDir)
{
    AnimationBuilder builder("guns0");
    for (int g = 0; g < kGunClassCount; ++g) {
        GunClass gun = gunClassAt(g);
        std::string prefix = gunClipPrefix(gun);
        for (int firing = 0; firing <= 1; ++firing) {
            for (const HeroDirection& d : kHeroDirections) {
                migformat::ClipRecord clip;
                clip.name = prefix + (firing ? "_fire_" : "_") + d.gunSuffix;
                FireCycle cycle = fireCycle(gun);
                // A held gun is a single still frame without recoil; a firing clip has as many
                // frames as its cycle gives, two or three.
                int frames = firing ? cycle.frames : 1;
                for (int i = 0; i < frames; ++i) {
                    double recoil = firing ? cycle.recoil[i] : 0;
                    GunFrameArt art = renderGunFrame(gun, radians(d.degrees), recoil, firing && i == 0);
                    migformat::FrameRecord frame;
                    frame.duration = 1;
                    // The flag shares frame 0 with the muzzle flash and the strongest recoil, so
                    // the shot and its picture happen together.
                    frame.flag = (firing && i == 0) ? kShotFlag : 0;
                    frame.modules.push_back(builder.module("gun_" + clip.name + "_" + std::to_string(i) + ".png", art.image));
                    frame.red = pointBox(art.muzzleX, art.muzzleY);
                    // The box is the trimmed picture's own rectangle, so it changes with
                    // direction, recoil and flash.
                    frame.green = {art.image.left, art.image.top, art.image.width, art.image.height};
                    clip.frames.push_back(frame);
                }
                builder.addClip(clip);
            }
        }
    }
    return builder.write(resourcesDir, "guns0", false);
}

namespace {

void blit(cairo_t* cr, const SpriteImage& image, double x, double y)
{
    if (image.empty()) return;
    // Cairo uses the pixel buffer in place without copying it, so the image must stay alive until
    // the paint is done. The const_cast only satisfies the cairo signature, as the surface is just
    // read from here. The stride is four bytes per ARGB32 pixel.
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(image.pixels.data())), CAIRO_FORMAT_ARGB32,
        image.width, image.height, image.width * 4);
    cairo_set_source_surface(cr, s, x + image.left, y + image.top);
    // The filter belongs to the current source pattern, so it must be set after the source.
    // Nearest keeps the enlarged pixels sharp.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_surface_destroy(s);
}

}  // namespace

bool writeHeroSheet(const std::string& pngPath)
{
    // Pages of six directions each, at four times the size, for looking at the drawing.
    const int cell = 72, scale = 4, perPage = 6, rows = 6;
    const GunClass rowGun[rows] = {GunClass::MachineGun, GunClass::Pistol, GunClass::Shotgun,
                                   GunClass::Sniper, GunClass::Gatling, GunClass::Rocket};
    SpriteImage shadow = renderShadow();
    bool ok = true;
    // Sixteen directions at six per page give three pages; the last holds directions 12 to 15 and
    // leaves two columns empty.
    for (int page = 0; page * perPage < 16; ++page) {
        artkit::Canvas sheet(perPage * cell * scale, rows * cell * scale);
        cairo_t* cr = sheet.cr();
        cairo_set_source_rgb(cr, 0.55, 0.62, 0.45);
        cairo_paint(cr);
        cairo_scale(cr, scale, scale);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < perPage && page * perPage + c < 16; ++c) {
                const HeroDirection& d = kHeroDirections[page * perPage + c];
                double facing = radians(d.degrees);
                // Odd rows walk and even rows stand, with integer division giving the phases 0, 0,
                // 0.25, 0.25, 0.5, 0.5 from top to bottom. Rows 3 to 5 also show the first firing
                // frame with its flash.
                HeroPose pose{r % 2 == 1, (r / 2) * 0.25};
                BodyFrameArt body = renderBodyFrame(facing, pose);
                GunFrameArt gun =
                    renderGunFrame(rowGun[r], facing, r >= 3 ? fireCycle(rowGun[r]).recoil[0] : 0, r >= 3);
                // This is the feet point, centred in the cell and 10 units above its bottom edge:
                // (36, 62) in the first cell. The pictures carry their own offsets from it.
                double x = c * cell + cell / 2.0, y = r * cell + cell - 10;
                blit(cr, shadow, x, y);
                blit(cr, body.image, x, y);
                blit(cr, gun.image, x + body.gripX, y + body.gripY);
            }
        }
        // The write stands before "&& ok" so that a failed page doesn't stop the later ones from
        // being written.
        ok = sheet.writePng(pngPath + "_" + std::to_string(page + 1) + ".png") && ok;
    }
    // A strip of the walk cycle (every frame) in four directions.
    const int walkDirections[4] = {1, 3, 0, 11};  // down, right, up, yshang2
    artkit::Canvas strip(kWalkFrames * cell * scale, 4 * cell * scale);
    cairo_t* cr = strip.cr();
    cairo_set_source_rgb(cr, 0.55, 0.62, 0.45);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    for (int r = 0; r < 4; ++r) {
        double facing = radians(kHeroDirections[walkDirections[r]].degrees);
        for (int i = 0; i < kWalkFrames; ++i) {
            BodyFrameArt body = renderBodyFrame(facing, HeroPose{true, static_cast<double>(i) / kWalkFrames});
            GunFrameArt gun = renderGunFrame(GunClass::MachineGun, facing, 0, false);
            double x = i * cell + cell / 2.0, y = r * cell + cell - 10;
            blit(cr, shadow, x, y);
            blit(cr, body.image, x, y);
            blit(cr, gun.image, x + body.gripX, y + body.gripY);
        }
    }
    return strip.writePng(pngPath + "_walk.png") && ok;
}

}  // namespace gen
