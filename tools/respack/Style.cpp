/*
 * Draws the interface's look as cairo vector paths: framed plates, panels and buttons, small
 * icons, and pictures of guns and armour. The usual path through a function is to build an
 * outline, set a colour or gradient as the source, fill while keeping the outline, then stroke
 * that same outline. Cairo keeps the source and line width between calls, so a later stroke often
 * relies on what an earlier step set. The larger drawing functions bracket their work in
 * cairo_save and cairo_restore; the small helpers do not, and leave their path, source or both to
 * the caller. Y grows downward, so an angle of -kPi / 2 points up.
 */
#include "Style.h"

#include <algorithm>
#include <cmath>

namespace respack {

namespace {
// Standard C++ does not promise M_PI, so the angles here rest on this constant.
constexpr double kPi = 3.14159265358979323846;
}

// The colour stays the source for later fills and strokes alike until another source is set or a
// cairo_restore brings the old one back.
void setSource(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// Only adds the outline to the current path; the caller fills or strokes it. Calls can be stacked
// to paint several boxes at once, as iconPause does.
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    // Keeps opposite corners from overlapping. A 20 by 6 box asked for radius 12 gets min(12, 10,
    // 3) = 3, which makes its short ends half circles.
    r = std::min({r, w / 2, h / 2});
    // Without a fresh subpath, cairo_arc would draw a line from the current point to the start of
    // the first corner.
    cairo_new_sub_path(cr);
    // Runs clockwise from the top right corner. Cairo joins the end of one arc to the start of the
    // next with a straight line, which supplies three edges; closing the path adds the top one.
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// y0 and y1 are absolute user-space positions, not offsets into the shape. Parts of the shape
// beyond them take the nearer end colour, since cairo gradients pad by default.
void verticalGradient(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    // The context holds its own reference after cairo_set_source, so this gives up just the local
    // one and the gradient stays usable for the caller's fill.
    cairo_pattern_destroy(p);
}

// Expects an empty path, as a leftover one would be joined to the circle and filled with it. The
// source stays changed, so plate calls it inside its own save and restore.
void rivet(cairo_t* cr, double x, double y, double r)
{
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    // The bright inner circle sits up and to the left, which makes the light seem to come from
    // there. With r = 3.5 it is shifted by 1.4 both ways and has radius 0.35, well inside the
    // outer circle.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.4, r * 0.1, x, y, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.95, 0.87, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.35, 0.27, 0.1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Paints back to front: shadow, body with brass rim, dark inner line, sheen, rivets. Changing the
// order would let the body hide the details.
void plate(Canvas& c, double x, double y, double w, double h, const Color& base, double radius, bool rivets)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    // Drop shadow.
    roundRect(cr, x + 2, y + 3, w - 2, h - 2, radius);
    setSource(cr, rgb(0x000000, 0.35));
    cairo_fill(cr);
    // The canvas is given the rectangle of the body, not of the shadow. For a 100 by 40 plate at
    // 0, 0 the body covers 1, 1 to 98, 37, while the shadow reaches 100, 41.
    c.addPlate(x + 1, y + 1, w - 3, h - 4);
    roundRect(cr, x + 1, y + 1, w - 3, h - 4, radius);
    verticalGradient(cr, y, y + h, base.lighter(0.18), base.darker(0.3));
    // Keeps the outline so that the brass stroke below follows exactly the same edge. Half of that
    // 2.5 wide stroke falls outside the body.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    verticalGradient(cr, y, y + h, palette::brassLight, palette::brassDark);
    cairo_stroke(cr);
    // The radius shrinks along with the inset so that the inner corners run roughly parallel to
    // the rim; the floor of 1 keeps them from going to zero or below on small radii.
    roundRect(cr, x + 4.5, y + 4.5, w - 10, h - 10, std::max(1.0, radius - 3));
    cairo_set_line_width(cr, 1);
    setSource(cr, rgb(0x000000, 0.35));
    cairo_stroke(cr);
    // Sheen on the upper half.
    roundRect(cr, x + 5, y + 5, w - 11, (h - 10) * 0.45, std::max(1.0, radius - 4));
    verticalGradient(cr, y + 5, y + 5 + (h - 10) * 0.45, rgb(0xFFFFFF, 0.16), rgb(0xFFFFFF, 0.02));
    cairo_fill(cr);
    // Small plates go without rivets even when asked for them. The size grows with the height, 3
    // at h = 48, and stops at 3.5 from h = 56 on.
    if (rivets && w > 60 && h > 40) {
        const double r = std::min(3.5, h / 16);
        // The right and bottom offsets are larger because the body stops 2 short of the right side
        // and 3 short of the bottom. That puts the rivets 9 or 10 units inside the body at all
        // four corners.
        rivet(cr, x + 10, y + 10, r);
        rivet(cr, x + w - 12, y + 10, r);
        rivet(cr, x + 10, y + h - 13, r);
        rivet(cr, x + w - 12, y + h - 13, r);
    }
    cairo_restore(cr);
}

// The title tab straddles the top edge and rises 14 units above y, so the caller has to leave that
// room when a title is given.
void panel(Canvas& c, double x, double y, double w, double h, const std::string& title)
{
    cairo_t* cr = c.cr();
    cairo_save(cr);
    c.addPlate(x, y, w, h);
    roundRect(cr, x, y, w, h, 12);
    verticalGradient(cr, y, y + h, rgb(0x2E3819), rgb(0x161B0C));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setSource(cr, palette::khaki);
    cairo_stroke(cr);
    roundRect(cr, x + 6, y + 6, w - 12, h - 12, 8);
    cairo_set_line_width(cr, 1);
    setSource(cr, palette::khaki.with(0.35));
    cairo_stroke(cr);
    // Diagonal hazard stripes at the corners, the mark of the game's panels.
    for (int i = 0; i < 3; ++i) {
        // The loop only collects lines, bottom left and top right, and one stroke after it paints
        // all six. They lengthen outward from the corner: the first spans 6 units across and down,
        // the third 24.
        cairo_move_to(cr, x + 14 + i * 9, y + h - 8);
        cairo_line_to(cr, x + 8, y + h - 14 - i * 9);
        cairo_move_to(cr, x + w - 14 - i * 9, y + 8);
        cairo_line_to(cr, x + w - 8, y + 14 + i * 9);
    }
    cairo_set_line_width(cr, 3);
    setSource(cr, palette::brass.with(0.8));
    cairo_stroke(cr);
    if (!title.empty()) {
        // The tab fits the text plus 44 units, but leaves at least 20 free on both sides of the
        // panel. In a 400 wide panel a title measuring 150 gets a tab of 194, and one measuring
        // 500 is held to 360.
        const double tw = std::min(w - 40, c.textWidth(title, caption(22)) + 44);
        c.addPlate(x + (w - tw) / 2, y - 14, tw, 30);
        roundRect(cr, x + (w - tw) / 2, y - 14, tw, 30, 6);
        verticalGradient(cr, y - 14, y + 16, palette::brassLight, palette::brass.darker(0.2));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        setSource(cr, palette::brassDark);
        cairo_stroke(cr);
        // Starts from the common caption style and overrides it for a bright brass ground: dark
        // letters, and no dark outline around them.
        TextStyle t = caption(20);
        t.fill = palette::ink;
        t.outlineWidth = 0;
        c.textIn(title, x + (w - tw) / 2, y - 14, tw, 30, t);
    }
    cairo_restore(cr);
}

// The base text style, which brassText and the labels here adjust. The outline grows with the
// letters, 2 at size 24, and never drops below 1, which applies from size 12 down.
TextStyle caption(double size, Align align)
{
    TextStyle t;
    t.size = size;
    t.align = align;
    t.fill = palette::paper;
    t.outline = rgb(0x15180F, 0.9);
    t.outlineWidth = std::max(1.0, size / 12);
    return t;
}

TextStyle brassText(double size, Align align)
{
    // Must come first, since caption sets the fill that is replaced below; size, alignment and the
    // dark outline are kept from it.
    TextStyle t = caption(size, align);
    t.gradient = true;
    t.fill = palette::brassLight;
    t.fill2 = palette::brass.darker(0.15);
    return t;
}

// Puts a plate and an optional label together. An empty label leaves a bare plate, over which a
// caller can draw an icon.
void button(Canvas& c, double x, double y, double w, double h, const std::string& label, ButtonKind kind,
            bool pressed, double textSize)
{
    // Also serves as the colour for a kind that matches none of the cases.
    Color base = palette::olive;
    switch (kind) {
    case ButtonKind::Olive: base = palette::olive; break;
    case ButtonKind::Brass: base = rgb(0xA57F2C); break;
    case ButtonKind::Steel: base = palette::steel; break;
    case ButtonKind::Red: base = rgb(0x9C2E22); break;
    }
    // A pressed button is darker and sits 2 units lower, label included. The plate is given h - 2
    // as its height, so the shift still ends at y + h: with h = 50 it runs from y + 2 to y + 50.
    const double dy = pressed ? 2 : 0;
    if (pressed)
        base = base.darker(0.28);
    // The corners scale with the height until they reach 12: h = 32 gives 10, and from 38.4 on the
    // cap holds.
    plate(c, x, y + dy, w, h - 2, base, std::min(12.0, h / 3.2), false);
    if (!label.empty()) {
        // A textSize of zero or less means automatic: half the height, at most 30. A 48 high
        // button gets size 24.
        TextStyle t = caption(textSize > 0 ? textSize : std::min(h * 0.5, 30.0));
        if (pressed)
            t.fill = palette::brassLight;
        c.textIn(label, x + 6, y + dy, w - 12, h - 4, t);
    }
}

void iconCoin(cairo_t* cr, double cx, double cy, double r)
{
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.6);
    cairo_pattern_add_color_stop_rgb(p, 0.7, 0.85, 0.63, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.5, 0.35, 0.08);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_line_width(cr, std::max(1.0, r * 0.12));
    setSource(cr, palette::brassDark);
    cairo_stroke(cr);
    // The stroke before this emptied the path, so the inner ring starts clean, with no line
    // linking it to the rim.
    cairo_arc(cr, cx, cy, r * 0.68, 0, 2 * kPi);
    cairo_set_line_width(cr, std::max(0.8, r * 0.08));
    setSource(cr, rgb(0x8A6418, 0.8));
    cairo_stroke(cr);
    // A star stamped in the middle.
    cairo_move_to(cr, cx, cy - r * 0.45);
    // Ten steps of 36 degrees starting from the top tip. Odd steps land on the inner radius and
    // even ones on the outer, giving five points; step 10 comes back to the start.
    for (int i = 1; i <= 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double rr = (i % 2) ? r * 0.2 : r * 0.45;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    setSource(cr, rgb(0x8A6418, 0.9));
    cairo_fill(cr);
    cairo_restore(cr);
}

// cx, cy is the centre and r the distance to the tips. The stroke is centred on the outline, so
// the inked star reaches a little beyond r.
void iconStar(cairo_t* cr, double cx, double cy, double r, bool filled)
{
    cairo_save(cr);
    cairo_move_to(cr, cx, cy - r);
    for (int i = 1; i <= 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double rr = (i % 2) ? r * 0.42 : r;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    // Both branches fill, keep the outline, and leave the edge colour as the source. The shared
    // stroke after them depends on that order.
    if (filled) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.92, 0.55);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.85, 0.55, 0.12);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
        setSource(cr, palette::brassDark);
    } else {
        setSource(cr, rgb(0x20251A, 0.75));
        cairo_fill_preserve(cr);
        setSource(cr, palette::khaki.with(0.8));
    }
    cairo_set_line_width(cr, std::max(1.5, r * 0.12));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void iconMedkit(cairo_t* cr, double cx, double cy, double s)
{
    // A first-aid sign: a white cross on a green case.
    cairo_save(cr);
    // s is the full width of the case, and its height is 0.76 of that, centred on cy.
    roundRect(cr, cx - s / 2, cy - s * 0.38, s, s * 0.76, s * 0.12);
    verticalGradient(cr, cy - s * 0.38, cy + s * 0.38, rgb(0x2FA35A), rgb(0x145E30));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(1.0, s * 0.05));
    setSource(cr, palette::ink);
    cairo_stroke(cr);
    // A handle on top and a sheen, so it reads as a case and not a flag.
    roundRect(cr, cx - s * 0.16, cy - s * 0.47, s * 0.32, s * 0.11, s * 0.04);
    // The ink set for the case outline is still the source here, so the handle comes out in the
    // same colour.
    cairo_set_line_width(cr, std::max(1.0, s * 0.05));
    cairo_stroke(cr);
    // a is half the thickness of a bar and b half its length. For s = 100 the cross has bars 22
    // thick and 54 long.
    const double a = s * 0.11, b = s * 0.27;
    const double cross[12][2] = {{-a, -b}, {a, -b}, {a, -a}, {b, -a}, {b, a}, {a, a},
                                 {a, b}, {-a, b}, {-a, a}, {-b, a}, {-b, -a}, {-a, -a}};
    cairo_move_to(cr, cx + cross[0][0], cy + cross[0][1]);
    // Starts again at the first point, which adds a segment of no length and leaves the shape
    // unchanged.
    for (const auto& p : cross)
        cairo_line_to(cr, cx + p[0], cy + p[1]);
    cairo_close_path(cr);
    setSource(cr, rgb(0xFBFBF4));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(0.8, s * 0.025));
    setSource(cr, rgb(0x0E3A1E));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void iconClock(cairo_t* cr, double cx, double cy, double r)
{
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setSource(cr, palette::paper);
    cairo_fill_preserve(cr);
    // Half of the rim lies outside the circle, so the clock really reaches 1.1 r.
    cairo_set_line_width(cr, r * 0.2);
    setSource(cr, palette::brass);
    cairo_stroke(cr);
    cairo_set_line_width(cr, r * 0.14);
    setSource(cr, palette::ink);
    // The hands are two separate lines from the centre, painted by one stroke. They show a fixed
    // position, not a real time.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.62);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.45, cy + r * 0.1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The colour comes from the caller and is used throughout; it is set once because neither the
// strokes nor the final fill change the source.
void iconTarget(cairo_t* cr, double cx, double cy, double r, const Color& color)
{
    cairo_save(cr);
    setSource(cr, color);
    cairo_set_line_width(cr, std::max(1.5, r * 0.12));
    cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * kPi);
    // The rings are stroked one at a time. With both in one path, cairo_arc would add a line from
    // the end of the first to the start of the second.
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.3, 0, 2 * kPi);
    cairo_stroke(cr);
    // The four hairs run inward from r to 0.45 r, so they cross the ring at 0.72 r and stop before
    // the one at 0.3 r.
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx - r * 0.45, cy);
    cairo_move_to(cr, cx + r, cy);
    cairo_line_to(cr, cx + r * 0.45, cy);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy - r * 0.45);
    cairo_move_to(cr, cx, cy + r);
    cairo_line_to(cr, cx, cy + r * 0.45);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.08, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}

// x is the rear end and y the centre line; length runs to the tip of the bullet. The rim stands a
// little beyond the thickness t, reaching 0.56 t above and below y.
void iconCartridge(cairo_t* cr, double x, double y, double length, double t)
{
    cairo_save(cr);
    // At length 100 the case takes 68 units, its shoulder begins to narrow at about 55.8, and the
    // bullet fills the remaining 32.
    const double caseLen = length * 0.68;
    // Brass case.
    cairo_move_to(cr, x, y - t / 2);
    cairo_line_to(cr, x + caseLen * 0.82, y - t / 2);
    cairo_line_to(cr, x + caseLen, y - t * 0.32);
    cairo_line_to(cr, x + caseLen, y + t * 0.32);
    cairo_line_to(cr, x + caseLen * 0.82, y + t / 2);
    cairo_line_to(cr, x, y + t / 2);
    cairo_close_path(cr);
    verticalGradient(cr, y - t / 2, y + t / 2, palette::brassLight, palette::brassDark);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(0.8, t * 0.08));
    setSource(cr, rgb(0x3A2A0A));
    cairo_stroke(cr);
    // Copper bullet.
    cairo_move_to(cr, x + caseLen, y - t * 0.32);
    cairo_curve_to(cr, x + length * 0.9, y - t * 0.3, x + length, y - t * 0.08, x + length, y);
    cairo_curve_to(cr, x + length, y + t * 0.08, x + length * 0.9, y + t * 0.3, x + caseLen, y + t * 0.32);
    cairo_close_path(cr);
    // Shaded over the full thickness of the case, not the narrower bullet, so that light and dark
    // fall at the same heights on both.
    verticalGradient(cr, y - t / 2, y + t / 2, rgb(0xF0A868), rgb(0x7A3A18));
    cairo_fill_preserve(cr);
    setSource(cr, rgb(0x3A1A0A));
    cairo_stroke(cr);
    // Rim.
    cairo_rectangle(cr, x, y - t * 0.56, t * 0.18, t * 1.12);
    setSource(cr, palette::brassDark);
    cairo_fill(cr);
    cairo_restore(cr);
}

void iconWrench(cairo_t* cr, double cx, double cy, double s)
{
    cairo_save(cr);
    // Moving the origin first makes the turn happen about cx, cy. The tool is then drawn upright
    // around 0, 0 and the eighth turn leans its head to the upper left.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -kPi / 4);
    // A wide ink line goes under a narrower steel one along the same path, which leaves a dark
    // edge of 0.03 s on both sides of the handle.
    cairo_set_line_width(cr, s * 0.16);
    setSource(cr, palette::ink);
    cairo_move_to(cr, 0, -s * 0.3);
    cairo_line_to(cr, 0, s * 0.4);
    cairo_stroke(cr);
    cairo_set_line_width(cr, s * 0.1);
    setSource(cr, palette::steelLight);
    cairo_move_to(cr, 0, -s * 0.3);
    cairo_line_to(cr, 0, s * 0.4);
    cairo_stroke(cr);
    cairo_arc(cr, 0, -s * 0.32, s * 0.18, 0, 2 * kPi);
    setSource(cr, palette::steelLight);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.04);
    setSource(cr, palette::ink);
    cairo_stroke(cr);
    // The gap of the jaw is painted in ink over the head, not cut out, so it has to come after the
    // head.
    cairo_rectangle(cr, -s * 0.06, -s * 0.52, s * 0.12, s * 0.2);
    setSource(cr, palette::ink);
    cairo_fill(cr);
    cairo_restore(cr);
}

void iconPadlock(cairo_t* cr, double cx, double cy, double s)
{
    cairo_save(cr);
    cairo_set_line_width(cr, s * 0.12);
    setSource(cr, palette::steelLight);
    // From kPi to 2 * kPi the arc passes over the top and ends on the right, where the next line
    // carries on down as the right leg. The left leg needs its own move.
    cairo_arc(cr, cx, cy - s * 0.1, s * 0.24, kPi, 2 * kPi);
    cairo_line_to(cr, cx + s * 0.24, cy + s * 0.05);
    cairo_move_to(cr, cx - s * 0.24, cy - s * 0.1);
    cairo_line_to(cr, cx - s * 0.24, cy + s * 0.05);
    cairo_stroke(cr);
    // Drawn after the shackle so that it covers the ends of the legs, which reach 0.05 s into the
    // body.
    roundRect(cr, cx - s * 0.36, cy, s * 0.72, s * 0.5, s * 0.08);
    verticalGradient(cr, cy, cy + s * 0.5, palette::brassLight, palette::brassDark);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.04);
    setSource(cr, palette::ink);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy + s * 0.2, s * 0.06, 0, 2 * kPi);
    // The keyhole, a circle and a slot below it, is filled with the ink left over from the outline
    // stroke.
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.025, cy + s * 0.2, s * 0.05, s * 0.16);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The outline is symmetric about cy. The head runs from 0.42 s left to 0.18 s right of the centre,
// and the shaft goes on to 0.42 s.
void iconArrowLeft(cairo_t* cr, double cx, double cy, double s, const Color& color)
{
    cairo_save(cr);
    cairo_move_to(cr, cx - s * 0.42, cy);
    cairo_line_to(cr, cx + s * 0.18, cy - s * 0.42);
    cairo_line_to(cr, cx + s * 0.18, cy - s * 0.16);
    cairo_line_to(cr, cx + s * 0.42, cy - s * 0.16);
    cairo_line_to(cr, cx + s * 0.42, cy + s * 0.16);
    cairo_line_to(cr, cx + s * 0.18, cy + s * 0.16);
    cairo_line_to(cr, cx + s * 0.18, cy + s * 0.42);
    cairo_close_path(cr);
    setSource(cr, color);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(1.5, s * 0.06));
    setSource(cr, palette::ink);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void iconPause(cairo_t* cr, double cx, double cy, double s)
{
    cairo_save(cr);
    roundRect(cr, cx - s * 0.3, cy - s * 0.35, s * 0.2, s * 0.7, s * 0.05);
    // roundRect opens a subpath of its own, so both bars stay in one path and share the fill and
    // the stroke. They are 0.2 s wide with a gap of 0.2 s between them.
    roundRect(cr, cx + s * 0.1, cy - s * 0.35, s * 0.2, s * 0.7, s * 0.05);
    setSource(cr, palette::paper);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(1.0, s * 0.05));
    setSource(cr, palette::ink);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Takes no position: it fills a square of the given size from the origin, so the caller moves the
// origin first.
void iconCloseButton(cairo_t* cr, double size)
{
    const double c = size / 2, arm = size * 0.185;
    cairo_save(cr);
    // Leaves room for the rim. At size 100 the radius is 43.5 and half the 6 wide stroke adds 3,
    // so a margin of 3.5 remains at the sides.
    cairo_arc(cr, c, c, size * 0.435, 0, 2 * kPi);
    verticalGradient(cr, size * 0.07, size * 0.93, rgb(0xD0503A), palette::redDark);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, size * 0.06);
    setSource(cr, palette::brassLight);
    cairo_stroke(cr);
    cairo_move_to(cr, c - arm, c - arm);
    cairo_line_to(cr, c + arm, c + arm);
    cairo_move_to(cr, c + arm, c - arm);
    cairo_line_to(cr, c - arm, c + arm);
    cairo_set_line_width(cr, size * 0.11);
    setSource(cr, palette::paper);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void iconSkull(cairo_t* cr, double cx, double cy, double s)
{
    cairo_save(cr);
    cairo_arc(cr, cx, cy - s * 0.08, s * 0.36, 0, 2 * kPi);
    // Skull and jaw overlap in one path. Both are drawn in the same direction, so cairo's default
    // winding rule fills the overlap as well and no seam shows.
    roundRect(cr, cx - s * 0.2, cy + s * 0.1, s * 0.4, s * 0.3, s * 0.06);
    setSource(cr, palette::paper);
    cairo_fill(cr);
    setSource(cr, palette::ink);
    cairo_arc(cr, cx - s * 0.14, cy - s * 0.06, s * 0.1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, cx + s * 0.14, cy - s * 0.06, s * 0.1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy + s * 0.04);
    cairo_line_to(cr, cx - s * 0.05, cy + s * 0.13);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.13);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, s * 0.04);
    // Three lines at -0.09 s, 0 and 0.09 s split the jaw into four teeth and end at its lower
    // edge.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx + i * s * 0.09, cy + s * 0.26);
        cairo_line_to(cr, cx + i * s * 0.09, cy + s * 0.4);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

// cx, cy is the centre of the disc, not of the whole medal: the ribbon rises to 1.9 r above it. An
// unearned medal keeps its shape and turns grey.
void iconMedal(cairo_t* cr, double cx, double cy, double r, int kind, bool earned)
{
    cairo_save(cr);
    // Pairs of ribbon colour and centre stripe colour, one pair for each value of k.
    static const int ribbons[5][2] = {
        {0x2F5F2A, 0xC9A13B}, {0x8A1E1E, 0xF2EBD9}, {0x23416E, 0xC9A13B}, {0x5B2A6E, 0xF2EBD9}, {0x1E1E1E, 0xE0B040}};
    // The second step brings negative kinds into 0 to 4, since % keeps the sign in C++: -1 gives
    // -1, then 4. Kind 7 gives 2.
    const int k = ((kind % 5) + 5) % 5;
    // Ribbon.
    cairo_move_to(cr, cx - r * 0.7, cy - r * 1.9);
    cairo_line_to(cr, cx + r * 0.7, cy - r * 1.9);
    cairo_line_to(cr, cx + r * 0.45, cy - r * 0.6);
    cairo_line_to(cr, cx - r * 0.45, cy - r * 0.6);
    cairo_close_path(cr);
    setSource(cr, earned ? rgb(ribbons[k][0]) : rgb(0x3A3D36));
    // The ribbon's foot reaches 0.6 r above the centre, inside the disc, which is painted later
    // and hides the end.
    cairo_fill(cr);
    cairo_rectangle(cr, cx - r * 0.14, cy - r * 1.9, r * 0.28, r * 1.3);
    setSource(cr, earned ? rgb(ribbons[k][1]) : rgb(0x55584F));
    cairo_fill(cr);
    // Disc with a star.
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    if (earned) {
        cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.93, 0.6);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.62, 0.44, 0.1);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(p);
    } else {
        setSource(cr, rgb(0x45483F));
        cairo_fill_preserve(cr);
    }
    cairo_set_line_width(cr, std::max(1.0, r * 0.1));
    setSource(cr, earned ? palette::brassDark : rgb(0x25271F));
    cairo_stroke(cr);
    // The kind also sets the number of points, 5 to 9, so medals differ by shape as well as by
    // ribbon. With k = 2 the loop below takes 14 steps of about 25.7 degrees for seven points.
    const int points = 5 + k;
    cairo_move_to(cr, cx, cy - r * 0.62);
    for (int i = 1; i <= points * 2; ++i) {
        const double a = -kPi / 2 + i * kPi / points;
        const double rr = (i % 2) ? r * 0.28 : r * 0.62;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    setSource(cr, earned ? rgb(0x8A6418) : rgb(0x2A2C25));
    cairo_fill(cr);
    cairo_restore(cr);
}

void iconShield(cairo_t* cr, double cx, double cy, double s, const Color& color)
{
    cairo_save(cr);
    cairo_move_to(cr, cx, cy - s * 0.45);
    // Four curves run clockwise from the top: right shoulder, right side down to the tip, then the
    // same two mirrored. A change to one side needs the matching change on the other.
    cairo_curve_to(cr, cx + s * 0.2, cy - s * 0.35, cx + s * 0.35, cy - s * 0.38, cx + s * 0.4, cy - s * 0.38);
    cairo_curve_to(cr, cx + s * 0.42, cy + s * 0.05, cx + s * 0.3, cy + s * 0.3, cx, cy + s * 0.48);
    cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.3, cx - s * 0.42, cy + s * 0.05, cx - s * 0.4, cy - s * 0.38);
    cairo_curve_to(cr, cx - s * 0.35, cy - s * 0.38, cx - s * 0.2, cy - s * 0.35, cx, cy - s * 0.45);
    cairo_close_path(cr);
    verticalGradient(cr, cy - s / 2, cy + s / 2, color.lighter(0.25), color.darker(0.3));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(1.0, s * 0.05));
    setSource(cr, palette::ink);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void iconLungs(cairo_t* cr, double cx, double cy, double s, const Color& color)
{
    cairo_save(cr);
    // side takes the values -1 and 1, mirroring one lobe across cx. Both lobes gather in one path
    // and are painted together after the loop.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * s * 0.06, cy - s * 0.2);
        cairo_curve_to(cr, cx + side * s * 0.45, cy - s * 0.35, cx + side * s * 0.5, cy + s * 0.3,
                       cx + side * s * 0.35, cy + s * 0.38);
        cairo_curve_to(cr, cx + side * s * 0.2, cy + s * 0.42, cx + side * s * 0.08, cy + s * 0.3,
                       cx + side * s * 0.06, cy - s * 0.2);
        cairo_close_path(cr);
    }
    setSource(cr, color);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(1.0, s * 0.05));
    setSource(cr, palette::ink);
    cairo_stroke(cr);
    // The windpipe uses the ink left as the source by the outline stroke. It ends just below the
    // inner tops of the lobes, so it seems to enter between them.
    cairo_move_to(cr, cx, cy - s * 0.45);
    cairo_line_to(cr, cx, cy - s * 0.15);
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
    cairo_restore(cr);
}

std::string gunName(int gun, const Lang& lang)
{
    // Invented names that say what each gun is: the bolt-action starter, the semi-automatic
    // marksman rifle, the heavier precision rifle and the heavy anti-materiel rifle.
    static const char* zh[4] = {"新兵栓动步枪", "射手半自动步枪", "远哨精确步枪", "铁砧反器材步枪"};
    static const char* en[4] = {"RECRUIT BOLT-ACTION", "MARKSMAN SEMI-AUTO", "LONGWATCH PRECISION",
                                "ANVIL ANTI-MATERIEL"};
    // The mask keeps the index within 0 to 3, so 4 names the same gun as 0. drawGun applies the
    // same mask, so the order of these tables has to follow its cases for name and picture to
    // agree.
    return lang.english ? en[gun & 3] : zh[gun & 3];
}

std::string armourName(int item, const Lang& lang)
{
    // The order matches the values drawArmour tests: 0 is the empty hanger, 1 the vest, 2 the one
    // with plates.
    static const char* zh[3] = {"无护甲", "野战防弹背心", "重型插板护甲"};
    static const char* en[3] = {"NO ARMOUR", "FIELD VEST", "PLATE ARMOUR"};
    return lang.english ? en[item % 3] : zh[item % 3];
}

namespace {

// Lets an outline be written as nested braces in the calls to part.
struct Pt {
    double x, y;
};

// A closed outline filled with a top-to-bottom shade of a colour and inked.
void part(cairo_t* cr, std::initializer_list<Pt> outline, const Color& color, double top, double bottom)
{
    // The first point is read without a check, so an outline needs at least one.
    auto p = outline.begin();
    cairo_move_to(cr, p->x, p->y);
    for (++p; p != outline.end(); ++p)
        cairo_line_to(cr, p->x, p->y);
    cairo_close_path(cr);
    // The range comes from the caller and is not measured from the outline, so a part can share
    // its shading with a larger whole.
    verticalGradient(cr, top, bottom, color.lighter(0.3), color.darker(0.3));
    cairo_fill_preserve(cr);
    setSource(cr, palette::ink);
    // The line width is whatever the caller has set, which also holds for box and sight, as they
    // draw through here.
    cairo_stroke(cr);
}

void box(cairo_t* cr, double x, double y, double w, double h, const Color& color)
{
    part(cr, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, color, y, y + h);
}

// A telescopic sight from x0 to x1 on the tube's centre line cy, with an objective bell of the
// given height at the front, and its rings down to the rail at railY.
void sight(cairo_t* cr, double x0, double x1, double cy, double tube, double bell, double railY)
{
    const Color body = rgb(0x2A2F33);
    // The rings sit at 30 and 66 percent of the length: for a sight from 108 to 182, at about 130
    // and 157. They start at the centre line and are drawn first, so the tube covers their upper
    // part.
    for (const double rx : {x0 + (x1 - x0) * 0.3, x0 + (x1 - x0) * 0.66})
        box(cr, rx - 4, cy, 8, railY - cy, rgb(0x1C2023));
    // From the rear: an eyepiece 1.5 times as high as the tube, narrowing over 14 units, then the
    // tube, a cone from 24 to 12 before the front, and the bell. The sight must therefore be
    // longer than 38 units.
    part(cr, {{x0, cy - tube * 0.75}, {x0 + 14, cy - tube / 2}, {x1 - 24, cy - tube / 2}, {x1 - 12, cy - bell / 2},
              {x1, cy - bell / 2}, {x1, cy + bell / 2}, {x1 - 12, cy + bell / 2}, {x1 - 24, cy + tube / 2},
              {x0 + 14, cy + tube / 2}, {x0, cy + tube * 0.75}},
         body, cy - bell / 2, cy + bell / 2);
    box(cr, (x0 + x1) / 2 - 5, cy - tube / 2 - 6, 10, 6, body);   // turret
    // The lens, a pale strip just inside the front edge. It is filled without ink, so the outline
    // of the bell stays visible around it.
    cairo_rectangle(cr, x1 - 3, cy - bell / 2 + 2, 2, bell - 4);
    setSource(cr, rgb(0x8FD0FF, 0.85));
    cairo_fill(cr);
}

} // namespace

void drawGun(cairo_t* cr, int gun, double x, double y, double w, double h)
{
    // Drawn in a 300 × 100 box and scaled into the target, muzzle to the right. Each kind has its
    // own stock, action, barrel, sight and magazine, so that the four read apart at card size.
    cairo_save(cr);
    // One scale for both axes keeps the proportions. A 150 by 100 target gives min(0.5, 1) = 0.5,
    // so the gun takes 150 by 50 and the translation moves it down by 25.
    const double s = std::min(w / 300, h / 100);
    cairo_translate(cr, x + (w - 300 * s) / 2, y + (h - 100 * s) / 2);
    cairo_scale(cr, s, s);
    // Set after scaling, so the pen shrinks with the picture: at scale 0.5 it draws 0.8 wide.
    // Round joins keep the sharp corners of the outlines from growing spikes.
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const Color steel = rgb(0x30353A), dark = rgb(0x1E2225);
    switch (gun & 3) {
    case 0: {
        // Bolt-action starter: one slim wooden stock from butt to fore-end, a slender barrel, a
        // short sight and a bolt handle with a ball knob; the magazine is inside the stock.
        const Color wood = rgb(0x8A5A30);
        // In all four guns the barrel comes first, so that the parts drawn after it cover its rear
        // end.
        box(cr, 150, 52, 140, 4, steel);                                         // barrel
        part(cr, {{8, 50}, {60, 52}, {112, 54}, {236, 54}, {240, 60}, {150, 64}, {128, 66}, {116, 80},
                  {104, 80}, {100, 68}, {62, 70}, {12, 82}},
             wood, 50, 82);
        box(cr, 112, 46, 62, 9, steel);                                          // receiver
        cairo_arc(cr, 114, 70, 7, 0, kPi);                                       // trigger guard
        setSource(cr, palette::ink);
        cairo_stroke(cr);
        sight(cr, 108, 182, 34, 9, 13, 46);
        // The thicker pen is for the bolt handle and comes after the sight, which would otherwise
        // be inked with it too. The cairo_restore at the end undoes it.
        cairo_set_line_width(cr, 3);
        setSource(cr, rgb(0x9AA6AD));
        cairo_move_to(cr, 164, 52);
        cairo_line_to(cr, 170, 66);
        cairo_stroke(cr);
        cairo_arc(cr, 171, 68, 4.5, 0, 2 * kPi);
        cairo_fill(cr);
        break;
    }
    case 1: {
        // Semi-automatic marksman rifle: a skeleton stock with a thumb hole, a curved magazine,
        // a long vented handguard, a flash hider and a compact sight.
        const Color wood = rgb(0x6B4326);
        box(cr, 210, 50, 72, 5, steel);                                          // barrel
        box(cr, 280, 48, 12, 9, dark);                                           // flash hider
        // The stock and its thumb hole are outlined in the same direction, so the default winding
        // rule would fill the hole. Even-odd leaves it open.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_move_to(cr, 10, 44);
        cairo_line_to(cr, 40, 44);
        cairo_line_to(cr, 96, 48);
        cairo_line_to(cr, 112, 48);
        cairo_line_to(cr, 112, 66);
        cairo_line_to(cr, 100, 84);
        cairo_line_to(cr, 88, 84);
        cairo_line_to(cr, 86, 68);
        cairo_line_to(cr, 40, 70);
        cairo_line_to(cr, 12, 80);
        cairo_close_path(cr);
        cairo_move_to(cr, 46, 54);
        cairo_line_to(cr, 84, 55);
        cairo_line_to(cr, 82, 63);
        cairo_line_to(cr, 48, 63);
        cairo_close_path(cr);
        verticalGradient(cr, 44, 84, wood.lighter(0.3), wood.darker(0.3));
        cairo_fill_preserve(cr);
        setSource(cr, palette::ink);
        cairo_stroke(cr);
        // Puts back the default rule for the parts that follow.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        box(cr, 110, 44, 64, 16, steel);                                         // receiver
        part(cr, {{140, 60}, {156, 60}, {162, 74}, {170, 88}, {156, 92}, {146, 78}}, dark, 60, 92);   // magazine
        part(cr, {{174, 45}, {232, 46}, {236, 50}, {236, 56}, {232, 60}, {174, 60}}, wood, 45, 60);   // handguard
        for (int i = 0; i < 4; ++i)
            box(cr, 184 + i * 12, 50, 6, 5, dark);
        cairo_arc(cr, 122, 64, 7, 0, kPi);
        setSource(cr, palette::ink);
        cairo_stroke(cr);
        sight(cr, 118, 176, 32, 8, 11, 44);
        break;
    }
    case 2: {
        // Heavier precision rifle: an olive chassis with an adjustable skeleton stock and a cheek
        // riser, a thick fluted barrel with a suppressor-like brake, a long sight with a large bell,
        // a straight box magazine and a folded bipod.
        const Color chassis = rgb(0x4E5A33);
        box(cr, 196, 48, 80, 8, steel);                                          // heavy barrel
        // Three marks of 12 units with gaps of 6 collect in the path, and the single stroke after
        // the loop inks them.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 204 + i * 18, 52);
            cairo_line_to(cr, 216 + i * 18, 52);
        }
        setSource(cr, palette::ink);
        cairo_stroke(cr);
        box(cr, 274, 45, 20, 14, dark);                                          // brake
        part(cr, {{6, 40}, {16, 40}, {16, 50}, {60, 50}, {60, 42}, {90, 42}, {98, 50}, {112, 50}, {112, 62},
                  {98, 62}, {18, 64}, {16, 82}, {6, 82}},
             chassis, 40, 82);                                                   // skeleton stock
        box(cr, 40, 68, 6, 14, chassis);                                         // monopod
        box(cr, 110, 44, 70, 18, chassis);                                       // receiver
        part(cr, {{122, 62}, {134, 62}, {130, 84}, {118, 84}}, dark, 62, 84);    // grip
        box(cr, 146, 62, 18, 22, dark);                                          // box magazine
        box(cr, 180, 46, 50, 14, chassis);                                       // fore-end
        box(cr, 196, 60, 52, 4, dark);                                           // folded bipod
        sight(cr, 104, 200, 30, 10, 18, 44);
        break;
    }
    // After the mask, 3 is the one value left for this branch.
    default: {
        // Heavy anti-materiel rifle: a long, tall receiver, a very thick barrel with a big slotted
        // muzzle brake, a straight stock with a recoil pad, a carrying handle, a large magazine ahead
        // of the grip and a bipod standing down.
        const Color body = rgb(0x3C4247);
        box(cr, 200, 46, 74, 10, steel);                                         // barrel
        box(cr, 268, 40, 28, 22, dark);                                          // muzzle brake
        for (int i = 0; i < 3; ++i)
            box(cr, 272 + i * 8, 44, 4, 14, rgb(0x0C0E0F));
        part(cr, {{4, 38}, {14, 38}, {14, 44}, {92, 44}, {92, 64}, {14, 70}, {14, 78}, {4, 78}}, body, 38, 78);
        box(cr, 2, 38, 6, 40, rgb(0x151718));                                    // recoil pad
        box(cr, 90, 38, 116, 26, body);                                          // receiver
        part(cr, {{108, 64}, {122, 64}, {118, 88}, {104, 88}}, dark, 64, 88);    // grip
        box(cr, 132, 64, 30, 24, dark);                                          // magazine
        cairo_set_line_width(cr, 3.2);
        setSource(cr, dark);
        // Both legs start from one point on the lower edge of the barrel and spread as they go
        // down.
        cairo_move_to(cr, 222, 56);
        cairo_line_to(cr, 210, 94);
        cairo_move_to(cr, 222, 56);
        cairo_line_to(cr, 238, 94);
        cairo_stroke(cr);
        // The legs needed a thicker pen; the sight inks its outlines with the current width, so
        // the usual 1.6 has to return first.
        cairo_set_line_width(cr, 1.6);
        sight(cr, 98, 196, 22, 12, 20, 38);
        break;
    }
    }
    cairo_restore(cr);
}

void drawArmour(cairo_t* cr, int item, double x, double y, double w, double h)
{
    cairo_save(cr);
    // The pictures are designed in a 120 by 120 box and centred as in drawGun. A 240 by 120 target
    // gives scale 1 and a shift of 60 to the right.
    const double s = std::min(w / 120, h / 120);
    cairo_translate(cr, x + (w - 120 * s) / 2, y + (h - 120 * s) / 2);
    cairo_scale(cr, s, s);
    cairo_set_line_width(cr, 2.5);
    if (item == 0) {
        // An empty hanger.
        setSource(cr, palette::steelLight);
        cairo_move_to(cr, 60, 18);
        // The hook and the triangle are separate subpaths, so closing the path joins just the
        // triangle, and one stroke draws both.
        cairo_curve_to(cr, 60, 8, 72, 8, 72, 18);
        cairo_move_to(cr, 60, 24);
        cairo_line_to(cr, 18, 50);
        cairo_line_to(cr, 102, 50);
        cairo_close_path(cr);
        cairo_stroke(cr);
        // This branch leaves early, so it has to balance the cairo_save itself; otherwise the
        // shift and scale would carry over into later drawing.
        cairo_restore(cr);
        return;
    }
    const Color base = item == 1 ? rgb(0x5B6B2E) : rgb(0x3E4448);
    // Vest body.
    cairo_move_to(cr, 30, 14);
    cairo_line_to(cr, 48, 14);
    // The neckline. With its control points at 30 the curve dips to about y = 26, which stays
    // above the chest plate that starts at 34.
    cairo_curve_to(cr, 52, 30, 68, 30, 72, 14);
    cairo_line_to(cr, 90, 14);
    cairo_line_to(cr, 100, 40);
    cairo_line_to(cr, 98, 108);
    cairo_line_to(cr, 22, 108);
    cairo_line_to(cr, 20, 40);
    cairo_close_path(cr);
    verticalGradient(cr, 14, 108, base.lighter(0.25), base.darker(0.3));
    cairo_fill_preserve(cr);
    setSource(cr, palette::ink);
    cairo_stroke(cr);
    // Pouches.
    for (int i = 0; i < 3; ++i) {
        // The pouches start at 27, 50 and 73, with 3 units between them, and end at 93, inside the
        // sides of the vest.
        roundRect(cr, 27 + i * 23, 66, 20, 26, 3);
        setSource(cr, base.darker(0.2));
        cairo_fill_preserve(cr);
        setSource(cr, palette::ink);
        cairo_stroke(cr);
    }
    if (item == 2) {
        // Plates and shoulder guards.
        roundRect(cr, 34, 34, 52, 26, 4);
        verticalGradient(cr, 34, 60, palette::steelLight, palette::steelDark);
        cairo_fill_preserve(cr);
        setSource(cr, palette::ink);
        cairo_stroke(cr);
        for (int side = 0; side < 2; ++side) {
            // Guards at 8 to 28 and 92 to 112 mirror each other about the middle at 60, and
            // overlap the shoulders of the vest.
            const double sx = side ? 92 : 8;
            roundRect(cr, sx, 20, 20, 30, 6);
            verticalGradient(cr, 20, 50, palette::steelLight, palette::steelDark);
            cairo_fill_preserve(cr);
            setSource(cr, palette::ink);
            cairo_stroke(cr);
        }
    } else {
        // Without plates, a dark strap crosses the chest instead. It sits above the pouches and
        // stops short of the sides so that it stays within the vest.
        cairo_move_to(cr, 24, 56);
        cairo_line_to(cr, 96, 56);
        setSource(cr, base.darker(0.45));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

} // namespace respack
