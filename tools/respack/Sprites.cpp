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

struct Uniform {
    Color cloth, clothDark, helmet, skin, gear;
    Headgear headgear;
};

// Colours and headgear by kind; the default branch serves kind 4 and whatever else is passed.
Uniform uniformOf(int kind)
{
    switch (kind) {
    case 1: return {rgb(0xB09A6A), rgb(0x7E6C48), rgb(0x9C8A5E), rgb(0xC99A72), rgb(0x5E4E32), Headgear::Boonie};
    case 2: return {rgb(0x5E6E34), rgb(0x3C4824), rgb(0x4A5A2A), rgb(0xB88A62), rgb(0x2E3820), Headgear::Helmet};
    case 3: return {rgb(0x70767A), rgb(0x4A5054), rgb(0x7A1E1A), rgb(0xC99A72), rgb(0x33383B), Headgear::Beret};
    default: return {rgb(0x2E3236), rgb(0x1C1F22), rgb(0x151719), rgb(0x9A7456), rgb(0x141618), Headgear::Balaclava};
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

// Draws the line twice: a dark stroke 2.4 wider, then the colour over it, which leaves an outline
// 1.2 wide on each side. The path is laid again because cairo_stroke() clears it.
void limb(cairo_t* cr, Vec a, Vec b, double width, const Color& c)
{
    cairo_move_to(cr, kFeetX + a.x, kFeetY - a.y);
    cairo_line_to(cr, kFeetX + b.x, kFeetY - b.y);
    cairo_set_line_width(cr, width + 2.4);
    setSource(cr, rgb(0x0E100A));
    cairo_stroke(cr);
    cairo_move_to(cr, kFeetX + a.x, kFeetY - a.y);
    cairo_line_to(cr, kFeetX + b.x, kFeetY - b.y);
    cairo_set_line_width(cr, width);
    setSource(cr, c);
    cairo_stroke(cr);
}

void drawFigure(cairo_t* cr, const Pose& p, const Uniform& u)
{
    const Skeleton s = skeletonOf(p);
    // The parts are painted from back to front, so the order of the calls decides what covers
    // what. Round caps close the joints between limbs.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Back leg and back arm in shadow.
    limb(cr, s.hip, s.kneeB, 11, u.clothDark);
    limb(cr, s.kneeB, s.ankleB, 10, u.clothDark);
    limb(cr, s.ankleB, s.ankleB + rotate({8, 0}, p.fall), 7, rgb(0x1A1610));
    limb(cr, s.shoulder, s.elbowRear, 8, u.clothDark);
    limb(cr, s.elbowRear, s.handRear, 7, u.clothDark);
    // Torso with webbing.
    limb(cr, s.hip, s.neck, 17, u.cloth);
    limb(cr, s.chestMid, s.shoulder, 15, u.gear);
    // Front leg.
    limb(cr, s.hip, s.kneeF, 11.5, u.cloth);
    limb(cr, s.kneeF, s.ankleF, 10.5, u.cloth);
    limb(cr, s.ankleF, s.ankleF + rotate({9, 0}, p.fall), 7.5, rgb(0x1A1610));
    // Head: face, helmet.
    const double hx = kFeetX + s.head.x, hy = kFeetY - s.head.y;
    cairo_arc(cr, hx, hy, kHeadR, 0, 2 * kPi);
    setSource(cr, u.skin);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.6);
    setSource(cr, rgb(0x0E100A));
    cairo_stroke(cr);
    const double up = -(p.torso + p.head + p.fall);   // the head's up direction, as a canvas angle
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, -up);
    switch (u.headgear) {
    case Headgear::Helmet:
        // With y down, the arc from pi to two pi runs over the top of the head, so it draws the
        // dome.
        cairo_arc(cr, -0.5, -1.5, kHeadR + 2.2, kPi, 2 * kPi);
        cairo_line_to(cr, kHeadR + 4, 0);
        cairo_line_to(cr, -kHeadR - 3, 0);
        cairo_close_path(cr);
        setSource(cr, u.helmet);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.6);
        setSource(cr, rgb(0x0E100A));
        cairo_stroke(cr);
        // Goggles on the brim.
        cairo_rectangle(cr, -2, -4.5, 9, 3.2);
        setSource(cr, rgb(0x2A3A40));
        cairo_fill(cr);
        break;
    case Headgear::Boonie:
        cairo_arc(cr, 0, -5, kHeadR - 1, kPi, 2 * kPi);
        cairo_close_path(cr);
        cairo_rectangle(cr, -kHeadR - 5, -6.5, 2 * kHeadR + 10, 2.8);
        setSource(cr, u.helmet);
        cairo_fill(cr);
        // The fill has used up the path, so the crown is traced again; the outline leaves out the
        // brim.
        cairo_arc(cr, 0, -5, kHeadR - 1, kPi, 2 * kPi);
        cairo_set_line_width(cr, 1.4);
        setSource(cr, rgb(0x0E100A));
        cairo_stroke(cr);
        break;
    case Headgear::Beret:
        cairo_save(cr);
        cairo_translate(cr, -2, -6);
        cairo_scale(cr, kHeadR + 3, 5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // The scale is undone before the stroke. The path keeps its oval shape, but the pen would
        // otherwise be stretched with it and give an uneven outline.
        cairo_restore(cr);
        setSource(cr, u.helmet);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.4);
        setSource(cr, rgb(0x0E100A));
        cairo_stroke(cr);
        break;
    case Headgear::Balaclava:
        cairo_arc(cr, 0, 0, kHeadR + 0.6, 0, 2 * kPi);
        setSource(cr, u.helmet);
        cairo_fill(cr);
        cairo_rectangle(cr, 1, -3.5, 8, 3.5);   // eye slit
        setSource(cr, u.skin);
        cairo_fill(cr);
        break;
    }
    cairo_rectangle(cr, 3, 0.5, 5, 2.2);   // shadow under the brow
    setSource(cr, rgb(0x1A1410, 0.7));
    cairo_fill(cr);
    cairo_restore(cr);
    // Pack on the back.
    {
        const Vec back = s.chestMid + rotate({-9, 4}, p.fall + p.torso * -1);
        cairo_save(cr);
        cairo_translate(cr, kFeetX + back.x, kFeetY - back.y);
        cairo_rotate(cr, p.torso + p.fall);
        roundRect(cr, -5, -9, 9, 20, 3);
        setSource(cr, u.gear);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.4);
        setSource(cr, rgb(0x0E100A));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Rifle.
    limb(cr, s.butt, s.muzzle, 4.2, rgb(0x2A2C2E));
    // Dividing by the rifle length gives a unit vector, because skeletonOf() sets the muzzle
    // exactly that far from the butt and a turn keeps distances. It also carries the fall, so
    // scope and stock follow the rifle.
    const Vec dir = {(s.muzzle.x - s.butt.x) / kRifleLength, (s.muzzle.y - s.butt.y) / kRifleLength};
    // (-dir.y, dir.x) is perpendicular to the barrel, so the scope sits 5 units above it at
    // whatever angle the rifle is held.
    const Vec scope0 = {s.butt.x + dir.x * 14 - dir.y * 5, s.butt.y + dir.y * 14 + dir.x * 5};
    const Vec scope1 = {s.butt.x + dir.x * 30 - dir.y * 5, s.butt.y + dir.y * 30 + dir.x * 5};
    limb(cr, scope0, scope1, 4, rgb(0x15171A));
    limb(cr, s.butt, {s.butt.x + dir.x * 12, s.butt.y + dir.y * 12}, 6.5, rgb(0x5A3E22));
    // Front arm over the rifle.
    limb(cr, s.shoulder, s.elbowFront, 8.5, u.cloth);
    limb(cr, s.elbowFront, s.handFront, 7.5, u.cloth);
    // The hands come last so that both show on top of the rifle, although the rear arm was drawn
    // behind the body.
    for (Vec h : {s.handRear, s.handFront}) {
        cairo_arc(cr, kFeetX + h.x, kFeetY - h.y, 3.2, 0, 2 * kPi);
        setSource(cr, u.skin);
        cairo_fill(cr);
    }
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

// The boxes do not turn with the body; they are fitted again to each pose's joints, so a fallen
// figure gets low, wide ones. The head box reaches 10.5 units from the head's centre, one more
// than its radius.
std::array<Box, 4> collideBoxes(const Pose& p)
{
    const Skeleton s = skeletonOf(p);
    return {around({s.head}, kHeadR + 1), around({s.neck, s.chestMid}, 8), around({s.chestMid, s.hip}, 8.5),
            around({s.hip, s.kneeB, s.kneeF, s.ankleB, s.ankleF}, 5.5)};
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
    // The flash is tile 0 and is shared by the frames that fire. Figure tiles follow one to a
    // frame, so frame 5 shows tile 6.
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
                // Puts the flash's root at the muzzle: it starts 2 units behind it, and half its
                // height, 11, goes above the barrel line.
                const int fx = static_cast<int>(std::lround(s.muzzle.x - 2)), fy = static_cast<int>(std::lround(-s.muzzle.y - 11));
                f.elements.push_back({0, fx, fy});
                f.bounds.x1 = std::min(f.bounds.x1, static_cast<double>(fx));
                f.bounds.y1 = std::min(f.bounds.y1, static_cast<double>(fy));
                f.bounds.x2 = std::max(f.bounds.x2, static_cast<double>(fx + 30));
                f.bounds.y2 = std::max(f.bounds.y2, static_cast<double>(fy + 22));
            }
            f.collide = collideBoxes(step.pose);
            // The padding can reach past the drawn pixels, so each box is cut back to the frame's
            // bounds.
            for (Box& b : f.collide) {
                b.x1 = std::max(b.x1, f.bounds.x1);
                b.y1 = std::max(b.y1, f.bounds.y1);
                b.x2 = std::min(b.x2, f.bounds.x2);
                b.y2 = std::min(b.y2, f.bounds.y2);
            }
            tiles.push_back(std::move(t));
            sequences[a].push_back({static_cast<int>(frames.size()), step.delay});
            // The frame's index was taken from the size just above, before this push; the same
            // goes for the tile's index and its push.
            frames.push_back(std::move(f));
        }

    // The sheet.
    std::vector<PackedFrame> placed;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        placed.push_back({std::to_string(i), 0, 0, tiles[i].picture.width, tiles[i].picture.height});
    // packFrames() supplies the positions read below. The code relies on placed[i] still being
    // tile i afterwards, both for the blit and for the tile list, which elements refer to by
    // index.
    const auto sheetSize = packFrames(placed);
    Picture sheet(sheetSize.first, sheetSize.second);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        sheet.blit(tiles[i].picture, placed[i].x, placed[i].y);

    IO_OutputBuffer buffer;
    IO_OutputDataStream data;
    // The file comes to roughly 3 KB, well within this size. It is finished in memory first, so an
    // error while encoding returns before anything is written to disk.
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
            // Corners are stored rather than sizes; the right and bottom edges lie one past the
            // last pixel.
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
            // The length goes in one byte ahead of the name, so a name must stay below 128
            // characters; the longest here has 11.
            data.WriteByte(static_cast<char>(name.size()));
            data.WriteFull(name.data(), static_cast<int>(name.size()));
            data.WriteByte(1);   // every step carries a delay
            // The sequence's bounds are the union of its frames' bounds, again starting inside out
            // so that the first frame sets each edge.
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
    // The image is written before the sprite file. A failure at either returns false without
    // adding to out, though files already written stay on disk.
    if (!makeParentDirs(spritePath) || !writePng(outDir + "/" + imageName, sheet))
        return false;
    IO_OutputFile file;
    const std::wstring widePath(spritePath.begin(), spritePath.end());
    if (!file.Open(widePath))
        return false;
    const int size = buffer.GetOutputSize();
    // A short write counts as failure, and the file is closed before the result is looked at.
    const bool ok = file.Write(buffer.GetBase(), size) == size;
    file.Close();
    if (!ok)
        return false;
    out.files.push_back(entry.name);
    out.files.push_back(imageName);
    // The sheet is moved away here, so it must not be used after this line.
    out.pictures.emplace_back(imageName, std::move(sheet));
    return true;
}

} // namespace respack
