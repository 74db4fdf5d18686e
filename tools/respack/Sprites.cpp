// Enemy sprites: soldiers of kinds 1-4 as .sprite files (one bitmap, one tile list) with their
// sheets. Each holds eight actions: stand, shoot, die and pace standing, then the same kneeling.
// In file units the feet are at y = 0 and the figure above it, centred on x = 0, so that the sprite
// stands on its spawn point and mirrors about it. Every frame carries four collide rectangles:
// 0 the head, 1 the chest, 2 the belly and hips, 3 the legs.
#include "Pack.h"
#include "Style.h"

#include "io/IO_Exception.h"
#include "io/IO_OutputBuffer.h"
#include "io/IO_OutputDataStream.h"
#include "io/IO_OutputFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace respack {

namespace {

// Draws each enemy as a jointed figure and writes a .sprite file with its sheet. actions() lists
// poses with delays, skeletonOf() turns a pose into joint positions, and both drawFigure() and
// collideBoxes() work from those joints, so picture and hit areas move together. writeSprite()
// crops each drawing to a tile, collects frames and sequences by index, packs the tiles into the
// sheet, and builds the file in memory before it writes to disk. Poses and joints have y up, while
// canvas, tiles and boxes have y down, so the sign of y flips between them.
constexpr double kPi = 3.14159265358979323846;

struct Vec {
    double x = 0, y = 0;   // y up
};
Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
// The angle is measured from straight down and positive toward +x: length 28 at 0.12 gives about
// (3.4, -27.8).
Vec polarDown(double length, double angle) { return {length * std::sin(angle), -length * std::cos(angle)}; }
Vec polarUp(double length, double angle) { return {length * std::sin(angle), length * std::cos(angle)}; }

// A pose of the side view, facing right. Angles in radians: legs from straight down, torso from
// straight up, both positive forward (toward +x); the rifle above the horizontal.
struct Pose {
    // Shin angles are measured from straight down too, not from the thigh, so a leg is straight
    // when both its angles are equal.
    double hipX = 0, hipY = 59;
    double torso = 0.05, head = 0;
    double thighB = 0, shinB = 0, thighF = 0, shinF = 0;
    double rifle = -0.35;          // angle of the rifle
    // Subtracted from the butt's y, so a negative value raises the rifle. It has no effect while
    // aiming, when the butt sits at the shoulder.
    double rifleUp = 0;            // butt height below the shoulder
    bool aiming = false;
    bool flash = false;
    double fall = 0;               // the whole figure turned backward about the feet
};

enum class Headgear { Helmet, Boonie, Beret, Balaclava };

// What tells the four kinds apart: the uniform's colours, the headgear, gloves or bare hands, an
// armour vest, and the build, which widens every part of the body (1 is a rifleman's).
struct Uniform {
    Color cloth, gear, headwear, skin, hands;
    Headgear headgear;
    bool vest;
    double build;
};

Uniform uniformOf(int kind)
{
    switch (kind) {
    // A desert patrolman: sand drill, a soft hat, bare hands, lean.
    case 1: return {rgb(0xB8A070), rgb(0x6E5C3A), rgb(0xA48E5E), rgb(0xC99A72), rgb(0xC99A72), Headgear::Boonie, false, 0.9};
    // A rifleman: olive, a steel helmet with a cover, black gloves.
    case 2: return {rgb(0x5E6E36), rgb(0x3A4426), rgb(0x4E5C2E), rgb(0xB88A62), rgb(0x1E2018), Headgear::Helmet, false, 1.0};
    // An officer of the guard: grey, a maroon beret, bare hands, tall and narrow.
    case 3: return {rgb(0x6E757A), rgb(0x3C4246), rgb(0x7A1E1A), rgb(0xD0A27A), rgb(0xD0A27A), Headgear::Beret, false, 0.96};
    // A heavy trooper: black, a balaclava, gloves and an armour vest, broad.
    default: return {rgb(0x30353A), rgb(0x1E2226), rgb(0x17191B), rgb(0x9A7456), rgb(0x141618), Headgear::Balaclava, true, 1.2};
    }
}

// Thigh and shin add up to 55. The standing and kneeling poses have their hip heights typed in to
// suit these lengths, so a change here calls for new heights there; walking() works out its own.
constexpr double kTorso = 38, kThigh = 28, kShin = 27, kUpperArm = 21, kForearm = 20, kHeadR = 9.5;
constexpr double kRifleLength = 56;

struct Skeleton {
    Vec hip, neck, head, shoulder, kneeB, ankleB, kneeF, ankleF, butt, muzzle, handRear, handFront, elbowRear,
        elbowFront, chestMid;
};

// Turns a point about the origin, which lies between the feet. With y up, a positive angle carries
// the top of a figure facing right backward.
Vec rotate(Vec p, double a)
{
    return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// Elbow of a two-bone arm from shoulder to hand, bent downward.
Vec elbow(Vec shoulder, Vec hand)
{
    const double dx = hand.x - shoulder.x, dy = hand.y - shoulder.y;
    // A hand beyond reach is treated as just under 41 units away, so the law of cosines still
    // describes a triangle. Only the elbow is limited; the forearm is still drawn to the hand.
    const double d = std::min(std::hypot(dx, dy), kUpperArm + kForearm - 0.01);
    // The angle at the shoulder between upper arm and hand. For a hand 30 units straight ahead it
    // is about 42 degrees, which puts the elbow 15.7 ahead and 14 below. The clamp keeps rounding
    // from pushing acos outside its domain.
    const double a = std::acos(std::clamp((kUpperArm * kUpperArm + d * d - kForearm * kForearm) / (2 * kUpperArm * d), -1.0, 1.0));
    const double base = std::atan2(dy, dx);
    return {shoulder.x + kUpperArm * std::cos(base - a), shoulder.y + kUpperArm * std::sin(base - a)};
}

Skeleton skeletonOf(const Pose& p)
{
    // The joints are line centres: lift the figure by a sole's half thickness so the boots end at 0.
    constexpr double kSole = 2.6;
    Skeleton s;
    s.hip = {p.hipX, p.hipY + kSole};
    // Each joint is built on one computed before it, starting from the hip, so the order of these
    // lines matters. Moving the hip moves the whole figure, feet included.
    s.neck = s.hip + polarUp(kTorso, p.torso);
    s.chestMid = s.hip + polarUp(kTorso * 0.55, p.torso);
    s.head = s.neck + polarUp(kHeadR + 1.5, p.torso + p.head);
    s.shoulder = s.hip + polarUp(kTorso * 0.9, p.torso);
    s.kneeB = s.hip + polarDown(kThigh, p.thighB);
    s.ankleB = s.kneeB + polarDown(kShin, p.shinB);
    s.kneeF = s.hip + polarDown(kThigh, p.thighF);
    s.ankleF = s.kneeF + polarDown(kShin, p.shinF);
    const Vec dir = {std::cos(p.rifle), std::sin(p.rifle)};
    // Aiming ties the butt to the shoulder; otherwise it hangs 22 units below and 6 behind. The
    // hands are then placed at 14 and 32 units along the barrel, and the elbows follow from them.
    s.butt = p.aiming ? Vec {s.shoulder.x + 1, s.shoulder.y - 2} : Vec {s.shoulder.x - 6, s.shoulder.y - 22 - p.rifleUp};
    s.muzzle = {s.butt.x + dir.x * kRifleLength, s.butt.y + dir.y * kRifleLength};
    s.handRear = {s.butt.x + dir.x * 14, s.butt.y + dir.y * 14 - 2};
    s.handFront = {s.butt.x + dir.x * 32, s.butt.y + dir.y * 32 - 1};
    s.elbowRear = elbow(s.shoulder, s.handRear);
    s.elbowFront = elbow(s.shoulder, s.handFront);
    if (p.fall != 0) {
        // The fall is applied last, to finished joints, so a pose is described as if upright. A
        // joint added to Skeleton must be added to this list, or it would stay behind while the
        // rest of the body turns.
        for (Vec* v : {&s.hip, &s.neck, &s.head, &s.shoulder, &s.kneeB, &s.ankleB, &s.kneeF, &s.ankleF, &s.butt,
                       &s.muzzle, &s.handRear, &s.handFront, &s.elbowRear, &s.elbowFront, &s.chestMid})
            *v = rotate(*v, p.fall);
    }
    return s;
}

// Drawing space: a canvas with the feet at (kFeetX, kFeetY), y down.
constexpr int kCanvasW = 240, kCanvasH = 150;
// The origin is right of the middle because figures fall backward, to the left, where a fallen
// head lies about 100 units from the feet.
constexpr double kFeetX = 130, kFeetY = 144;

constexpr Color kInk = rgb(0x0E100A);

struct Point {
    double x, y;   // canvas, y down
};
Point onCanvas(Vec v) { return {kFeetX + v.x, kFeetY - v.y}; }

// Fills the current path with light to dark across the given axis (light on its upper side, as
// lit from above) and outlines it.
void shadeAcross(cairo_t* cr, Point a, Point b, double halfWidth, const Color& c, double outline = 1.2)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::max(1e-6, std::hypot(dx, dy));
    double nx = -dy / len, ny = dx / len;
    if (ny > 0) {   // the normal toward the top of the canvas is the lit side
        nx = -nx;
        ny = -ny;
    }
    const Point m {(a.x + b.x) / 2, (a.y + b.y) / 2};
    cairo_pattern_t* g = cairo_pattern_create_linear(m.x + nx * halfWidth, m.y + ny * halfWidth, m.x - nx * halfWidth,
                                                     m.y - ny * halfWidth);
    // Three flat tones with soft steps between them: they read as a round volume at any zoom and
    // keep the sheet small.
    const Color lit = c.lighter(0.25), shade = c.darker(0.38);
    const double stops[][2] = {{0, 0}, {0.22, 0}, {0.3, 1}, {0.62, 1}, {0.7, 2}, {1, 2}};
    for (const auto& stop : stops) {
        const Color& tone = stop[1] == 0 ? lit : stop[1] == 1 ? c : shade;
        cairo_pattern_add_color_stop_rgba(g, stop[0], tone.r, tone.g, tone.b, c.a);
    }
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    if (outline > 0) {
        cairo_set_line_width(cr, outline);
        setSource(cr, kInk);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

// A body part from a to b whose width runs from wa through wm (at its middle) to wb: a thigh
// that narrows to the knee, a calf that swells, a torso with its chest. Shaded across.
void volume(cairo_t* cr, Vec from, Vec to, double wa, double wm, double wb, const Color& c)
{
    const Point a = onCanvas(from), b = onCanvas(to);
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::max(1e-6, std::hypot(dx, dy));
    const double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
    auto width = [&](double t) { return wa * (1 - t) * (1 - 2 * t) + 4 * wm * t * (1 - t) + wb * t * (2 * t - 1); };
    constexpr int kSteps = 10;
    cairo_new_path(cr);
    for (int i = 0; i <= kSteps; ++i) {
        const double t = static_cast<double>(i) / kSteps, w = width(t) / 2;
        cairo_line_to(cr, a.x + dx * t + nx * w, a.y + dy * t + ny * w);
    }
    const double end = std::atan2(ny, nx);
    cairo_arc_negative(cr, b.x, b.y, wb / 2, end, end - kPi);
    for (int i = kSteps; i >= 0; --i) {
        const double t = static_cast<double>(i) / kSteps, w = width(t) / 2;
        cairo_line_to(cr, a.x + dx * t - nx * w, a.y + dy * t - ny * w);
    }
    cairo_arc_negative(cr, a.x, a.y, wa / 2, end + kPi, end);
    cairo_close_path(cr);
    (void)ux;
    shadeAcross(cr, a, b, std::max({wa, wm, wb}) / 2, c);
}

// A polygon given in a local frame (x forward, y up) placed at origin and turned by angle.
void shape(cairo_t* cr, Vec origin, double angle, std::initializer_list<Vec> points, const Color& c, double outline = 1.2)
{
    cairo_new_path(cr);
    for (Vec v : points)
        cairo_line_to(cr, onCanvas(origin + rotate(v, angle)).x, onCanvas(origin + rotate(v, angle)).y);
    cairo_close_path(cr);
    shadeAcross(cr, onCanvas(origin + rotate({-6, 0}, angle)), onCanvas(origin + rotate({6, 0}, angle)), 6, c, outline);
}

// A boot at the ankle: laced upper, a heel and a thick sole, the toe forward; the sole ends
// 5 units below the ankle.
void boot(cairo_t* cr, Vec ankle, double fall, double build, const Color& trouser)
{
    const Color leather = rgb(0x2A221A);
    const double w = build;
    shape(cr, ankle, fall, {{-4.2 * w, 4}, {3 * w, 4}, {4 * w, 0.5}, {10 * w, -1.2}, {11 * w, -3.4}, {10.4 * w, -4.2},
                            {-4.8 * w, -4.2}, {-5 * w, -1}},
          leather);
    // Sole and heel.
    shape(cr, ankle, fall, {{-5 * w, -3.4}, {11 * w, -3.4}, {10.6 * w, -5}, {-5 * w, -5}}, rgb(0x111010), 0.8);
    // Laces and the trouser cuff bloused over the top.
    cairo_set_line_width(cr, 0.8);
    setSource(cr, rgb(0x6A5A44));
    for (double t : {0.0, 1.6, 3.2}) {
        const Point p0 = onCanvas(ankle + rotate({1.2 * w + t * 0.8, 3.0 - t}, fall));
        const Point p1 = onCanvas(ankle + rotate({3.2 * w + t * 0.8, 2.4 - t}, fall));
        cairo_move_to(cr, p0.x, p0.y);
        cairo_line_to(cr, p1.x, p1.y);
    }
    cairo_stroke(cr);
    shape(cr, ankle, fall, {{-4.8 * w, 6.5}, {4.2 * w, 6.5}, {3.8 * w, 3.2}, {-4.6 * w, 3.2}}, trouser.darker(0.1), 1.0);
}

// A hand round a grip: a fist with the thumb over it, bare or gloved.
void hand(cairo_t* cr, Vec at, double angle, const Color& c)
{
    shape(cr, at, angle, {{-3, 2.6}, {2, 3.2}, {3.6, 1.6}, {3.6, -1.8}, {2, -3.2}, {-3, -2.8}}, c, 1.0);
    cairo_set_line_width(cr, 0.9);
    setSource(cr, c.darker(0.45));
    const Point k0 = onCanvas(at + rotate({0.5, 2.4}, angle)), k1 = onCanvas(at + rotate({0.5, -2.2}, angle));
    cairo_move_to(cr, k0.x, k0.y);
    cairo_line_to(cr, k1.x, k1.y);
    cairo_stroke(cr);
}

double angleOf(Vec a, Vec b) { return std::atan2(b.y - a.y, b.x - a.x); }

void arm(cairo_t* cr, Vec shoulder, Vec elbowAt, Vec handAt, double w, const Color& sleeve, const Color& hands)
{
    volume(cr, shoulder, elbowAt, 9.5 * w, 9 * w, 7.4 * w, sleeve);
    volume(cr, elbowAt, handAt, 7.4 * w, 7.2 * w, 5.6 * w, sleeve);
    hand(cr, handAt, angleOf(elbowAt, handAt), hands);
}

void leg(cairo_t* cr, Vec hip, Vec knee, Vec ankle, double fall, double w, const Color& cloth, bool pocket)
{
    volume(cr, hip, knee, 13.5 * w, 12.5 * w, 9.6 * w, cloth);
    if (pocket) {   // a cargo pocket on the thigh
        const double a = angleOf(hip, knee);
        const Vec mid = {hip.x + (knee.x - hip.x) * 0.55, hip.y + (knee.y - hip.y) * 0.55};
        shape(cr, mid, a, {{-4.5, 3.6 * w}, {4.5, 3.6 * w}, {4.5, -3 * w}, {-4.5, -3 * w}}, cloth.darker(0.12), 0.9);
    }
    volume(cr, knee, ankle, 9.6 * w, 10.4 * w, 7.6 * w, cloth);
    boot(cr, ankle, fall, w, cloth);
}

void rifle(cairo_t* cr, const Skeleton& s)
{
    const double a = angleOf(s.butt, s.muzzle);
    const Color metal = rgb(0x2C2F33), wood = rgb(0x6A4526);
    // Barrel, stock with its grip, receiver and magazine, then the scope on top.
    shape(cr, s.butt, a, {{30, 1.4}, {kRifleLength, 1.1}, {kRifleLength, -1.1}, {30, -1.4}}, metal, 0.9);
    shape(cr, s.butt, a, {{-1, 3.2}, {14, 2.2}, {18, 1.6}, {18, -2}, {12, -2.2}, {9, -6.5}, {6, -6.5}, {6.5, -2.6},
                          {-1, -4.2}},
          wood);
    shape(cr, s.butt, a, {{15, 2.6}, {33, 2.6}, {33, -2.2}, {15, -2.2}}, metal);
    shape(cr, s.butt, a, {{22, -2}, {27, -2}, {26, -8.5}, {22.5, -8}}, rgb(0x1E2022), 0.9);
    shape(cr, s.butt, a, {{16, 6.6}, {31, 6.6}, {32, 5.8}, {32, 3.2}, {16, 3.2}, {14.5, 4.2}, {14.5, 5.6}}, rgb(0x17191C), 1.0);
    const Point lens = onCanvas(s.butt + rotate({31.6, 5}, a));
    cairo_arc(cr, lens.x, lens.y, 1.2, 0, 2 * kPi);
    setSource(cr, rgb(0x7FB0C8));
    cairo_fill(cr);
}

void head(cairo_t* cr, const Skeleton& s, const Pose& p, const Uniform& u)
{
    const Point c = onCanvas(s.head);
    const double up = p.torso + p.head + p.fall;   // the head's lean from upright, forward positive
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, up);
    // In this frame the face looks toward +x and y runs down.
    const double r = kHeadR;
    const Color skinLit = u.skin.lighter(0.2), skinDark = u.skin.darker(0.35);
    // Skull and face in profile: the back of the head, the brow, the nose, the jaw and chin.
    auto profile = [&] {
        cairo_new_path(cr);
        cairo_arc(cr, -0.6, -0.4, r, kPi * 0.55, kPi * 1.62);
        cairo_line_to(cr, r * 0.55, -r * 0.95);
        cairo_curve_to(cr, r * 0.95, -r * 0.7, r * 0.98, -r * 0.3, r * 0.92, -r * 0.05);
        cairo_line_to(cr, r * 1.22, r * 0.28);   // nose
        cairo_line_to(cr, r * 0.95, r * 0.42);
        cairo_curve_to(cr, r * 1.0, r * 0.62, r * 0.92, r * 0.82, r * 0.72, r * 0.95);   // lips and chin
        cairo_curve_to(cr, r * 0.45, r * 1.12, r * 0.05, r * 1.05, -r * 0.2, r * 0.85);   // jaw
        cairo_close_path(cr);
    };
    profile();
    cairo_pattern_t* g = cairo_pattern_create_radial(r * 0.45, -r * 0.35, 1, 0, 0, r * 1.3);
    cairo_pattern_add_color_stop_rgb(g, 0, skinLit.r, skinLit.g, skinLit.b);
    cairo_pattern_add_color_stop_rgb(g, 0.55, u.skin.r, u.skin.g, u.skin.b);
    cairo_pattern_add_color_stop_rgb(g, 1, skinDark.r, skinDark.g, skinDark.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.3);
    setSource(cr, kInk);
    cairo_stroke(cr);
    // Ear, eye under its brow, mouth.
    cairo_save(cr);
    cairo_translate(cr, -1.2, 0.6);
    cairo_scale(cr, 2.0, 2.8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setSource(cr, skinDark);
    cairo_fill(cr);
    cairo_arc(cr, r * 0.58, -r * 0.12, 1.25, 0, 2 * kPi);
    setSource(cr, kInk);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.3);
    cairo_move_to(cr, r * 0.32, -r * 0.38);
    cairo_line_to(cr, r * 0.9, -r * 0.32);
    setSource(cr, skinDark.darker(0.3));
    cairo_stroke(cr);
    cairo_set_line_width(cr, 0.9);
    cairo_move_to(cr, r * 0.62, r * 0.62);
    cairo_line_to(cr, r * 0.92, r * 0.6);
    cairo_stroke(cr);
    const Color hw = u.headwear, hwLit = hw.lighter(0.3), hwDark = hw.darker(0.4);
    auto fillShaded = [&](double outline) {
        cairo_pattern_t* h = cairo_pattern_create_linear(0, -r * 1.5, 0, r * 0.2);
        cairo_pattern_add_color_stop_rgb(h, 0, hwLit.r, hwLit.g, hwLit.b);
        cairo_pattern_add_color_stop_rgb(h, 0.5, hw.r, hw.g, hw.b);
        cairo_pattern_add_color_stop_rgb(h, 1, hwDark.r, hwDark.g, hwDark.b);
        cairo_set_source(cr, h);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(h);
        cairo_set_line_width(cr, outline);
        setSource(cr, kInk);
        cairo_stroke(cr);
    };
    switch (u.headgear) {
    case Headgear::Helmet:
        // A steel dome over the ears with a flared rim, a cloth band round it and the chin strap.
        cairo_set_line_width(cr, 1.1);
        setSource(cr, rgb(0x1A1A14));
        cairo_move_to(cr, -1.5, 1.5);
        cairo_line_to(cr, r * 0.55, r * 0.95);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, -0.8, -1.6, r + 1.8, kPi * 0.96, kPi * 2.04);
        cairo_line_to(cr, r + 2.6, -0.6);
        cairo_line_to(cr, r + 2.0, 0.6);
        cairo_line_to(cr, -r - 3.0, 0.9);
        cairo_close_path(cr);
        fillShaded(1.4);
        cairo_set_line_width(cr, 2.2);
        setSource(cr, hw.darker(0.25));
        cairo_arc(cr, -0.8, -1.6, r - 0.2, kPi * 1.08, kPi * 1.92);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1.2);
        setSource(cr, hwLit.with(0.6));
        cairo_arc(cr, -0.8, -1.6, r - 1.4, kPi * 1.3, kPi * 1.6);
        cairo_stroke(cr);
        break;
    case Headgear::Boonie:
        // A soft crown and a wide, slightly drooping brim.
        cairo_new_path(cr);
        cairo_move_to(cr, -r * 0.95, -r * 0.35);
        cairo_curve_to(cr, -r * 0.9, -r * 1.45, r * 0.85, -r * 1.5, r * 0.9, -r * 0.4);
        cairo_close_path(cr);
        fillShaded(1.3);
        cairo_new_path(cr);
        cairo_move_to(cr, -r - 4.5, -r * 0.1);
        cairo_curve_to(cr, -r * 0.5, -r * 0.55, r * 0.5, -r * 0.6, r + 4.8, -r * 0.05);
        cairo_line_to(cr, r + 4.4, r * 0.18);
        cairo_curve_to(cr, r * 0.5, -r * 0.28, -r * 0.5, -r * 0.22, -r - 4.2, r * 0.16);
        cairo_close_path(cr);
        fillShaded(1.1);
        cairo_set_line_width(cr, 1.6);
        setSource(cr, u.gear);
        cairo_move_to(cr, -r * 0.92, -r * 0.5);
        cairo_curve_to(cr, -r * 0.3, -r * 0.75, r * 0.4, -r * 0.75, r * 0.88, -r * 0.52);
        cairo_stroke(cr);
        break;
    case Headgear::Beret:
        // Pulled down over the brow, the cloth slumped to the back, a badge above the eye.
        cairo_new_path(cr);
        cairo_move_to(cr, r * 0.85, -r * 0.5);
        cairo_curve_to(cr, r * 0.9, -r * 1.4, -r * 0.6, -r * 1.65, -r * 1.45, -r * 0.75);
        cairo_curve_to(cr, -r * 1.3, -r * 0.35, -r * 0.9, -r * 0.3, -r * 0.6, -r * 0.35);
        cairo_close_path(cr);
        fillShaded(1.3);
        cairo_set_line_width(cr, 2.0);
        setSource(cr, rgb(0x2A1410));
        cairo_move_to(cr, -r * 0.75, -r * 0.38);
        cairo_line_to(cr, r * 0.86, -r * 0.52);
        cairo_stroke(cr);
        cairo_arc(cr, r * 0.42, -r * 0.82, 1.6, 0, 2 * kPi);
        setSource(cr, palette::brass);
        cairo_fill(cr);
        break;
    case Headgear::Balaclava:
        // Knitted hood over the head and neck with the eyes showing, goggles on the forehead.
        cairo_new_path(cr);
        cairo_arc(cr, -0.6, -0.4, r + 0.7, kPi * 0.5, kPi * 1.62);
        cairo_line_to(cr, r * 0.6, -r * 1.02);
        cairo_curve_to(cr, r * 1.02, -r * 0.7, r * 1.05, -r * 0.3, r * 0.98, -r * 0.05);
        cairo_line_to(cr, r * 1.28, r * 0.3);
        cairo_curve_to(cr, r * 1.05, r * 0.9, r * 0.6, r * 1.2, -r * 0.6, r * 1.05);
        cairo_close_path(cr);
        fillShaded(1.3);
        roundRect(cr, r * 0.25, -r * 0.32, r * 0.75, r * 0.42, 1.5);
        setSource(cr, u.skin);
        cairo_fill(cr);
        cairo_arc(cr, r * 0.6, -r * 0.12, 1.2, 0, 2 * kPi);
        setSource(cr, kInk);
        cairo_fill(cr);
        roundRect(cr, -r * 0.2, -r * 0.95, r * 1.05, r * 0.4, 1.5);
        setSource(cr, rgb(0x3A4A52));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.0);
        setSource(cr, kInk);
        cairo_stroke(cr);
        break;
    }
    cairo_restore(cr);
}

// The webbing: the belt with its buckle and pouches, a canteen behind, the yoke strap over the
// chest, and for the heavy kind an armour vest with its plate pockets.
void webbing(cairo_t* cr, const Skeleton& s, const Pose& p, const Uniform& u)
{
    const double a = p.torso + p.fall;   // the torso's lean; its frame: x forward, y up along the spine
    const double w = u.build;
    const Vec waist = s.hip + rotate({0, 5}, -a);
    if (u.vest)
        shape(cr, s.hip, -a, {{-9.5 * w, 12}, {10.6 * w, 12}, {11.4 * w, 32}, {6.5 * w, 36}, {-8.5 * w, 35}, {-10 * w, 20}},
              rgb(0x3E4538));
    shape(cr, waist, -a, {{-9 * w, 2.4}, {9.8 * w, 2.4}, {9.8 * w, -2.4}, {-9 * w, -2.4}}, u.gear.lighter(0.12), 1.0);
    shape(cr, waist, -a, {{2 * w, 2.6}, {5 * w, 2.6}, {5 * w, -2.6}, {2 * w, -2.6}}, rgb(0x8A7A50), 0.8);
    // Pouches standing out at the front of the belt and of the chest, a canteen on the hip behind.
    shape(cr, waist, -a, {{6 * w, 1.8}, {11.8 * w, 1.8}, {12 * w, -5.5}, {6.2 * w, -5.5}}, u.gear.lighter(0.2), 1.0);
    shape(cr, waist, -a, {{-13.5 * w, 1}, {-8.5 * w, 1}, {-8 * w, -6.5}, {-11 * w, -7.5}, {-13.8 * w, -6}},
          u.gear.darker(0.05), 1.0);
    shape(cr, s.hip, -a, {{8 * w, 23}, {12.8 * w, 23}, {13.2 * w, 15.5}, {8.4 * w, 15.5}}, u.gear.lighter(0.2), 0.9);
    // The yoke strap from the back of the shoulder down to the front of the belt.
    cairo_set_line_width(cr, 2.6 * w);
    setSource(cr, u.gear.darker(0.2));
    const Point top = onCanvas(s.hip + rotate({-4 * w, kTorso * 0.9}, -a));
    const Point low = onCanvas(s.hip + rotate({8 * w, 7}, -a));
    cairo_move_to(cr, top.x, top.y);
    cairo_line_to(cr, low.x, low.y);
    cairo_stroke(cr);
}

void drawFigure(cairo_t* cr, const Pose& p, const Uniform& u)
{
    const Skeleton s = skeletonOf(p);
    const double w = u.build;
    const Color far = u.cloth.darker(0.28);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The far leg and arm in shadow, then the pack on the back.
    leg(cr, s.hip, s.kneeB, s.ankleB, p.fall, w, far, false);
    arm(cr, s.shoulder, s.elbowRear, s.handRear, w, far, u.hands.darker(0.2));
    {
        const double a = -(p.torso + p.fall);
        shape(cr, s.chestMid, a, {{-8 * w, 12}, {-15 * w, 11}, {-16 * w, -4}, {-13 * w, -9}, {-8 * w, -9}}, u.gear);
        shape(cr, s.chestMid, a, {{-8.5 * w, 12.5}, {-15.5 * w, 11.5}, {-15.8 * w, 6}, {-8.5 * w, 6.5}}, u.gear.darker(0.15), 1.0);
    }
    // The torso, broad at the chest, with the neck above it.
    volume(cr, s.hip, s.neck, 16 * w, 18.5 * w, 13 * w, u.cloth);
    webbing(cr, s, p, u);
    volume(cr, s.neck, s.head, 7.5 * w, 7.5 * w, 7 * w, u.skin.darker(0.15));
    leg(cr, s.hip, s.kneeF, s.ankleF, p.fall, w, u.cloth, true);
    head(cr, s, p, u);
    rifle(cr, s);
    arm(cr, s.shoulder, s.elbowFront, s.handFront, w, u.cloth, u.hands);
}

struct Box {
    double x1, y1, x2, y2;   // file units, y down
};

// Smallest upright box round the points, widened by pad on each side. It starts inside out so that
// the first point sets all four edges, and y is negated to go from joints to file units. The list
// must not be empty.
Box around(std::initializer_list<Vec> points, double pad)
{
    Box b {1e9, 1e9, -1e9, -1e9};
    for (Vec v : points) {
        b.x1 = std::min(b.x1, v.x - pad);
        b.x2 = std::max(b.x2, v.x + pad);
        b.y1 = std::min(b.y1, -v.y - pad);
        b.y2 = std::max(b.y2, -v.y + pad);
    }
    return b;
}

// The head, the chest, the belly and hips, the legs. A broad build widens the body's boxes with
// the body; a narrow one keeps the rifleman's, which the battle's balance is set on.
std::array<Box, 4> collideBoxes(const Pose& p, double build)
{
    const Skeleton s = skeletonOf(p);
    const double grow = std::max(1.0, build);
    return {around({s.head}, kHeadR + 1), around({s.neck, s.chestMid}, 8 * grow), around({s.chestMid, s.hip}, 8.5 * grow),
            around({s.hip, s.kneeB, s.kneeF, s.ankleB, s.ankleF}, 5.5 * grow)};
}

// ---- The actions ---------------------------------------------------------------------------

struct Step {
    Pose pose;
    int delay;   // ms
};

Pose standing(double bob, double headTilt)
{
    Pose p;
    p.hipY = 59 - bob;
    p.torso = 0.06;
    p.head = headTilt;
    p.thighB = -0.1;
    p.shinB = -0.08;
    p.thighF = 0.12;
    p.shinF = 0.06;
    p.rifle = -0.5;
    return p;
}

// Recoil lifts the rifle and leans the torso back: 0.1 raises the rifle from 0.02 to 0.12 and
// brings the torso from 0.12 to 0.06.
Pose aimingStand(double recoil)
{
    Pose p = standing(0, 0.05);
    p.thighB = -0.22;
    p.shinB = -0.2;
    p.thighF = 0.22;
    p.shinF = 0.12;
    p.hipY = 58;
    p.aiming = true;
    p.torso = 0.12 - recoil * 0.6;
    p.rifle = 0.02 + recoil;
    return p;
}

Pose walking(double phase)
{
    // Each leg swings about the hip; its knee bends while it is carried forward.
    Pose p;
    p.torso = 0.1;
    // The legs run half a cycle apart. At phase 0 both thighs hang straight down, the front shin
    // is bent back by 0.7 and the back leg is straight, so the hip height below comes to 4 + 55 =
    // 59.
    p.thighF = 0.42 * std::sin(phase);
    p.shinF = p.thighF - 0.7 * std::max(0.0, std::cos(phase));
    p.thighB = 0.42 * std::sin(phase + kPi);
    p.shinB = p.thighB - 0.7 * std::max(0.0, std::cos(phase + kPi));
    // The hip rides on whichever leg reaches lower, so that foot stays on the ground.
    p.hipY = 4 + std::max(kThigh * std::cos(p.thighF) + kShin * std::cos(p.shinF),
                          kThigh * std::cos(p.thighB) + kShin * std::cos(p.shinB));
    p.rifle = 0.55;
    p.rifleUp = -6;
    return p;
}

Pose kneeling(double lean, double rifle, bool aiming)
{
    Pose p;
    p.hipY = 30;
    p.hipX = -2;
    p.torso = 0.1 + lean;
    // The front thigh is nearly level with its shin upright, while the back knee rests low with
    // its shin flat behind. From a hip at 30 the back knee comes to about 5 and the front ankle to
    // about 2.4.
    p.thighF = 1.55;
    p.shinF = 0.0;
    p.thighB = -0.47;
    p.shinB = -1.57;
    p.aiming = aiming;
    p.rifle = rifle;
    return p;
}

// The pose is a copy, so one pose can serve for several stages of the fall.
Pose fallen(Pose p, double fall)
{
    p.fall = fall;
    return p;
}

// The order is that of kActionNames, since writeSprite() pairs the two by index; reordering one
// means reordering the other. Pushing in a step shifts the frame and tile numbers after it, which
// are worked out on writing.
std::array<std::vector<Step>, 8> actions()
{
    std::array<std::vector<Step>, 8> a;
    // Standing: stand, shoot, die, pace.
    a[0] = {{standing(0, 0), 260}, {standing(0.8, 0.03), 260}, {standing(1.2, 0.05), 260}, {standing(0.6, 0.02), 260}};
    // Only the second step of each shoot action has the flash, for 70 ms, and it is also the one
    // with the strongest recoil.
    Pose fire = aimingStand(0.1);
    fire.flash = true;
    a[1] = {{aimingStand(0), 90}, {fire, 70}, {aimingStand(0.05), 90}, {aimingStand(0), 110}};
    Pose hit = standing(0, -0.3);
    hit.torso = -0.25;
    hit.rifle = -0.9;
    Pose buckle = hit;
    buckle.hipY = 52;
    buckle.thighF = 0.5;
    buckle.shinF = -0.2;
    a[2] = {{hit, 100}, {fallen(buckle, 0.25), 100}, {fallen(buckle, 0.6), 100}, {fallen(buckle, 1.0), 100},
            {fallen(buckle, 1.35), 110}, {fallen(buckle, 1.52), 140}};
    // Six steps of pi / 3 make one full cycle, so the last leads back into the first.
    for (int i = 0; i < 6; ++i)
        a[3].push_back({walking(i * kPi / 3), 110});
    // Kneeling: stand, shoot, die, look around.
    a[4] = {{kneeling(0, -0.4, false), 280}, {kneeling(0.02, -0.38, false), 280}, {kneeling(0.04, -0.36, false), 280}};
    Pose kneelFire = kneeling(-0.06, 0.12, true);
    kneelFire.flash = true;
    a[5] = {{kneeling(0, 0.04, true), 90}, {kneelFire, 70}, {kneeling(-0.03, 0.08, true), 90}, {kneeling(0, 0.04, true), 110}};
    Pose kneelHit = kneeling(-0.3, -0.8, false);
    kneelHit.head = -0.3;
    a[6] = {{kneelHit, 100}, {fallen(kneelHit, 0.35), 100}, {fallen(kneelHit, 0.75), 100}, {fallen(kneelHit, 1.15), 110},
            {fallen(kneelHit, 1.45), 140}};
    a[7] = {{kneeling(0, -0.2, false), 200}, {kneeling(0.08, 0.05, true), 240}, {kneeling(0.1, 0.12, true), 240},
            {kneeling(0.02, -0.1, false), 200}};
    return a;
}

const std::array<const char*, 8> kActionNames = {"stand", "shoot", "die", "pace",
                                                 "kneel_stand", "kneel_shoot", "kneel_die", "kneel_look"};

// ---- Rendering and writing -----------------------------------------------------------------

struct Tile {
    Picture picture;
    int fileX, fileY;   // the element position: the tile's top-left corner in file units
};

// Cuts the picture down to its visible pixels and keeps where they were. A crop that starts at
// column 100, row 20 gets the position (-30, -124), measured from the feet at (130, 144). At least
// one pixel must be visible, or there is no box to cut.
Tile cropped(Picture picture)
{
    int x1 = picture.width, y1 = picture.height, x2 = -1, y2 = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.at(x, y)[3] > 0) {
                x1 = std::min(x1, x);
                y1 = std::min(y1, y);
                x2 = std::max(x2, x);
                y2 = std::max(y2, y);
            }
    // One pixel of margin on each side, held inside the picture.
    x1 = std::max(0, x1 - 1);
    y1 = std::max(0, y1 - 1);
    x2 = std::min(picture.width - 1, x2 + 1);
    y2 = std::min(picture.height - 1, y2 + 1);
    Picture out(x2 - x1 + 1, y2 - y1 + 1);
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            std::copy(picture.at(x, y), picture.at(x, y) + 4, out.at(x - x1, y - y1));
    return {std::move(out), x1 - static_cast<int>(kFeetX), y1 - static_cast<int>(kFeetY)};
}

Tile figureTile(const Pose& pose, const Uniform& u)
{
    Canvas canvas(kCanvasW, kCanvasH);
    Pose still = pose;
    still.flash = false;
    drawFigure(canvas.cr(), still, u);
    return cropped(canvas.picture());
}

// A flame pointing right, with its root at the middle of the left edge. Its size, 30 by 22, is
// repeated as plain numbers in writeSprite(), where it widens the frame bounds.
Picture flashPicture()
{
    Canvas c(30, 22);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 0, 11);
    const double pts[][2] = {{10, 4}, {14, 0}, {17, 6}, {30, 11}, {17, 16}, {14, 22}, {10, 18}};
    for (const auto& p : pts)
        cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(8, 11, 1, 12, 11, 16);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.85, 0.3, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.45, 0.1, 0.7);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern, so this gives up only ours.
    cairo_pattern_destroy(g);
    return c.picture();
}

struct FrameOut {
    std::vector<std::array<int, 3>> elements;   // tile index, x, y
    Box bounds;
    std::array<Box, 4> collide;
};

// Rounds to the nearest whole number and keeps it within the range of a short, where a plain cast
// could wrap.
short clampShort(double v) { return static_cast<short>(std::lround(std::clamp(v, -32000.0, 32000.0))); }

} // namespace

// Only registers npc1 to npc4; the drawing happens in writeSprite(), which picks the uniform by
// spriteKind.
void addSprites(Table& table)
{
    for (int kind = 1; kind <= 4; ++kind) {
        Entry e;
        e.name = "npc" + std::to_string(kind) + ".sprite";
        e.kind = Kind::Sprite;
        e.spriteKind = kind;
        table.push_back(e);
    }
}

bool writeSprite(const Entry& entry, const std::string& outDir, Written& out)
{
    const Uniform u = uniformOf(entry.spriteKind);
    const auto acts = actions();
    std::vector<Tile> tiles;
    std::vector<FrameOut> frames;
    std::array<std::vector<std::pair<int, int>>, 8> sequences;   // frame index, delay
    tiles.push_back({flashPicture(), 0, 0});
    for (std::size_t a = 0; a < acts.size(); ++a)
        for (const Step& step : acts[a]) {
            Tile t = figureTile(step.pose, u);
            FrameOut f;
            f.elements.push_back({static_cast<int>(tiles.size()), t.fileX, t.fileY});
            f.bounds = {static_cast<double>(t.fileX), static_cast<double>(t.fileY),
                        static_cast<double>(t.fileX + t.picture.width), static_cast<double>(t.fileY + t.picture.height)};
            if (step.pose.flash) {
                const Skeleton s = skeletonOf(step.pose);
                const int fx = static_cast<int>(std::lround(s.muzzle.x - 2)), fy = static_cast<int>(std::lround(-s.muzzle.y - 11));
                f.elements.push_back({0, fx, fy});
                f.bounds.x1 = std::min(f.bounds.x1, static_cast<double>(fx));
                f.bounds.y1 = std::min(f.bounds.y1, static_cast<double>(fy));
                f.bounds.x2 = std::max(f.bounds.x2, static_cast<double>(fx + 30));
                f.bounds.y2 = std::max(f.bounds.y2, static_cast<double>(fy + 22));
            }
            f.collide = collideBoxes(step.pose, u.build);
            for (Box& b : f.collide) {
                b.x1 = std::max(b.x1, f.bounds.x1);
                b.y1 = std::max(b.y1, f.bounds.y1);
                b.x2 = std::min(b.x2, f.bounds.x2);
                b.y2 = std::min(b.y2, f.bounds.y2);
            }
            tiles.push_back(std::move(t));
            sequences[a].push_back({static_cast<int>(frames.size()), step.delay});
            frames.push_back(std::move(f));
        }

    // The sheet.
    std::vector<PackedFrame> placed;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        placed.push_back({std::to_string(i), 0, 0, tiles[i].picture.width, tiles[i].picture.height});
    const auto sheetSize = packFrames(placed);
    Picture sheet(sheetSize.first, sheetSize.second);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        sheet.blit(tiles[i].picture, placed[i].x, placed[i].y);

    IO_OutputBuffer buffer;
    IO_OutputDataStream data;
    if (!buffer.Open(64 * 1024) || !data.Open(&buffer))
        return false;
    try {
        data.WriteInt(0x53505833);   // "SPX3"
        data.WriteByte(12);
        data.WriteShort(1);          // one bitmap, id 0
        data.WriteShort(0);
        data.WriteShort(static_cast<short>(sheet.width));
        data.WriteShort(static_cast<short>(sheet.height));
        data.WriteShort(1);          // one tile set: an explicit tile list over bitmap 0
        data.WriteByte(2);
        data.WriteShort(0);
        data.WriteShort(static_cast<short>(placed.size()));
        for (const PackedFrame& p : placed) {
            data.WriteShort(static_cast<short>(p.x));
            data.WriteShort(static_cast<short>(p.y));
            data.WriteShort(static_cast<short>(p.x + p.width));
            data.WriteShort(static_cast<short>(p.y + p.height));
        }
        data.WriteShort(static_cast<short>(frames.size()));
        for (const FrameOut& f : frames) {
            data.WriteInt(0);
            for (double v : {f.bounds.x1, f.bounds.y1, f.bounds.x2, f.bounds.y2})
                data.WriteShort(clampShort(v));
            data.WriteShort(static_cast<short>(f.elements.size()));
            for (const auto& el : f.elements) {
                data.WriteByte(1);       // a tile element
                data.WriteInt(0);
                data.WriteShort(0);      // tile set
                data.WriteShort(static_cast<short>(el[0]));
                data.WriteByte(0);       // no transform
                data.WriteShort(static_cast<short>(el[1]));
                data.WriteShort(static_cast<short>(el[2]));
            }
            data.WriteShort(static_cast<short>(f.collide.size()));
            for (const Box& b : f.collide)
                for (double v : {b.x1, b.y1, b.x2, b.y2})
                    data.WriteShort(clampShort(v));
        }
        data.WriteShort(static_cast<short>(sequences.size()));
        for (std::size_t a = 0; a < sequences.size(); ++a) {
            const std::string name = kActionNames[a];
            data.WriteByte(static_cast<char>(name.size()));
            data.WriteFull(name.data(), static_cast<int>(name.size()));
            data.WriteByte(1);   // every step carries a delay
            Box all {1e9, 1e9, -1e9, -1e9};
            for (const auto& item : sequences[a]) {
                const Box& b = frames[static_cast<std::size_t>(item.first)].bounds;
                all = {std::min(all.x1, b.x1), std::min(all.y1, b.y1), std::max(all.x2, b.x2), std::max(all.y2, b.y2)};
            }
            for (double v : {all.x1, all.y1, all.x2, all.y2})
                data.WriteShort(clampShort(v));
            data.WriteShort(static_cast<short>(sequences[a].size()));
            for (const auto& item : sequences[a]) {
                data.WriteShort(static_cast<short>(item.first));
                data.WriteInt(item.second);
            }
        }
    } catch (const IO_Exception&) {
        return false;
    }

    const std::string spritePath = outDir + "/" + entry.name;
    const std::string imageName = spriteImageName(entry.name);
    if (!makeParentDirs(spritePath) || !writePng(outDir + "/" + imageName, sheet))
        return false;
    IO_OutputFile file;
    const std::wstring widePath(spritePath.begin(), spritePath.end());
    if (!file.Open(widePath))
        return false;
    const int size = buffer.GetOutputSize();
    const bool ok = file.Write(buffer.GetBase(), size) == size;
    file.Close();
    if (!ok)
        return false;
    out.files.push_back(entry.name);
    out.files.push_back(imageName);
    out.pictures.emplace_back(imageName, std::move(sheet));
    return true;
}

} // namespace respack
