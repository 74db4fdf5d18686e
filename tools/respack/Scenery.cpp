/*
 * Paints the panoramas from fixed tables of fifteen spawn points a background, so that the scenery
 * fits the places where figures stand. drawPanorama takes colours from the background number and
 * the ground line from the points, then lays sky, ridges, ground, structures, cover and foreground
 * over one another on one cairo canvas. The drawing steps share one Rng, so a random draw added,
 * removed or moved changes everything painted after it. panorama keeps each finished picture, and
 * the entries made by addScenery copy from there.
 */
#include "Scenery.h"

#include "Canvas.h"
#include "PackTable.h"
#include "Rng.h"
#include "Style.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

namespace respack {

namespace {

using Row = std::array<SpawnPoint, 15>;

// Spawn points of each background: type, x, y (from the top), scale in percent.
const std::array<Row, kBackgrounds> kSpawn = {{
    {{{1, 797, 474, 100}, {2, 701, 421, 68}, {3, 623, 368, 47}, {1, 260, 361, 47}, {3, 204, 418, 68}, {2, 433, 409, 30}, {2, 354, 423, 36}, {111, 230, 210, 34}, {111, 286, 214, 34}, {222, 298, 262, 45}, {333, 350, 263, 45}, {333, 294, 321, 45}, {111, 347, 319, 45}, {222, 465, 267, 34}, {333, 487, 268, 34}}},
    {{{2, 155, 463, 63}, {1, 250, 308, 50}, {3, 309, 430, 78}, {1, 365, 366, 78}, {11, 296, 230, 45}, {3, 535, 372, 75}, {2, 569, 233, 68}, {333, 663, 228, 45}, {111, 707, 232, 34}, {222, 740, 228, 34}, {333, 834, 230, 34}, {1, 820, 372, 30}, {2, 778, 394, 43}, {1, 820, 453, 64}, {2, 707, 444, 85}}},
    {{{1, 180, 413, 63}, {3, 298, 359, 33}, {2, 250, 329, 23}, {3, 202, 194, 34}, {1, 274, 211, 34}, {11, 468, 433, 64}, {3, 566, 414, 47}, {2, 637, 475, 100}, {111, 596, 276, 35}, {333, 627, 177, 34}, {2, 729, 415, 43}, {1, 770, 399, 30}, {333, 763, 247, 20}, {2, 819, 329, 23}, {333, 857, 229, 23}}},
    {{{3, 847, 457, 70}, {222, 845, 220, 35}, {333, 825, 155, 34}, {111, 686, 150, 23}, {2, 663, 304, 30}, {3, 684, 416, 43}, {2, 520, 427, 47}, {3, 384, 382, 70}, {11, 432, 251, 33}, {2, 341, 227, 23}, {1, 337, 216, 23}, {3, 383, 162, 22}, {2, 217, 263, 41}, {1, 393, 416, 60}, {2, 156, 177, 34}}},
    {{{22, 653, 491, 55}, {111, 564, 273, 29}, {2, 511, 392, 36}, {2, 457, 298, 23}, {3, 420, 380, 30}, {2, 331, 383, 30}, {1, 355, 339, 23}, {3, 302, 326, 19}, {111, 290, 214, 20}, {222, 364, 215, 20}, {333, 294, 254, 20}, {111, 365, 252, 20}, {222, 177, 153, 34}, {1, 254, 349, 28}, {2, 230, 469, 47}}},
    {{{1, 769, 385, 100}, {222, 663, 184, 22}, {2, 629, 326, 69}, {3, 588, 257, 29}, {1, 498, 304, 55}, {111, 470, 252, 22}, {2, 391, 286, 42}, {111, 356, 231, 20}, {333, 329, 231, 20}, {1, 326, 414, 54}, {2, 276, 383, 44}, {33, 160, 399, 43}, {3, 212, 277, 28}, {222, 166, 277, 23}, {111, 143, 278, 23}}},
    {{{3, 786, 460, 100}, {222, 827, 181, 32}, {111, 715, 187, 28}, {1, 711, 273, 45}, {22, 541, 333, 56}, {333, 533, 192, 29}, {111, 481, 194, 23}, {3, 427, 282, 42}, {111, 390, 164, 22}, {222, 318, 222, 20}, {333, 292, 224, 20}, {1, 312, 305, 28}, {3, 338, 418, 58}, {22, 257, 350, 42}, {1, 172, 374, 43}}},
    {{{11, 698, 463, 100}, {3, 718, 302, 45}, {111, 830, 176, 32}, {222, 707, 138, 22}, {22, 550, 328, 57}, {333, 538, 169, 23}, {1, 451, 304, 42}, {222, 411, 212, 23}, {111, 359, 213, 23}, {333, 378, 172, 23}, {2, 370, 397, 90}, {1, 290, 281, 28}, {2, 261, 350, 62}, {3, 197, 318, 43}, {333, 187, 164, 20}}},
    {{{333, 837, 146, 32}, {2, 763, 290, 45}, {1, 768, 475, 70}, {222, 707, 170, 22}, {1, 559, 332, 56}, {3, 501, 437, 100}, {1, 475, 238, 29}, {222, 499, 163, 23}, {111, 481, 164, 23}, {333, 436, 165, 23}, {111, 342, 171, 23}, {3, 378, 294, 28}, {1, 250, 406, 62}, {2, 218, 303, 30}, {222, 254, 170, 20}}},
    {{{111, 346, 144, 40}, {111, 467, 159, 40}, {333, 518, 166, 40}, {222, 657, 141, 50}, {333, 847, 180, 66}, {1, 833, 491, 100}, {2, 761, 375, 70}, {1, 653, 355, 57}, {33, 538, 371, 50}, {3, 427, 315, 28}, {1, 378, 361, 47}, {3, 275, 338, 47}, {222, 205, 205, 50}, {2, 188, 348, 55}, {1, 211, 472, 92}}},
    {{{1, 144, 454, 65}, {2, 246, 323, 40}, {3, 308, 299, 40}, {1, 220, 274, 30}, {3, 158, 281, 30}, {2, 218, 275, 30}, {222, 165, 169, 30}, {111, 213, 167, 30}, {1, 475, 256, 30}, {2, 504, 281, 30}, {3, 537, 372, 50}, {3, 631, 273, 30}, {1, 701, 250, 25}, {2, 723, 268, 30}, {333, 815, 173, 30}}},
    {{{1, 352, 506, 50}, {2, 713, 468, 50}, {3, 390, 400, 40}, {1, 690, 390, 40}, {3, 636, 367, 30}, {2, 637, 364, 30}, {2, 435, 341, 30}, {3, 485, 326, 30}, {1, 709, 336, 25}, {2, 738, 317, 20}, {333, 806, 287, 30}, {222, 667, 271, 20}, {111, 749, 173, 20}, {222, 688, 177, 20}, {333, 465, 155, 20}}},
    {{{1, 330, 502, 40}, {2, 455, 521, 40}, {3, 390, 448, 30}, {1, 300, 422, 30}, {3, 467, 432, 30}, {2, 728, 467, 30}, {2, 787, 480, 30}, {3, 713, 417, 25}, {1, 760, 398, 20}, {2, 793, 352, 20}, {333, 587, 221, 20}, {222, 480, 219, 20}, {111, 500, 181, 20}, {222, 447, 169, 20}, {333, 368, 161, 20}}},
    {{{1, 312, 530, 50}, {2, 375, 498, 40}, {3, 230, 483, 40}, {1, 133, 478, 40}, {3, 586, 519, 40}, {2, 696, 486, 40}, {2, 784, 454, 30}, {3, 739, 444, 30}, {1, 767, 407, 25}, {222, 812, 264, 30}, {333, 700, 272, 20}, {222, 608, 264, 25}, {111, 472, 271, 25}, {222, 282, 276, 25}, {333, 151, 231, 25}}},
    {{{1, 241, 515, 60}, {2, 157, 484, 50}, {3, 263, 416, 40}, {1, 167, 407, 40}, {3, 420, 400, 40}, {2, 470, 367, 30}, {2, 599, 337, 25}, {3, 560, 236, 20}, {1, 647, 322, 20}, {2, 834, 365, 30}, {333, 768, 164, 20}, {222, 697, 161, 20}, {111, 512, 208, 20}, {222, 452, 209, 20}, {333, 219, 185, 30}}},
    {{{1, 219, 528, 60}, {2, 140, 464, 50}, {3, 270, 372, 30}, {1, 154, 332, 30}, {3, 298, 310, 20}, {2, 147, 267, 20}, {2, 818, 514, 40}, {3, 833, 364, 30}, {1, 769, 316, 25}, {2, 809, 283, 20}, {333, 521, 178, 50}, {222, 751, 136, 30}, {111, 407, 140, 30}, {222, 266, 164, 20}, {333, 194, 165, 20}}},
}};

// Background number of each level index.
constexpr std::array<int, 16> kLevelBackground = {8, 0, 2, 1, 4, 5, 6, 7, 9, 3, 10, 11, 12, 13, 14, 15};

// The colours of one background. Besides colours, night selects a smaller disc in the sky, stars
// and more lit windows.
struct Theme {
    Color skyTop, skyMid, skyLow, sun, haze;
    Color groundFar, groundNear, wall, wallDark, roof, window, rock;
    bool night;
};

// Combines four skies with four kinds of land, so backgrounds 0 to 15 all differ. Background 7
// gets sky 7 % 4 = 3, the night one, and land 7 / 4 = 1, the olive hills.
Theme themeOf(int bg)
{
    // The braces clear night, which just one of the sky cases sets.
    Theme t {};
    switch (bg % 4) {
    case 0:   // amber dusk
        t.skyTop = rgb(0x2B2A4A); t.skyMid = rgb(0x8E5563); t.skyLow = rgb(0xF0A255); t.sun = rgb(0xFFE3A0);
        break;
    case 1:   // violet twilight
        t.skyTop = rgb(0x1C1F3A); t.skyMid = rgb(0x5A3F6A); t.skyLow = rgb(0xD27A5A); t.sun = rgb(0xFFC890);
        break;
    case 2:   // steel overcast evening
        t.skyTop = rgb(0x3A4552); t.skyMid = rgb(0x6E7580); t.skyLow = rgb(0xC9A88A); t.sun = rgb(0xF4E2C0);
        break;
    default:  // last light, nearly night
        t.skyTop = rgb(0x0F1426); t.skyMid = rgb(0x2E3356); t.skyLow = rgb(0x9A5A4A); t.sun = rgb(0xF2F0DA);
        t.night = true;
        break;
    }
    switch ((bg / 4) % 4) {
    case 0:   // desert town
        t.groundFar = rgb(0xA8926A); t.groundNear = rgb(0x6E5A3A); t.wall = rgb(0xC2A77E); t.wallDark = rgb(0x8A7050);
        t.roof = rgb(0x9C8258); t.rock = rgb(0x8C7652);
        break;
    case 1:   // olive hills
        t.groundFar = rgb(0x6E7A45); t.groundNear = rgb(0x3C4424); t.wall = rgb(0x9A937A); t.wallDark = rgb(0x625D4A);
        t.roof = rgb(0x6A5A48); t.rock = rgb(0x6B6A58);
        break;
    case 2:   // grey city
        t.groundFar = rgb(0x7A7A72); t.groundNear = rgb(0x403F3A); t.wall = rgb(0x8C8E8A); t.wallDark = rgb(0x585B5A);
        t.roof = rgb(0x5A5E60); t.rock = rgb(0x6A6C68);
        break;
    default:  // frost border
        t.groundFar = rgb(0xB8BEC2); t.groundNear = rgb(0x6E7478); t.wall = rgb(0x8E8A80); t.wallDark = rgb(0x5C5950);
        t.roof = rgb(0x4E5256); t.rock = rgb(0x7E848A);
        break;
    }
    // Haze is made from this theme's own sky, so it has to follow the sky switch. Distant things
    // are tinted with it to sink into the background.
    t.haze = t.skyLow.mix(t.skyMid, 0.4);
    t.window = t.night ? rgb(0xF2B04A) : rgb(0x2A2620);
    return t;
}

struct Structure {
    // y grows downwards, so top is the smaller number. drawPanorama keeps base at least 12 below
    // it.
    double x0, x1, top, base;
    bool building;
    double depth;   // 0 far … 1 near, for haze
    double keepX;   // the spawn point on top, kept clear of roof furniture
    // The spawn point's scale as a fraction: 45 percent is 0.45.
    double scale;
};

// Paints the backdrop that the later layers cover in part. The horizon is the ground line, between
// 250 and 470, and the sun, stars and clouds are placed relative to it.
void drawSky(cairo_t* cr, const Theme& t, double horizon, Rng& rng)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, horizon + 40);
    cairo_pattern_add_color_stop_rgb(p, 0, t.skyTop.r, t.skyTop.g, t.skyTop.b);
    cairo_pattern_add_color_stop_rgb(p, 0.55, t.skyMid.r, t.skyMid.g, t.skyMid.b);
    cairo_pattern_add_color_stop_rgb(p, 1, t.skyLow.r, t.skyLow.g, t.skyLow.b);
    // Covers the whole picture, not just the sky. Below the gradient's end cairo goes on with the
    // last colour, so no gap can show behind the ground.
    cairo_rectangle(cr, 0, 0, kPanoramaWidth, kPanoramaHeight);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Sun or moon with a glow.
    const double sx = rng.range(150, 850), sy = horizon - rng.range(40, 110);
    cairo_pattern_t* glow = cairo_pattern_create_radial(sx, sy, 5, sx, sy, 220);
    cairo_pattern_add_color_stop_rgba(glow, 0, t.sun.r, t.sun.g, t.sun.b, 0.55);
    // The glow must end fully transparent: cairo_paint covers the whole canvas, and cairo extends
    // the last stop beyond the outer circle.
    cairo_pattern_add_color_stop_rgba(glow, 1, t.sun.r, t.sun.g, t.sun.b, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_arc(cr, sx, sy, t.night ? 16 : 26, 0, 6.2832);
    setSource(cr, t.sun);
    cairo_fill(cr);
    // Night themes take 360 more random numbers here than the others, so their clouds and land
    // come from a later part of the sequence.
    if (t.night) {
        for (int i = 0; i < 90; ++i) {
            // One draw a statement: argument order is unspecified, and every build must agree.
            const double x = rng.range(0, 1000), y = rng.range(0, horizon * 0.7), r = rng.range(0.5, 1.4);
            const double alpha = rng.range(0.3, 0.9);
            cairo_arc(cr, x, y, r, 0, 6.2832);
            setSource(cr, rgb(0xFFFFFF, alpha));
            cairo_fill(cr);
        }
    }
    // Long thin clouds lit from below.
    for (int i = 0; i < 9; ++i) {
        const double cy = rng.range(30, horizon - 30), cx = rng.range(-100, 1000), w = rng.range(120, 320);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The circle of diameter 1 becomes an ellipse w wide and 6 to 14 high. Its path is already
        // transformed when it is built, so restoring the matrix before the fill does not undo the
        // shape.
        cairo_scale(cr, w, rng.range(6, 14));
        cairo_arc(cr, 0.5, 0, 0.5, 0, 6.2832);
        cairo_restore(cr);
        setSource(cr, t.skyLow.lighter(0.2).with(rng.range(0.12, 0.3)));
        cairo_fill(cr);
    }
}

// Fills everything below a random walk, down to the bottom edge; nearer layers then cover the
// lower part. With baseY 440 and amplitude 70 the crest stays between 370 and 440 and moves by at
// most 21 every 20 pixels.
void drawRidge(cairo_t* cr, double baseY, double amplitude, const Color& color, Rng& rng)
{
    cairo_move_to(cr, 0, kPanoramaHeight);
    double y = baseY - rng.range(0, amplitude);
    for (int x = 0; x <= kPanoramaWidth; x += 20) {
        y += rng.range(-amplitude * 0.3, amplitude * 0.3);
        // Without the clamp the walk could drift far from its band and leave the horizon bare or
        // hide the sky.
        y = std::clamp(y, baseY - amplitude, baseY);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, kPanoramaWidth, kPanoramaHeight);
    cairo_close_path(cr);
    setSource(cr, color);
    cairo_fill(cr);
}

void drawSkyline(cairo_t* cr, double ground, const Theme& t, Rng& rng)
{
    const Color c = t.wallDark.mix(t.haze, 0.65);
    double x = -20;
    while (x < kPanoramaWidth) {
        const double w = rng.range(30, 80), h = rng.range(20, 90);
        // The extra 40 reaches below the ground line, where drawGround paints over it, so no house
        // seems to float.
        cairo_rectangle(cr, x, ground - h, w, h + 40);
        setSource(cr, c);
        cairo_fill(cr);
        if (rng.next() < 0.25) {   // antenna or chimney
            // The bar is 30 long and rises 8 to 25 above the roof, so its foot stays 5 to 22
            // inside the house. It is filled with the colour still set from the wall.
            cairo_rectangle(cr, x + w * 0.6, ground - h - rng.range(8, 25), 3, 30);
            cairo_fill(cr);
        }
        // Houses may overlap by up to 6. As a house is at least 30 wide, x still grows by 24 or
        // more and the loop ends.
        x += w + rng.range(-6, 20);
    }
}

// Covers the feet of the ridges and the skyline, so it must come after them and before whatever
// stands on the land.
void drawGround(cairo_t* cr, double ground, const Theme& t, Rng& rng)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, ground, 0, kPanoramaHeight);
    cairo_pattern_add_color_stop_rgb(p, 0, t.groundFar.r, t.groundFar.g, t.groundFar.b);
    cairo_pattern_add_color_stop_rgb(p, 1, t.groundNear.r, t.groundNear.g, t.groundNear.b);
    cairo_rectangle(cr, 0, ground, kPanoramaWidth, kPanoramaHeight - ground);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Horizon haze band.
    cairo_pattern_t* hz = cairo_pattern_create_linear(0, ground - 6, 0, ground + 30);
    cairo_pattern_add_color_stop_rgba(hz, 0, t.haze.r, t.haze.g, t.haze.b, 0.6);
    cairo_pattern_add_color_stop_rgba(hz, 1, t.haze.r, t.haze.g, t.haze.b, 0);
    // The band begins 6 above the ground line to soften the edge between the land and the skyline
    // behind it.
    cairo_rectangle(cr, 0, ground - 6, kPanoramaWidth, 36);
    cairo_set_source(cr, hz);
    cairo_fill(cr);
    cairo_pattern_destroy(hz);
    // Texture: strokes that grow toward the viewer.
    for (int i = 0; i < 700; ++i) {
        // An exponent below 1 pushes the values up, so more strokes fall near the viewer: 0.5
        // becomes about 0.57.
        const double y = ground + std::pow(rng.next(), 0.8) * (kPanoramaHeight - ground);
        // 0 at the horizon and 1 at the bottom edge. Strokes grow with it from 3 to 21 long and
        // from 0.8 to 2.4 thick. The lower limit of 1 keeps the divisor from reaching zero.
        const double depth = (y - ground) / std::max(1.0, kPanoramaHeight - ground);
        const double x = rng.range(0, kPanoramaWidth), len = 3 + depth * 18;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + len, y + rng.range(-1, 1));
        cairo_set_line_width(cr, 0.8 + depth * 1.6);
        setSource(cr, (rng.next() < 0.5 ? t.groundNear.darker(0.25) : t.groundFar.lighter(0.12)).with(0.35));
        cairo_stroke(cr);
    }
    // A dirt road running into the distance.
    const double vx = rng.range(350, 650);
    // The road is 12 wide at the ground line and 300 to 600 wide at the bottom edge, which gives
    // the perspective.
    cairo_move_to(cr, vx - 6, ground);
    cairo_line_to(cr, vx + 6, ground);
    cairo_line_to(cr, vx + rng.range(150, 300), kPanoramaHeight);
    cairo_line_to(cr, vx - rng.range(150, 300), kPanoramaHeight);
    cairo_close_path(cr);
    setSource(cr, t.groundFar.mix(rgb(0x8A7A5A), 0.55).with(0.5));
    cairo_fill(cr);
    // Patches of a different ground, flattened by the distance.
    for (int i = 0; i < 26; ++i) {
        const double depth = rng.next();
        const double y = ground + 10 + depth * (kPanoramaHeight - ground);
        const double w = 30 + depth * 160;
        cairo_save(cr);
        cairo_translate(cr, rng.range(-50, 1050), y);
        // The height is 8 to 16 percent of the width, so the patches look like circles seen at a
        // low angle.
        cairo_scale(cr, w, w * rng.range(0.08, 0.16));
        cairo_arc(cr, 0, 0, 1, 0, 6.2832);
        cairo_restore(cr);
        setSource(cr, (i % 2 ? t.groundNear.darker(0.2) : t.groundFar.lighter(0.15)).with(rng.range(0.15, 0.35)));
        cairo_fill(cr);
    }
}

// Poles with a sagging wire across the middle distance.
void drawPoles(cairo_t* cr, double ground, const Theme& t, Rng& rng)
{
    const double y0 = ground + rng.range(15, 40);
    // Poles standing lower in the picture are nearer and therefore taller: 15 below the ground
    // line gives 64, 40 gives 79. One height and one foot line serve the whole row.
    const double h = 55 + (y0 - ground) * 0.6;
    const Color c = t.wallDark.darker(0.4).mix(t.haze, 0.35);
    double prevX = -1, prevTop = 0;
    for (double x = rng.range(-40, 40); x < kPanoramaWidth + 80; x += rng.range(150, 210)) {
        const double top = y0 - h;
        cairo_rectangle(cr, x, top, 3, h);
        cairo_rectangle(cr, x - 9, top + 5, 21, 2.5);
        setSource(cr, c);
        cairo_fill(cr);
        if (prevX >= -100) {
            cairo_move_to(cr, prevX + 1.5, prevTop + 6);
            cairo_curve_to(cr, prevX + (x - prevX) * 0.3, prevTop + 22, prevX + (x - prevX) * 0.7, top + 22, x + 1.5, top + 6);
            cairo_set_line_width(cr, 0.9);
            setSource(cr, c.with(0.7));
            cairo_stroke(cr);
        }
        prevX = x;
        prevTop = top;
    }
}

// A dark band of rubble along the bottom edge, kept clear of the soldiers near it.
void drawForeground(cairo_t* cr, const Theme& t, const Row& points, Rng& rng)
{
    const Color c = t.groundNear.darker(0.55);
    for (double x = -20; x < kPanoramaWidth + 20; x += rng.range(18, 40)) {
        // A soldier below y 540 keeps 70 pixels free on either side, measured to the middle of a
        // mound. As a mound is at most 70 wide, its edge stays at least 35 away.
        bool clear = true;
        for (const SpawnPoint& p : points)
            if (p.y > 540 && std::abs(p.x - x) < 70)
                clear = false;
        // Skipping comes before the height and width are drawn, so moving a low spawn point also
        // changes the mounds to its right.
        if (!clear)
            continue;
        const double h = rng.range(10, 30), w = rng.range(30, 70);
        // The feet lie 2 below the picture so that no bright line shows along its edge.
        cairo_move_to(cr, x - w / 2, kPanoramaHeight + 2);
        cairo_curve_to(cr, x - w / 3, kPanoramaHeight - h, x + w / 3, kPanoramaHeight - h * 1.1, x + w / 2, kPanoramaHeight + 2);
        cairo_close_path(cr);
        setSource(cr, c.with(0.85));
        cairo_fill(cr);
    }
}

// Lays a grid of windows over the front, sized from the wall's width alone. A wall 70 wide has
// windows of size 10 and two columns, at 10 and 32 from its left edge; a third at 54 would come
// too close to the right one.
void drawWindows(cairo_t* cr, const Structure& s, const Theme& t, Rng& rng, const Color& wall)
{
    const double h = s.base - s.top, w = s.x1 - s.x0;
    const double size = std::clamp(w / 7, 3.0, 12.0);
    // The limit keeps the lowest row off the foot of the wall. A house no higher than 4.2 times
    // the window size gets no windows.
    for (double y = s.top + size * 1.6; y + size * 1.6 < s.base - size; y += size * 2.4)
        for (double x = s.x0 + size; x + size * 1.8 < s.x1; x += size * 2.2) {
            // Both branches take one random number, so the count depends on the size of the house
            // and not on the time of day.
            const bool lit = t.night ? rng.next() < 0.35 : rng.next() < 0.08;
            cairo_rectangle(cr, x, y, size, size * 1.3);
            setSource(cr, lit ? rgb(0xF2B04A) : wall.darker(0.55));
            cairo_fill(cr);
        }
    (void)h;
}

// Draws what a raised spawn point stands on, with its flat surface at s.top: a house or a mesa.
// The caller sorts the structures, because a later one paints over an earlier one.
void drawStructure(cairo_t* cr, const Structure& s, const Theme& t, Rng& rng)
{
    // Near structures (depth 1) get no haze and the farthest get 0.55 of it.
    const double haze = 0.55 * (1 - s.depth);
    const Color wall = t.wall.mix(t.haze, haze);
    const Color dark = t.wallDark.mix(t.haze, haze);
    if (s.building) {
        // Walls, a shaded side, windows and a parapet on the flat roof.
        cairo_rectangle(cr, s.x0, s.top, s.x1 - s.x0, s.base - s.top);
        verticalGradient(cr, s.top, s.base, wall, wall.darker(0.25));
        cairo_fill(cr);
        const double side = (s.x1 - s.x0) * 0.18;
        cairo_rectangle(cr, s.x1 - side, s.top, side, s.base - s.top);
        setSource(cr, dark.with(0.8));
        cairo_fill(cr);
        // The windows follow the shaded side, otherwise its nearly opaque strip would dull those
        // on the right.
        drawWindows(cr, s, t, rng, wall);
        const double lip = std::clamp((s.x1 - s.x0) * 0.04, 2.0, 5.0);
        cairo_rectangle(cr, s.x0 - lip, s.top - lip, s.x1 - s.x0 + 2 * lip, lip * 1.6);
        setSource(cr, t.roof.mix(t.haze, haze).darker(0.15));
        cairo_fill(cr);
        // The same rectangle is built again because cairo_fill has consumed the path.
        cairo_rectangle(cr, s.x0 - lip, s.top - lip, s.x1 - s.x0 + 2 * lip, lip * 1.6);
        cairo_set_line_width(cr, 1);
        setSource(cr, rgb(0x000000, 0.35));
        cairo_stroke(cr);
        // Roof furniture at the end away from the soldier: a water tank or an aerial.
        const double clear = 34 * s.scale + 14;
        // Chooses the end of the roof that lies farther from the figure.
        const bool left = s.keepX - s.x0 > s.x1 - s.keepX;
        const double room = left ? s.keepX - clear - s.x0 : s.x1 - (s.keepX + clear);
        const double size = std::clamp((s.x1 - s.x0) * 0.16, 5.0, 22.0);
        // A roof without enough room stays bare and takes no random number for the choice below.
        if (room > size * 1.4) {
            // The middle lies 0.9 of a size in from the end, which leaves both shapes inside the
            // roof.
            const double cx = left ? s.x0 + size * 0.9 : s.x1 - size * 0.9;
            const Color metal = t.wallDark.mix(t.haze, haze).darker(0.25);
            // The tank rests on two legs half a size high; the aerial is a mast 2.2 sizes high
            // with two crossbars.
            if (rng.next() < 0.5) {
                cairo_rectangle(cr, cx - size * 0.45, s.top - size * 1.5, size * 0.9, size);
                cairo_rectangle(cr, cx - size * 0.4, s.top - size * 0.5, size * 0.1, size * 0.5);
                cairo_rectangle(cr, cx + size * 0.3, s.top - size * 0.5, size * 0.1, size * 0.5);
            } else {
                cairo_rectangle(cr, cx - 0.8, s.top - size * 2.2, 1.6, size * 2.2);
                cairo_rectangle(cr, cx - size * 0.35, s.top - size * 1.8, size * 0.7, 1.2);
                cairo_rectangle(cr, cx - size * 0.25, s.top - size * 1.4, size * 0.5, 1.2);
            }
            setSource(cr, metal);
            cairo_fill(cr);
        }
        // A doorway on the street.
        const double door = std::clamp((s.x1 - s.x0) * 0.12, 3.0, 14.0);
        cairo_rectangle(cr, (s.x0 + s.x1) / 2 - door / 2, s.base - door * 2, door, door * 2);
        setSource(cr, wall.darker(0.6));
        cairo_fill(cr);
    } else {
        // A rocky mesa with a flat walkable top and sloping flanks.
        const double slope = std::min(40.0, (s.base - s.top) * 0.3);
        cairo_move_to(cr, s.x0 - slope, s.base);
        cairo_line_to(cr, s.x0, s.top + 4);
        cairo_curve_to(cr, s.x0 + 2, s.top, s.x0 + 6, s.top, s.x0 + 10, s.top);
        // The flat part starts 10 in from either side because of the rounded corners. drawPanorama
        // adds the same 10 to the half width of pacing figures, so their path stays on the level.
        cairo_line_to(cr, s.x1 - 10, s.top);
        cairo_curve_to(cr, s.x1 - 6, s.top, s.x1 - 2, s.top, s.x1, s.top + 4);
        cairo_line_to(cr, s.x1 + slope, s.base);
        cairo_close_path(cr);
        const Color rock = t.rock.mix(t.haze, haze);
        verticalGradient(cr, s.top, s.base, rock.lighter(0.1), rock.darker(0.35));
        cairo_fill(cr);
        for (int i = 0; i < 6; ++i) {
            const double y = rng.range(s.top + 6, s.base);
            const double x0 = rng.range(s.x0, s.x1), x1 = rng.range(s.x0, s.x1), dy = rng.range(2, 10);
            cairo_move_to(cr, x0, y);
            cairo_line_to(cr, x1, y + dy);
            cairo_set_line_width(cr, 1);
            setSource(cr, rock.darker(0.4).with(0.6));
            cairo_stroke(cr);
        }
        // A thin light edge marks the walkable top against the rock face.
        cairo_rectangle(cr, s.x0 + 2, s.top, s.x1 - s.x0 - 4, 2.5);
        setSource(cr, t.groundFar.mix(t.haze, haze).lighter(0.15));
        cairo_fill(cr);
    }
}

// Draws sandbags or a crate whose foot is at y. Both grow to the right from x: the crate covers 36
// * s, while the bags reach from 12 * s left of x to 56 * s right of it.
void drawProp(cairo_t* cr, double x, double y, double s, const Theme& t, Rng& rng)
{
    if (rng.next() < 0.5) {
        // Sandbags.
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 3 - row; ++i) {
                cairo_save(cr);
                // Bags are 24 * s wide but 22 * s apart, and the upper row is shifted by half that
                // distance, so they overlap like a stacked wall.
                cairo_translate(cr, x + (i + row * 0.5) * 22 * s, y - 8 * s - row * 11 * s);
                cairo_scale(cr, 12 * s, 6 * s);
                cairo_arc(cr, 0, 0, 1, 0, 6.2832);
                // Restoring before the stroke matters: cairo scales the pen with the matrix, and
                // the outline would come out thick and uneven.
                cairo_restore(cr);
                // The gradient spans the whole pile, not one bag, so the lower row is darker.
                verticalGradient(cr, y - 30 * s, y, rgb(0xB8A57A), rgb(0x6E5F40));
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 1);
                setSource(cr, rgb(0x3A3020, 0.8));
                cairo_stroke(cr);
            }
    } else {
        // Ammunition crate.
        cairo_rectangle(cr, x, y - 24 * s, 36 * s, 24 * s);
        verticalGradient(cr, y - 24 * s, y, rgb(0x6E7A40), rgb(0x3C4424));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, std::max(1.0, 1.5 * s));
        setSource(cr, rgb(0x1E2210));
        cairo_stroke(cr);
        cairo_move_to(cr, x, y - 12 * s);
        cairo_line_to(cr, x + 36 * s, y - 12 * s);
        cairo_stroke(cr);
    }
    (void)t;
}

// Scattered scenery on open ground, kept clear of the ground spawn points.
void drawClutter(cairo_t* cr, double ground, const Theme& t, int bg, const Row& points, Rng& rng)
{
    // The same number that chooses the land in themeOf, so the plants and lamp posts suit the
    // ground: 1 is the hills, 2 the city, 3 the frost border.
    const int style = (bg / 4) % 4;
    for (int i = 0; i < 34; ++i) {
        // Exponent 0.7 gathers the items towards the viewer, where s grows from 0.25 up to 1.15.
        const double depth = std::pow(rng.next(), 0.7);
        const double y = ground + 8 + depth * (kPanoramaHeight - ground - 8);
        const double s = 0.25 + depth * 0.9;
        const double x = rng.range(0, kPanoramaWidth);
        bool clear = true;
        // Tests the item's foot against a box round each point that grows with the figure and the
        // item. For a figure at scale 1 and an item at 0.5 it reaches 110 to either side, from 10
        // above the head to 40 below the feet.
        for (const SpawnPoint& p : points) {
            const double ps = p.scale / 100.0;
            if (std::abs(p.x - x) < 90 * ps + 40 * s && y > p.y - kFigureHeight * ps - 10 && y < p.y + 40)
                clear = false;
        }
        if (!clear)
            continue;
        const Color shade = t.groundNear.darker(0.35).mix(t.haze, 0.4 * (1 - depth));
        // Hills get a bush in every place left free; the frost border gets one for each third i
        // and rocks otherwise.
        if (style == 1 || (style == 3 && i % 3 == 0)) {
            // A bush or a small tree.
            const double h = rng.range(20, 45) * s;
            cairo_rectangle(cr, x - 1.5 * s, y - h * 0.5, 3 * s, h * 0.5);
            setSource(cr, rgb(0x3A2A18).mix(t.haze, 0.3 * (1 - depth)));
            cairo_fill(cr);
            // Four overlapping blobs form the crown. Each offset is drawn in its own declarator,
            // which fixes the order of the random numbers.
            for (int k = 0; k < 4; ++k) {
                const double dx = rng.range(-8, 8), dy = rng.range(0, 10), r = rng.range(7, 13);
                cairo_arc(cr, x + dx * s, y - h * 0.6 - dy * s, r * s, 0, 6.2832);
                setSource(cr, (style == 3 ? rgb(0x4E5A50) : rgb(0x4A5A26)).mix(t.haze, 0.35 * (1 - depth)).darker(rng.range(0, 0.3)));
                cairo_fill(cr);
            }
        } else if (style == 2 && i % 4 == 0) {
            // A lamp post.
            const double h = 70 * s;
            cairo_rectangle(cr, x, y - h, 2.5 * s, h);
            cairo_rectangle(cr, x, y - h, 12 * s, 2.5 * s);
            setSource(cr, shade);
            cairo_fill(cr);
        } else {
            // Rocks and rubble.
            for (int k = 0; k < 3; ++k) {
                cairo_save(cr);
                cairo_translate(cr, x + k * 9 * s, y - 3 * s);
                const double sx = rng.range(6, 12), sy = rng.range(3, 7);
                cairo_scale(cr, sx * s, sy * s);
                // Angles from pi to two pi run over the top, as y points down in cairo. The fill
                // closes the arc along its flat side, so a rock lies on the ground as a half dome.
                cairo_arc(cr, 0, 0, 1, 3.1416, 6.2832);
                cairo_restore(cr);
                setSource(cr, (style == 3 ? rgb(0xDDE3E6) : t.rock).mix(t.haze, 0.3 * (1 - depth)).darker(rng.range(0, 0.3)));
                cairo_fill(cr);
            }
        }
    }
}

// Composes one background from back to front; bg must be an index into kSpawn, as it is not
// checked. Points above the ground line get a structure, and the rest stand on open land and may
// get cover beside them.
Picture drawPanorama(int bg)
{
    const Row& points = kSpawn[bg];
    const Theme t = themeOf(bg);
    // The seed depends on bg alone, so a picture is the same whichever background is drawn first
    // or on which thread.
    Rng rng(static_cast<uint32_t>(bg * 7919 + 17));

    // The ground plane starts just above the highest point that stands on open ground: a pacing
    // enemy at a fair size.
    double ground = 470;
    // Small pacing figures are left out, since they would pull the line up. In background 0 the
    // highest one that counts is at y 361, which puts the ground at 339; eight points lie above it
    // and get structures.
    for (const SpawnPoint& p : points)
        if (p.type < 100 && p.scale >= 38)
            ground = std::min(ground, p.y - 22.0);
    // Leaves room for a sky even if a large figure stands very high.
    ground = std::clamp(ground, 250.0, 470.0);

    Canvas canvas(kPanoramaWidth, kPanoramaHeight);
    cairo_t* cr = canvas.cr();
    drawSky(cr, t, ground, rng);
    // The farther ridge is higher and takes more haze than the one drawn over it.
    drawRidge(cr, ground - 30, 70, t.rock.mix(t.haze, 0.7), rng);
    drawRidge(cr, ground - 5, 35, t.rock.mix(t.haze, 0.5).darker(0.1), rng);
    drawSkyline(cr, ground + 2, t, rng);
    drawGround(cr, ground, t, rng);
    drawPoles(cr, ground, t, rng);
    drawClutter(cr, ground, t, bg, points, rng);

    // One structure under every point above the ground line. Higher tops are drawn first, so a
    // structure drawn later (lower top) never hides a point already standing on an earlier one.
    std::vector<const SpawnPoint*> raised;
    // The limit here is the exact opposite of the one used for cover below, so a point counts
    // either as raised or as on the ground, not both.
    for (const SpawnPoint& p : points)
        if (p.y < ground - 1)
            raised.push_back(&p);
    // A stable sort keeps points of equal height in table order. Otherwise their random numbers
    // could be swapped between builds with different libraries.
    std::stable_sort(raised.begin(), raised.end(), [](const SpawnPoint* a, const SpawnPoint* b) { return a->y < b->y; });
    for (const SpawnPoint* p : raised) {
        const double s = p->scale / 100.0;
        // Types below 100 walk to and fro and need a wide top; the others stand still.
        const bool paces = p->type < 100;
        // At scale 0.5 a pacing figure gets 51 on either side and a standing one 31, before the
        // random widening.
        const double half = paces ? 62 * s + 20 * s + 10 : 34 * s + 14;
        Structure st {};
        // Structures may run 10 past the picture, which hides their side edge there. The two sides
        // are drawn in separate statements to keep the order of the random numbers fixed.
        st.x0 = std::max(-10.0, p->x - half - rng.range(0, 20 * s + 8));
        st.x1 = std::min(kPanoramaWidth + 10.0, p->x + half + rng.range(0, 20 * s + 8));
        st.top = p->y;
        // Larger figures are nearer, so their structures come farther down over the land: at scale
        // 0.5 the foot is 53 below the ground line.
        st.base = std::max(ground + 18 + 70 * s, p->y + 30.0);
        // A ground point in front of this structure must stay visible: the structure ends behind it.
        for (const SpawnPoint& q : points)
            if (q.y >= ground - 1 && q.x > st.x0 - 50 && q.x < st.x1 + 50 && q.y < st.base && q.y > st.top)
                st.base = std::max(st.top + 12, q.y - 3.0);
        // Standing figures always get a house, and a pacing one gets a house in 35 percent of
        // cases and a mesa otherwise. The random number is taken for pacing figures alone.
        st.building = !paces || rng.next() < 0.35;
        // Maps scale 0.2 to 0 and 0.8 to 1, so a figure at 50 percent has depth 0.5.
        st.depth = std::clamp((s - 0.2) / 0.6, 0.0, 1.0);
        st.keepX = p->x;
        st.scale = s;
        drawStructure(cr, st, t, rng);
    }

    // Cover beside the soldiers on open ground, never under their feet.
    for (const SpawnPoint& p : points)
        if (p.y >= ground - 1 && rng.next() < 0.6) {
            const double s = p.scale / 100.0;
            const double side = rng.next() < 0.5 ? -1 : 1;
            // Props grow to the right from x, so one on the left is moved by a further 60 * s. At
            // scale 0.5 it starts 50 right or 80 left of the soldier, and a left one ends at least
            // 52 short of him.
            const double x = p.x + side * (70 * s + 30 * s) - (side < 0 ? 60 * s : 0);
            drawProp(cr, x, p.y + 2, s, t, rng);
        }

    // Comes after the structures and props because it is nearest to the viewer.
    drawForeground(cr, t, points, rng);
    // Vignette.
    cairo_pattern_t* v = cairo_pattern_create_radial(500, 300, 250, 500, 300, 650);
    // Clear up to 250 from the centre, then darker up to 35 percent black at 650. The centre is
    // written as numbers, so a change of the panorama's size has to be made here too.
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.35);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    return canvas.picture();
}

} // namespace

// Gives out the same table the scenery is drawn from, so figures placed by it stand on their
// structures. The index is not checked.
const std::array<SpawnPoint, 15>& spawnPoints(int background) { return kSpawn[background]; }

// Searches kLevelBackground backwards: background 3 is at index 9. A number that is not in the
// table gives 0, which is also the true answer for background 8.
int levelOfBackground(int background)
{
    for (int i = 0; i < 16; ++i)
        if (kLevelBackground[i] == background)
            return i;
    return 0;
}

// Draws a background on first request and keeps it, so the returned reference stays valid while
// the program runs.
const Picture& panorama(int background)
{
    static std::array<std::once_flag, kBackgrounds> once;
    static std::array<Picture, kBackgrounds> pictures;
    // One flag a background lets threads draw different ones at the same time, while a second
    // request for the same one waits. If drawing throws, the flag stays unset and the next call
    // tries again.
    std::call_once(once[background], [background] { pictures[background] = drawPanorama(background); });
    return pictures[background];
}

void addScenery(Table& table)
{
    for (int bg = 0; bg < kBackgrounds; ++bg) {
        // The lambda copies bg because it runs long after the loop has ended. The panorama is not
        // drawn while the table is being built, but when the entry is written.
        table.push_back(picture("bg_" + std::to_string(bg) + ".jpg", Kind::Jpeg, kPanoramaWidth, kPanoramaHeight,
                                false, [bg](Canvas& c, const Lang&) { c.paint(panorama(bg), 0, 0); }));
        // picture() leaves the default quality, so it is raised on the entry just added.
        table.back().jpegQuality = kScopeJpegQuality;
    }
}

} // namespace respack
