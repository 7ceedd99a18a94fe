/*
 * Paints a figure built of simple solids as shaded, outlined 2D shapes with cairo. A View turns
 * body coordinates by the facing angle and projects them at a tilt without perspective; each solid
 * then becomes a canvas path that is filled, shaded and lined. paintFigure sorts the parts by
 * depth, lays the grown ink shapes of the outlined ones, paints the parts over them and adds the
 * dots last. paintCoverage uses the same grown shapes in one colour, so a change to a silhouette
 * alters both. Many helpers leave their path current for the caller, so the order of path, fill
 * and stroke calls matters.
 */
#include "Figure3D.h"

#include <algorithm>
#include <cmath>

#include "artkit/Shapes.h"

namespace gen {

namespace {

double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(V3 a) { return std::sqrt(dot(a, a)); }
// A zero vector comes back unchanged instead of dividing by zero.
V3 normalized(V3 a)
{
    double l = length(a);
    return l > 0 ? a * (1.0 / l) : a;
}

const artkit::Rgba& ink() { return artkit::palette::outline; }
double outlineWidth() { return artkit::palette::outlineWidth; }

// Body-frame light: the world light turned into the body frame of this view.
V3 bodyLight(const View& view)
{
    // The inverse of View::toWorld, so light can be dotted with part axes without turning each
    // part. At a facing of 90 degrees a world light of (-0.45, -0.35) becomes (-0.35, 0.45) in the
    // body frame.
    V3 w = lightDirection();
    double c = std::cos(view.facing()), s = std::sin(view.facing());
    return {w.x * c + w.y * s, -w.x * s + w.y * c, w.z};
}

// Screen-plane ellipse of an ellipsoid: centre, semi-axes and the canvas angle of the first.
struct Ellipse2 {
    P2 centre;
    double rx = 1, ry = 1, angle = 0;
};

// The three projected axes sum to a 2x2 matrix whose eigenvalues are the squared semi-axes of the
// outline. With projected axes (3,0), (0,2) and (0,0), tr is 13 and det 36, so disc is 2.5 and the
// semi-axes are sqrt(9) = 3 and sqrt(4) = 2, at angle 0.
Ellipse2 ellipseOf(const View& view, const Part& p)
{
    Ellipse2 e;
    e.centre = view.project(p.a);
    P2 v[3] = {view.projectVector(p.axisX), view.projectVector(p.axisY), view.projectVector(p.axisZ)};
    double c00 = 0, c01 = 0, c11 = 0;
    for (const P2& q : v) {
        c00 += q.x * q.x;
        c01 += q.x * q.y;
        c11 += q.y * q.y;
    }
    double tr = c00 + c11, det = c00 * c11 - c01 * c01;
    // For a circle this difference is zero, and rounding could push it below; the clamp keeps sqrt
    // from giving NaN.
    double disc = std::sqrt(std::max(0.0, tr * tr / 4 - det));
    e.rx = std::sqrt(std::max(1e-6, tr / 2 + disc));
    // The floor keeps a flat ellipsoid seen edge-on at 0.001 instead of 0, as cairo cannot work
    // with a zero scale.
    e.ry = std::sqrt(std::max(1e-6, tr / 2 - disc));
    e.angle = 0.5 * std::atan2(2 * c01, c00 - c11);
    return e;
}

void ellipseToPath(cairo_t* cr, const Ellipse2& e, double grow)
{
    cairo_save(cr);
    cairo_translate(cr, e.centre.x, e.centre.y);
    cairo_rotate(cr, e.angle);
    cairo_scale(cr, e.rx + grow, e.ry + grow);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Restores the transform but not the path, which cairo keeps outside the saved state. Later
    // strokes thus have an even width, not one stretched with the ellipse.
    cairo_restore(cr);
}

// One box side: corners on the canvas, and a unit normal in the body frame, where bodyLight gives
// the light.
struct BoxFace {
    std::vector<P2> corners;
    V3 normal;
};

std::vector<P2> boxCorners(const View& view, const Part& p)
{
    std::vector<P2> out;
    for (int i = 0; i < 8; ++i) {
        // The axes are half-extents from the centre, and the three bits of i choose their signs: i
        // = 5 is +X, -Y, +Z.
        V3 c = p.a + p.axisX * ((i & 1) ? 1 : -1) + p.axisY * ((i & 2) ? 1 : -1) + p.axisZ * ((i & 4) ? 1 : -1);
        out.push_back(view.project(c));
    }
    return out;
}

// Sorts the points by x, then walks them forwards for one chain and backwards for the other,
// dropping each point that does not make a strict turn. That removes collinear and duplicate
// points too. Needs at least one point; boxCorners gives eight.
std::vector<P2> convexHull(std::vector<P2> pts)
{
    std::sort(pts.begin(), pts.end(), [](P2 a, P2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](P2 o, P2 a, P2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<P2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // t keeps the second chain from popping points of the finished first one.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The backward walk ends on the starting point again, so that repeat is cut off.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

void polygonToPath(cairo_t* cr, const std::vector<P2>& pts)
{
    cairo_new_path(cr);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0) cairo_move_to(cr, pts[i].x, pts[i].y);
        else cairo_line_to(cr, pts[i].x, pts[i].y);
    }
    cairo_close_path(cr);
}

std::vector<BoxFace> visibleFaces(const View& view, const Part& p)
{
    std::vector<BoxFace> faces;
    const V3 axes[3] = {p.axisX, p.axisY, p.axisZ};
    for (int k = 0; k < 3; ++k) {
        for (int sign = -1; sign <= 1; sign += 2) {
            V3 n = normalized(axes[k] * sign);
            // Drops faces turned away or edge-on, and those of a zero-length axis, whose normal is
            // zero. At most one of each opposite pair is left, so the faces of a box do not
            // overlap and can be painted in any order.
            if (view.towardCamera(n) <= 1e-4) continue;
            V3 u = axes[(k + 1) % 3], v = axes[(k + 2) % 3];
            V3 c = p.a + axes[k] * sign;
            BoxFace f;
            f.normal = n;
            // The corners go round the face, so the polygon does not cross itself.
            f.corners = {view.project(c - u - v), view.project(c + u - v), view.project(c + u + v),
                         view.project(c - u + v)};
            faces.push_back(f);
        }
    }
    return faces;
}

// Ring samples: points and whether each faces the camera.
struct RingSample {
    P2 point;
    bool visible;
};

std::vector<RingSample> ringSamples(const View& view, const Part& p)
{
    std::vector<RingSample> out;
    const int n = 64;
    double ax2 = std::max(1e-6, dot(p.axisX, p.axisX)), ay2 = std::max(1e-6, dot(p.axisY, p.axisY));
    // Runs to n inclusive: the 65th sample repeats the first and closes the ring.
    for (int i = 0; i <= n; ++i) {
        double t = 2 * M_PI * i / n;
        V3 q = p.a + p.axisX * std::cos(t) + p.axisY * std::sin(t);
        // The outward normal of an ellipse needs each axis divided by its squared length. With
        // axes 2 and 1 long, at 45 degrees it leans 0.35 along the long axis and 0.71 along the
        // short one. The limit just below zero lets the visible arc run slightly past the edge.
        V3 normal = p.axisX * (std::cos(t) / ax2) + p.axisY * (std::sin(t) / ay2);
        out.push_back({view.project(q), view.towardCamera(normalized(normal)) > -0.02});
    }
    return out;
}

void strokeRing(cairo_t* cr, const std::vector<RingSample>& samples, double width, const artkit::Rgba& color)
{
    artkit::setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    bool open = false;
    for (const RingSample& s : samples) {
        // A hidden sample ends the current run, and the next visible one starts a new subpath, so
        // the far side of the ring stays a gap.
        if (s.visible) {
            if (open) cairo_line_to(cr, s.point.x, s.point.y);
            else cairo_move_to(cr, s.point.x, s.point.y);
            open = true;
        } else {
            open = false;
        }
    }
    cairo_stroke(cr);
}

// An upright cylinder seen from the tilted view: the top and bottom discs are ellipses
// (squeezed by the tilt) joined by straight sides.
struct CylinderShape {
    P2 bottom, top;
    double rx, ry;
};

CylinderShape cylinderShape(const View& view, const Part& p)
{
    CylinderShape c;
    c.bottom = view.project(p.a);
    c.top = view.project(p.b);
    c.rx = p.radius;
    c.ry = p.radius * view.groundSqueeze();
    return c;
}

void cylinderPath(cairo_t* cr, const View& view, const Part& p, double grow)
{
    CylinderShape c = cylinderShape(view, p);
    double rx = c.rx + grow, ry = c.ry + grow;
    cairo_new_path(cr);
    // Top half-ellipse (far side), down the right side, bottom half-ellipse (near side), up.
    cairo_save(cr);
    cairo_translate(cr, c.top.x, c.top.y);
    cairo_scale(cr, rx, ry);
    // Canvas y points down, so the angles from pi to 2 pi trace the upper half. cairo_arc joins
    // its start to the current point, which draws the right side when the lower arc begins;
    // closing the path draws the left.
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, c.bottom.x, c.bottom.y);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
}

// Path of the part's silhouette grown by `grow` pixels.
void silhouettePath(cairo_t* cr, const View& view, const Part& p, double grow)
{
    switch (p.solid) {
    case Solid::Sphere: {
        P2 c = view.project(p.a);
        cairo_new_path(cr);
        cairo_arc(cr, c.x, c.y, p.radius + grow, 0, 2 * M_PI);
        cairo_close_path(cr);
        break;
    }
    case Solid::Ellipsoid:
        ellipseToPath(cr, ellipseOf(view, p), grow);
        break;
    case Solid::Capsule: {
        P2 a = view.project(p.a), b = view.project(p.b);
        // capsulePath takes the full width: radius 5 grown by 1 gives 12.
        artkit::capsulePath(cr, a.x, a.y, b.x, b.y, 2 * (p.radius + grow));
        break;
    }
    case Solid::Box: {
        std::vector<P2> hull = convexHull(boxCorners(view, p));
        polygonToPath(cr, hull);
        if (grow > 0) {  // the hull grown by stroking it round-joined, then filling
            cairo_save(cr);
            // Twice grow, because half of the stroke falls inside the hull. It paints at once with
            // the current source, so the colour must be set before this path is asked for, as
            // fillGrown does.
            cairo_set_line_width(cr, 2 * grow);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
            cairo_restore(cr);
        }
        break;
    }
    case Solid::Ring:
        // A ring has no filled silhouette and leaves an empty path; fillGrown strokes its samples
        // instead.
        cairo_new_path(cr);
        break;
    case Solid::Cylinder:
        cylinderPath(cr, view, p, grow);
        break;
    }
}

void fillGrown(cairo_t* cr, const View& view, const Part& p, double grow, const artkit::Rgba& color)
{
    artkit::setColor(cr, color);
    if (p.solid == Solid::Ring) {
        // The band grows on both edges, hence twice grow.
        strokeRing(cr, ringSamples(view, p), p.ringWidth + 2 * grow, color);
        return;
    }
    silhouettePath(cr, view, p, grow);
    cairo_fill(cr);
}

// Fills the current path and keeps it for the inner line. The colour goes from light at the
// highlight, through the plain colour halfway, to dark at the given circle.
void shadeRound(cairo_t* cr, P2 centre, double radius, P2 highlight, const artkit::Rgba& color)
{
    cairo_pattern_t* g = cairo_pattern_create_radial(highlight.x, highlight.y, 0, centre.x, centre.y, radius);
    artkit::Rgba hi = artkit::lighten(color, 0.32), lo = artkit::darken(color, 0.28);
    cairo_pattern_add_color_stop_rgba(g, 0.0, hi.r, hi.g, hi.b, hi.a);
    cairo_pattern_add_color_stop_rgba(g, 0.5, color.r, color.g, color.b, color.a);
    cairo_pattern_add_color_stop_rgba(g, 1.0, lo.r, lo.g, lo.b, lo.a);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this gives up only ours.
    cairo_pattern_destroy(g);
}

void innerLine(cairo_t* cr, const artkit::Rgba& color)
{
    artkit::setColor(cr, artkit::withAlpha(artkit::darken(color, 0.55), 0.85));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

// Paints one part at its true size, so the wider ink laid earlier by paintFigure stays as a rim.
void paintPart(cairo_t* cr, const View& view, const Part& p)
{
    V3 light = bodyLight(view);
    switch (p.solid) {
    case Solid::Sphere: {
        P2 c = view.project(p.a);
        P2 h = view.project(p.a + light * (p.radius * 0.55));
        silhouettePath(cr, view, p, 0);
        shadeRound(cr, c, p.radius, h, p.color);
        if (p.hasCap) {
            cairo_save(cr);
            cairo_clip_preserve(cr);
            Part cap = p;
            // The cap is the same ball shifted along capDirection and clipped to the original,
            // which gives it a curved border. With capAmount 0 it covers the whole ball.
            cap.a = p.a + normalized(p.capDirection) * (p.radius * p.capAmount);
            P2 cc = view.project(cap.a);
            silhouettePath(cr, view, cap, 0);
            P2 ch = view.project(cap.a + light * (p.radius * 0.55));
            shadeRound(cr, cc, p.radius, ch, p.capColor);
            cairo_new_path(cr);
            cairo_restore(cr);
            // The cap replaced the current path and cairo_restore does not bring it back, so the
            // ball is traced again for the inner line.
            silhouettePath(cr, view, p, 0);
        }
        innerLine(cr, p.color);
        break;
    }
    case Solid::Ellipsoid: {
        Ellipse2 e = ellipseOf(view, p);
        // Brightest point: where the surface normal meets the light.
        V3 u{dot(p.axisX, light), dot(p.axisY, light), dot(p.axisZ, light)};
        // Each dot product carries its axis's length, so the spot leans towards the longer axes.
        // With axes 2, 1 and 1 and a light midway between X and Y, u becomes about (0.89, 0.45,
        // 0). The 0.55 below pulls the spot in from the surface.
        u = normalized(u);
        V3 hp = p.a + p.axisX * (u.x * 0.55) + p.axisY * (u.y * 0.55) + p.axisZ * (u.z * 0.55);
        ellipseToPath(cr, e, 0);
        // The longer semi-axis makes the gradient circle reach across the whole ellipse.
        shadeRound(cr, e.centre, std::max(e.rx, e.ry), view.project(hp), p.color);
        innerLine(cr, p.color);
        break;
    }
    case Solid::Capsule: {
        P2 a = view.project(p.a), b = view.project(p.b);
        double r = p.radius;
        artkit::capsulePath(cr, a.x, a.y, b.x, b.y, 2 * r);
        artkit::setColor(cr, artkit::darken(p.color, 0.25));
        cairo_fill_preserve(cr);
        cairo_save(cr);
        // Needed because the core reaches past the edge: shifted by 0.3 of the radius with a
        // half-width of 0.72, it ends at 1.02. The clip uses up the path, so the capsule is traced
        // again for the inner line.
        cairo_clip(cr);
        // Rounded look: a lit core towards the light, then a thin gloss line.
        P2 off = view.projectVector(light);
        double ol = std::sqrt(off.x * off.x + off.y * off.y);
        // A light pointing straight along the view has no canvas direction; the offset then stays
        // zero and the core is centred.
        if (ol > 0) { off.x /= ol; off.y /= ol; }
        artkit::capsulePath(cr, a.x + off.x * r * 0.3, a.y + off.y * r * 0.3, b.x + off.x * r * 0.3,
                            b.y + off.y * r * 0.3, 2 * r * 0.72);
        artkit::setColor(cr, p.color);
        cairo_fill(cr);
        // The gloss is at least 0.8 wide, so thin parts keep it.
        artkit::capsulePath(cr, a.x + off.x * r * 0.55, a.y + off.y * r * 0.55, b.x + off.x * r * 0.55,
                            b.y + off.y * r * 0.55, std::max(0.8, 2 * r * 0.28));
        artkit::setColor(cr, artkit::withAlpha(artkit::lighten(p.color, 0.35), 0.8));
        cairo_fill(cr);
        cairo_restore(cr);
        artkit::capsulePath(cr, a.x, a.y, b.x, b.y, 2 * r);
        innerLine(cr, p.color);
        break;
    }
    case Solid::Box: {
        for (const BoxFace& f : visibleFaces(view, p)) {
            // The cosine between face and light, with faces turned from the light held at 0, the
            // darkest shade.
            double lit = std::max(0.0, dot(f.normal, light));
            artkit::Rgba c = artkit::mix(artkit::darken(p.color, 0.4), artkit::lighten(p.color, 0.28), lit);
            polygonToPath(cr, f.corners);
            artkit::setColor(cr, c);
            cairo_fill_preserve(cr);
            artkit::setColor(cr, artkit::withAlpha(artkit::darken(p.color, 0.6), 0.6));
            cairo_set_line_width(cr, 0.6);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
        break;
    }
    case Solid::Cylinder: {
        CylinderShape c = cylinderShape(view, p);
        cylinderPath(cr, view, p, 0);
        // Round side: dark at the rims, lit towards the light.
        P2 off = view.projectVector(light);
        // bodyLight undoes the facing and the projection applies it again, so off.x follows the
        // world light's x, which is negative. The bright band thus stays at 0.3, left of the
        // middle, however the figure turns.
        double side = off.x >= 0 ? 1 : -1;
        cairo_pattern_t* g = cairo_pattern_create_linear(c.bottom.x - c.rx, 0, c.bottom.x + c.rx, 0);
        artkit::Rgba lo = artkit::darken(p.color, 0.35), hi = artkit::lighten(p.color, 0.25);
        double peak = side < 0 ? 0.3 : 0.7;
        cairo_pattern_add_color_stop_rgba(g, 0, lo.r, lo.g, lo.b, lo.a);
        cairo_pattern_add_color_stop_rgba(g, peak, hi.r, hi.g, hi.b, hi.a);
        cairo_pattern_add_color_stop_rgba(g, 1, lo.r, lo.g, lo.b, lo.a);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        innerLine(cr, p.color);
        // The flat top, lit from above.
        cairo_save(cr);
        cairo_translate(cr, c.top.x, c.top.y);
        cairo_scale(cr, c.rx, c.ry);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        artkit::setColor(cr, artkit::lighten(p.color, 0.12));
        // Painted after the side, whose fill also covers the top disc.
        cairo_fill_preserve(cr);
        innerLine(cr, p.color);
        break;
    }
    case Solid::Ring: {
        std::vector<RingSample> s = ringSamples(view, p);
        strokeRing(cr, s, p.ringWidth, p.color);
        strokeRing(cr, s, std::max(0.6, p.ringWidth * 0.3), artkit::withAlpha(artkit::lighten(p.color, 0.35), 0.7));
        break;
    }
    }
}

double partDepth(const View& view, const Part& p)
{
    // Capsules and cylinders are sorted by their midpoint, the others by p.a. A larger result is
    // nearer the camera, so a positive depthBias brings a part forward.
    V3 c = (p.solid == Solid::Capsule || p.solid == Solid::Cylinder) ? (p.a + p.b) * 0.5 : p.a;
    return view.depth(c) + p.depthBias;
}

std::vector<const Part*> backToFront(const View& view, const Figure& figure)
{
    std::vector<const Part*> order;
    for (const Part& p : figure.parts) order.push_back(&p);
    // The stable sort keeps parts of equal depth in the figure's own order. The pointers lead into
    // figure.parts, which must not change while they are in use.
    std::stable_sort(order.begin(), order.end(),
                     [&](const Part* a, const Part* b) { return partDepth(view, *a) < partDepth(view, *b); });
    return order;
}

}  // namespace

// In world space, so it does not turn with the figure: from the left, from the viewer's side
// (negative y) and mostly from above.
V3 lightDirection() { return normalized({-0.45, -0.35, 0.82}); }

View::View(double facing, double tilt, P2 origin)
    : facing_(facing), cosF_(std::cos(facing)), sinF_(std::sin(facing)), cosT_(std::cos(tilt)),
      sinT_(std::sin(tilt)), origin_(origin)
{
}

// A turn about the upright z axis: at a facing of 90 degrees body x becomes world y, and height is
// untouched.
V3 View::toWorld(V3 b) const
{
    return {b.x * cosF_ - b.y * sinF_, b.x * sinF_ + b.y * cosF_, b.z};
}

P2 View::project(V3 body) const
{
    P2 v = projectVector(body);
    return {origin_.x + v.x, origin_.y + v.y};
}

// Leaves out the origin, so it suits directions and axes. Canvas y points down, hence the minus.
// At a tilt of 30 degrees, 10 units of height rise 5 on the canvas and 10 units of ground away
// from the viewer rise 8.66.
P2 View::projectVector(V3 body) const
{
    V3 w = toWorld(body);
    return {w.x, -(w.y * cosT_ + w.z * sinT_)};
}

// Measures along the line of sight, at right angles to both canvas directions; larger is nearer.
double View::depth(V3 body) const
{
    V3 w = toWorld(body);
    return -w.y * sinT_ + w.z * cosT_;
}

// For a unit direction this is the cosine to the camera: 1 faces it, 0 is edge-on, below 0 is
// turned away. Callers normalize first so their limits hold.
double View::towardCamera(V3 direction) const
{
    V3 w = toWorld(direction);
    return -w.y * sinT_ + w.z * cosT_;
}

void paintFigure(cairo_t* cr, const View& view, const Figure& figure)
{
    std::vector<const Part*> order = backToFront(view, figure);
    // Ink goes down for the whole figure before any part is painted, so one part's outline does
    // not cut across a neighbour's fill and touching parts share one outer line.
    for (const Part* p : order) {
        if (p->outlined) fillGrown(cr, view, *p, outlineWidth(), ink());
    }
    for (const Part* p : order) paintPart(cr, view, *p);
    for (const Dot& d : figure.dots) {
        double facing = view.towardCamera(normalized(d.normal));
        // Dots have no depth test and lie over the parts; only their normal hides them, here from
        // about 78 degrees off the camera.
        if (facing < 0.2) continue;
        P2 c = view.project(d.position);
        artkit::setColor(cr, d.color);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        // Stretches the dot upright as it turns away: at a facing of 0.5 it is 1.15 times as tall.
        cairo_scale(cr, 1.0, 1.0 + 0.3 * (1 - facing));
        cairo_arc(cr, 0, 0, d.radius, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

void paintCoverage(cairo_t* cr, const View& view, const Figure& figure, double depthLimit)
{
    for (const Part& p : figure.parts) {
        // Compares the same biased depth that paintFigure sorts by, and a part exactly at the
        // limit is left out. With one colour, the order of the parts does not matter.
        if (partDepth(view, p) <= depthLimit) continue;
        // Growth matches the ink paintFigure lays, so parts without an outline are not widened.
        fillGrown(cr, view, p, p.outlined ? outlineWidth() : 0, artkit::palette::black);
    }
}

}  // namespace gen
