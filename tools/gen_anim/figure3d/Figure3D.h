// Figure3D: characters and guns built from simple solids (spheres, ellipsoids, capsules,
// boxes, rings) in a body frame, turned to a facing angle, seen from above with a tilt and
// painted back to front in the house style: 2-pixel dark silhouette outline, soft shading.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "artkit/Palette.h"

namespace gen {

struct V3 {
    double x = 0, y = 0, z = 0;
};
inline V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }

struct P2 {
    double x = 0, y = 0;  // canvas pixels, y down
};

// The camera: facing angle of the body (radians, counter-clockwise from screen right) and
// the tilt of the view away from straight down. Body frame: x forward, y to the body's
// left, z up; the origin is on the ground between the feet.
class View {
public:
    View(double facing, double tilt, P2 origin);
    V3 toWorld(V3 body) const;  // ground east, ground north, up
    P2 project(V3 body) const;  // canvas position
    double depth(V3 body) const;  // larger = nearer the camera
    // Canvas direction of a body-frame vector (no origin), y down.
    P2 projectVector(V3 v) const;
    double facing() const { return facing_; }
    // How much the tilt shortens ground distances running up the screen (cos of the tilt).
    double groundSqueeze() const { return cosT_; }
    // How much a body-frame direction faces the camera (1 = straight at it).
    double towardCamera(V3 direction) const;

private:
    double facing_, cosF_, sinF_, cosT_, sinT_;
    P2 origin_;
};

// Cylinder: upright, flat-topped, from a (bottom centre) to b (top centre), radius.
enum class Solid { Sphere, Ellipsoid, Capsule, Box, Ring, Cylinder };

struct Part {
    Solid solid = Solid::Sphere;
    V3 a;                 // centre, or capsule start
    V3 b;                 // capsule end
    V3 axisX{1, 0, 0}, axisY{0, 1, 0}, axisZ{0, 0, 1};  // ellipsoid / box half-axes (scaled)
    double radius = 1;    // sphere, capsule, ring tube
    artkit::Rgba color;
    bool outlined = true;    // takes part in the dark silhouette outline
    double depthBias = 0;    // nudges painter order when two parts meet
    // Sphere only: paint this cap colour over the part of the sphere facing `capDirection`
    // (hair on a head); capAmount 0..1 is how far the cap reaches.
    bool hasCap = false;
    V3 capDirection{0, 0, 1};
    double capAmount = 0.5;
    artkit::Rgba capColor;
    // Ring only: a band around a sphere (centre a, sphere radius radius) at height b.z
    // relative to the centre; drawn where it faces the camera.
    double ringHeight = 0;
    double ringWidth = 2;
};

// A small dark dot on the surface (eyes), drawn only where the surface faces the camera.
struct Dot {
    V3 position;
    V3 normal;
    double radius = 1.2;
    artkit::Rgba color;
};

struct Figure {
    std::vector<Part> parts;
    std::vector<Dot> dots;
};

// Single parts with the other fields at their defaults (outlined, no cap).
inline Part spherePart(V3 centre, double radius, const artkit::Rgba& color, double depthBias = 0)
{
    Part p;
    p.solid = Solid::Sphere;
    p.a = centre;
    p.radius = radius;
    p.color = color;
    p.depthBias = depthBias;
    return p;
}
inline Part capsulePart(V3 a, V3 b, double radius, const artkit::Rgba& color, double depthBias = 0)
{
    Part p = spherePart(a, radius, color, depthBias);
    p.solid = Solid::Capsule;
    p.b = b;
    return p;
}
// An ellipsoid or a box whose half-axes run along the body's x, y and z.
inline Part alignedPart(Solid solid, V3 centre, double hx, double hy, double hz, const artkit::Rgba& color,
                        double depthBias = 0)
{
    Part p;
    p.solid = solid;
    p.a = centre;
    p.axisX = {hx, 0, 0};
    p.axisY = {0, hy, 0};
    p.axisZ = {0, 0, hz};
    p.color = color;
    p.depthBias = depthBias;
    return p;
}

// Paints the figure: all outlines first (so they frame the whole silhouette), then every
// part back to front with its shading.
void paintFigure(cairo_t* cr, const View& view, const Figure& figure);
// Paints only the solid coverage (alpha mask) of the parts nearer than `depthLimit`.
void paintCoverage(cairo_t* cr, const View& view, const Figure& figure, double depthLimit);

// Light: from the upper left of the screen and from above.
V3 lightDirection();

}  // namespace gen
