#include "ArtIcon.h"

#include "Style.h"

#include <cmath>
#include <initializer_list>

namespace respack {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDesign = 512;   // the icon is drawn on a 512-point square, scaled to each size

struct Stop {
    double offset;
    Color color;
};

// Gives the gradient its stops, paints with it (or fills the current path) and releases it.
void shade(cairo_t* cr, cairo_pattern_t* gradient, std::initializer_list<Stop> stops, bool fillPath = false)
{
    for (const Stop& s : stops)
        cairo_pattern_add_color_stop_rgba(gradient, s.offset, s.color.r, s.color.g, s.color.b, s.color.a);
    cairo_set_source(cr, gradient);
    if (fillPath)
        cairo_fill(cr);
    else
        cairo_paint(cr);
    cairo_pattern_destroy(gradient);
}

// The dusk sky of the level panoramas, with a low sun.
void sky(cairo_t* cr)
{
    shade(cr, cairo_pattern_create_linear(0, 0, 0, kDesign),
          {{0.0, palette::duskTop}, {0.55, palette::duskMid}, {0.85, palette::duskLow}});
    shade(cr, cairo_pattern_create_radial(330, 372, 10, 330, 372, 130),
          {{0, {1.0, 0.9, 0.62, 0.95}}, {0.35, {1.0, 0.72, 0.38, 0.55}}, {1, {1.0, 0.55, 0.3, 0.0}}});
}

// Two ridges in front of the sun, the far one hazier.
void ridges(cairo_t* cr)
{
    cairo_move_to(cr, 0, 392);
    cairo_curve_to(cr, 90, 350, 150, 372, 220, 352);
    cairo_curve_to(cr, 300, 330, 380, 376, 512, 340);
    cairo_line_to(cr, 512, 512);
    cairo_line_to(cr, 0, 512);
    cairo_close_path(cr);
    setSource(cr, palette::oliveDark.mix(palette::duskMid, 0.35));
    cairo_fill(cr);

    cairo_move_to(cr, 0, 440);
    cairo_curve_to(cr, 120, 400, 210, 452, 320, 424);
    cairo_curve_to(cr, 400, 404, 450, 420, 512, 410);
    cairo_line_to(cr, 512, 512);
    cairo_line_to(cr, 0, 512);
    cairo_close_path(cr);
    setSource(cr, palette::oliveDeep);
    cairo_fill(cr);
}

// The scope: a brass-rimmed lens with a duplex reticle, centred where a mask keeps it whole.
void scope(cairo_t* cr)
{
    constexpr double cx = 256, cy = 250, r = 150, rim = 20;
    // Shadow under the tube.
    cairo_arc(cr, cx + 8, cy + 12, r + rim, 0, 2 * kPi);
    setSource(cr, rgb(0x000000, 0.35));
    cairo_fill(cr);
    // Rim.
    cairo_arc(cr, cx, cy, r + rim, 0, 2 * kPi);
    shade(cr, cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r),
          {{0, palette::brassLight}, {0.5, palette::brass}, {1, palette::brassDark}}, true);
    cairo_arc(cr, cx, cy, r + 3, 0, 2 * kPi);
    setSource(cr, palette::ink);
    cairo_fill(cr);

    // The lens magnifies the sky and the ridge behind it: lighter, with a tint of glass.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_clip(cr);
    shade(cr, cairo_pattern_create_linear(0, cy - r, 0, cy + r),
          {{0, {0.42, 0.36, 0.52}}, {0.62, {0.93, 0.62, 0.4}}, {1, {0.98, 0.78, 0.5}}});
    cairo_move_to(cr, cx - r, cy + 70);
    cairo_curve_to(cr, cx - 60, cy + 30, cx + 10, cy + 90, cx + r, cy + 50);
    cairo_line_to(cr, cx + r, cy + r);
    cairo_line_to(cr, cx - r, cy + r);
    cairo_close_path(cr);
    setSource(cr, palette::oliveDark);
    cairo_fill(cr);
    // A helmeted soldier behind the ridge, head under the crosshair.
    setSource(cr, palette::ink);
    cairo_move_to(cr, cx - 74, cy + r);
    cairo_line_to(cr, cx - 74, cy + 96);
    cairo_curve_to(cr, cx - 72, cy + 72, cx - 52, cy + 64, cx - 16, cy + 60);
    cairo_line_to(cr, cx + 16, cy + 60);
    cairo_curve_to(cr, cx + 52, cy + 64, cx + 72, cy + 72, cx + 74, cy + 96);
    cairo_line_to(cr, cx + 74, cy + r);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 11, cy + 30, 22, 34);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + 12, 22, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 38, cy + 6);
    cairo_curve_to(cr, cx - 37, cy - 36, cx + 37, cy - 36, cx + 38, cy + 6);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Glass sheen.
    shade(cr, cairo_pattern_create_radial(cx - 60, cy - 70, 5, cx - 60, cy - 70, 120),
          {{0, {1, 1, 1, 0.35}}, {1, {1, 1, 1, 0}}});

    // Duplex reticle: thick posts from the rim, fine lines through the centre, a red dot.
    setSource(cr, palette::ink);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(cr, 14);
    for (const double s : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + s * r, cy);
        cairo_line_to(cr, cx + s * 62, cy);
        cairo_move_to(cr, cx, cy + s * r);
        cairo_line_to(cr, cx, cy + s * 62);
    }
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3.5);
    cairo_move_to(cr, cx - 62, cy);
    cairo_line_to(cr, cx + 62, cy);
    cairo_move_to(cr, cx, cy - 62);
    cairo_line_to(cr, cx, cy + 62);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 7, 0, 2 * kPi);
    setSource(cr, palette::red);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace

Picture drawIcon(int size, IconShape shape)
{
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    cairo_scale(cr, size / kDesign, size / kDesign);
    if (shape == IconShape::Rounded) {
        // A launcher icon keeps a small margin inside its square, as the platforms' own icons do.
        roundRect(cr, 16, 16, kDesign - 32, kDesign - 32, 96);
        cairo_clip(cr);
    }
    sky(cr);
    ridges(cr);
    scope(cr);
    if (shape == IconShape::Rounded) {
        cairo_reset_clip(cr);
        roundRect(cr, 18, 18, kDesign - 36, kDesign - 36, 94);
        cairo_set_line_width(cr, 4);
        setSource(cr, palette::brassDark);
        cairo_stroke(cr);
    }
    return c.picture();
}

std::string writeIcons(const std::string& dir)
{
    for (const IconFile& f : kIconFiles) {
        const std::string path = dir + "/" + f.path;
        if (!writePng(path, drawIcon(f.size, f.shape)))
            return "cannot write " + path;
    }
    return {};
}

} // namespace respack
