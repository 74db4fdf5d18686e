// Battle: the level atlas (HUD, fire buttons, effects, result screens), the scope atlas and the
// battle's loose pictures.
#include "PackTable.h"
#include "Rng.h"
#include "Style.h"

#include <algorithm>
#include <cmath>

namespace respack {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Makes the entry for a push button. The drawing runs later, once a Lang is at hand, so the lambda
// holds copies of both captions, the size and the state; references would dangle once this
// function returns. The same w and h size the frame and the button, so the button fills its frame.
FrameEntry buttonFrame(const std::string& name, int w, int h, std::string zh, std::string en, ButtonKind kind,
                      bool pressed)
{
    return {name, w, h, [=](Canvas& c, const Lang& lang) { button(c, 0, 0, w, h, lang.pick(zh, en), kind, pressed); }};
}

// A HUD plate: an icon on the left and room for a number on the right.
void hudPlate(Canvas& c, double w, double h)
{
    // The plate is inset by 1 and its outline is 2 wide, so the stroke just reaches the edge of
    // the picture. The radius is half the plate's height, which makes the ends half circles: for h
    // = 40 the plate is 38 high with a radius of 19.
    cairo_t* cr = c.cr();
    c.addPlate(1, 1, w - 2, h - 2);
    roundRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    verticalGradient(cr, 0, h, rgb(0x2B3338, 0.85), rgb(0x15180F, 0.85));
    // Keeps the path, so that the outline below follows the same shape without building it again.
    // The other shapes in these drawings that are filled and then outlined work the same way.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setSource(cr, palette::brass);
    cairo_stroke(cr);
}

// Draws the empty frame with its heart and trough. The bar is a picture of its own, drawHealthBar.
void drawHealthFrame(Canvas& c, const Lang&)
{
    hudPlate(c, 130, 40);
    cairo_t* cr = c.cr();
    // A heart in a dark roundel says health; the bar beside it needs no word.
    cairo_arc(cr, 24, 20, 15, 0, 2 * kPi);
    setSource(cr, palette::steelDark);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setSource(cr, palette::brass);
    cairo_stroke(cr);
    // The heart is one closed path from its lower tip up the left side, through the notch at (24,
    // 14.5) and down the right, mirrored about x = 24. Moving it means shifting every control
    // point.
    cairo_move_to(cr, 24, 30);
    cairo_curve_to(cr, 14, 23, 12, 17, 15, 13.5);
    cairo_curve_to(cr, 18, 10, 22.5, 11, 24, 14.5);
    cairo_curve_to(cr, 25.5, 11, 30, 10, 33, 13.5);
    cairo_curve_to(cr, 36, 17, 34, 23, 24, 30);
    cairo_close_path(cr);
    verticalGradient(cr, 11, 30, rgb(0xE8574A), palette::redDark);
    cairo_fill(cr);
    // The trough the health bar fills: x 55 … 112, y 18 … 30.
    cairo_rectangle(cr, 53, 16, 61, 16);
    // The ink rectangle is 2 larger on each side than the red one drawn over it, which leaves a
    // dark rim. The inner 57 × 12 is the size of role_hp.png, so the two must change together.
    setSource(cr, palette::ink);
    cairo_fill(cr);
    cairo_rectangle(cr, 55, 18, 57, 12);
    setSource(cr, rgb(0x4A1A14));
    cairo_fill(cr);
}

// The colours are tied to places along the full 57 points, red at the left, yellow in the middle
// and green at the right. If the right part is cut away, what remains ends in the colour for that
// level of health.
void drawHealthBar(Canvas& c, const Lang&)
{
    cairo_t* cr = c.cr();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 57, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.75, 0.18, 0.12);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.9, 0.7, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.5, 0.8, 0.28);
    cairo_rectangle(cr, 0, 0, 57, 12);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // cairo_set_source took its own reference, so this drops ours; without it each drawing would
    // leak a pattern.
    cairo_pattern_destroy(p);
    // A pale strip over the top third gives the bar its shine.
    cairo_rectangle(cr, 0, 0, 57, 4);
    setSource(cr, rgb(0xFFFFFF, 0.3));
    cairo_fill(cr);
}

// The clock and the skull say what the numbers the game writes beside them count.
void drawClockFrame(Canvas& c, const Lang&)
{
    hudPlate(c, 140, 40);
    iconClock(c.cr(), 24, 20, 14);
}

void drawScoreFrame(Canvas& c, const Lang&)
{
    hudPlate(c, 140, 40);
    iconSkull(c.cr(), 24, 20, 28);
}

void drawRoundsButton(Canvas& c, const Lang&)
{
    hudPlate(c, 110, 40);
    cairo_t* cr = c.cr();
    // Three rounds stacked 8 apart, at y 12, 20 and 28, evenly about the plate's middle.
    for (int i = 0; i < 3; ++i)
        iconCartridge(cr, 8, 12 + i * 8, 26, 7);
    cairo_arc(cr, 96, 20, 9, 0, 2 * kPi);
    setSource(cr, palette::green);
    cairo_fill(cr);
    // The plus sign is two bars centred on (96, 20), filled as one path. They overlap in the
    // middle, which stays filled because the winding rule is in force; the even-odd rule would
    // punch a hole there.
    cairo_rectangle(cr, 95, 14, 2, 12);
    cairo_rectangle(cr, 90, 19, 12, 2);
    setSource(cr, palette::ink);
    cairo_fill(cr);
}

// The pressed state moves the disc and its icon down by 2 and darkens the top of the gradient. The
// size leaves room for it: 32 + 2 + 28 and half the 3-wide outline come to 63.5 of the frame's 64.
void drawPauseButton(Canvas& c, bool pressed)
{
    cairo_t* cr = c.cr();
    const double dy = pressed ? 2 : 0;
    cairo_arc(cr, 32, 32 + dy, 28, 0, 2 * kPi);
    verticalGradient(cr, 4, 60, pressed ? palette::steel : palette::steelLight, palette::steelDark);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setSource(cr, palette::brass);
    cairo_stroke(cr);
    iconPause(cr, 32, 32 + dy, 30);
}

void drawKitButton(Canvas& c, bool pressed)
{
    cairo_t* cr = c.cr();
    const double dy = pressed ? 2 : 0;
    roundRect(cr, 2, 2 + dy, 48, 46, 10);
    verticalGradient(cr, 2, 50, pressed ? palette::olive : palette::olive.lighter(0.2), palette::oliveDark);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setSource(cr, palette::brass);
    cairo_stroke(cr);
    iconMedkit(cr, 18, 29 + dy, 26);
    // The game writes the kit count from (37, 15) down and right: a dark tab sits under it.
    roundRect(cr, 34, 12, 16, 24, 4);
    // The tab does not take dy, so it lies in the same place in both states, under a count that is
    // written at one fixed position.
    setSource(cr, palette::ink);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setSource(cr, palette::brass);
    cairo_stroke(cr);
}

// The buttons are frames of their own, pause_play and pause_back, so the lower part of the panel
// is left empty for them.
void drawPausePanel(Canvas& c, const Lang& lang)
{
    // 380 × 280, centred on the screen; buttons at y 100 and 180 from the top.
    panel(c, 4, 18, 372, 258, lang.pick("游戏暂停", "PAUSED"));
    TextStyle t = caption(16);
    t.fill = palette::khaki;
    c.text(lang.pick("战斗已暂停", "The battle is on hold"), 190, 58, t);
}

void drawRevivePanel(Canvas& c, const Lang& lang)
{
    // 410 × 230: close at the top-right corner, the revive button on the bottom edge.
    cairo_t* cr = c.cr();
    panel(c, 4, 22, 400, 204, lang.pick("生命垂危", "CRITICAL"));
    c.textIn(lang.pick("生命值或时间已耗尽！", "Out of health or out of time!"), 20, 48, 370, 40, caption(24));
    iconCoin(cr, 168, 104, 16);
    TextStyle t = brassText(30, Align::Left);
    // The price is painted into the picture, here and on the revive button, so a change of the
    // price means drawing both again.
    c.text("1500", 190, 115, t);
    TextStyle s = caption(18);
    s.fill = palette::sand;
    c.text(lang.pick("花费金币复活，继续作战", "Pay the gold to revive and fight on"), 205, 146, s);
}

// The word is set here and not by button(), because it shares the width with the coin and the
// price: it gets x 8 to 120, and the price starts at 144.
void drawReviveButton(Canvas& c, const Lang& lang)
{
    button(c, 0, 0, 200, 56, "", ButtonKind::Brass, false);
    c.textIn(lang.pick("复活", "REVIVE"), 8, 0, 112, 52, caption(28));
    iconCoin(c.cr(), 130, 26, 11);
    TextStyle t = caption(17, Align::Left);
    c.text("1500", 144, 33, t);
}

void drawCloseButton(Canvas& c, const Lang&)
{
    iconCloseButton(c.cr(), 44);
}

// held switches the gradient, the outline and the icon to brighter colours and adds an inner ring.
// The shape and the caption stay put, so swapping the two frames does not make the button jump.
void drawBreathButton(Canvas& c, const Lang& lang, bool held)
{
    cairo_t* cr = c.cr();
    const double cx = 60, cy = 60;
    cairo_arc(cr, cx, cy, 54, 0, 2 * kPi);
    verticalGradient(cr, 6, 114, held ? rgb(0x8AD0E8) : rgb(0x5A8CA0), held ? rgb(0x1E5A72) : rgb(0x1E3642));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setSource(cr, held ? palette::brassLight : palette::brass);
    cairo_stroke(cr);
    if (held) {
        // Radius 48 puts the ring inside the outline, which covers 52 to 56.
        cairo_arc(cr, cx, cy, 48, 0, 2 * kPi);
        cairo_set_line_width(cr, 3);
        setSource(cr, rgb(0xE0F8FF, 0.8));
        cairo_stroke(cr);
    }
    // The button sits in the screen's corner: its caption stays in the middle, clear of the edges.
    iconLungs(cr, cx, cy - 12, 44, held ? rgb(0xF4FCFF) : rgb(0xC8DCE4));
    TextStyle t = caption(17);
    t.maxWidth = 84;
    c.text(lang.pick("屏气", "BREATH"), cx, cy + 28, t);
}

// When not ready the button turns grey and its caption changes. The dark disc of radius 70 goes
// down first and shows as a soft rim, because the button above it reaches 68.5 with its outline.
void drawFireButton(Canvas& c, const Lang& lang, bool ready)
{
    cairo_t* cr = c.cr();
    const double cx = 76, cy = 76;
    cairo_arc(cr, cx, cy, 70, 0, 2 * kPi);
    setSource(cr, rgb(0x000000, 0.35));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 66, 0, 2 * kPi);
    verticalGradient(cr, 10, 142, ready ? rgb(0xE05A44) : rgb(0x6E6A64), ready ? rgb(0x6E1A12) : rgb(0x2E2C2A));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 5);
    setSource(cr, ready ? palette::brassLight : palette::steel);
    cairo_stroke(cr);
    iconTarget(cr, cx, cy - 16, 34, ready ? palette::paper : rgb(0xA09A90));
    // The longer loading caption gets smaller type, and maxWidth bounds both captions to the
    // inside of the disc.
    TextStyle t = caption(ready ? 22 : 16);
    t.maxWidth = 100;
    c.text(ready ? lang.pick("射击", "FIRE") : lang.pick("装填", "LOADING"), cx, cy + 36, t);
}

void drawRepairButton(Canvas& c, const Lang& lang)
{
    cairo_t* cr = c.cr();
    cairo_arc(cr, 40, 36, 32, 0, 2 * kPi);
    verticalGradient(cr, 4, 68, palette::brassLight, palette::brassDark);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setSource(cr, palette::ink);
    cairo_stroke(cr);
    iconWrench(cr, 40, 34, 44);
    c.text(lang.pick("修理", "REPAIR"), 40, 78, caption(14));
}

// One of eight frames of a splash, frame 0 to 7. Each frame is drawn from scratch, with t running
// from 0 to 1, and shows the same drops further along their way.
void drawBlood(Canvas& c, int frame)
{
    cairo_t* cr = c.cr();
    const double cx = 36, cy = 36;
    const double t = frame / 7.0;
    // The fixed seed gives every frame the same angles, speeds and sizes; with another seed per
    // frame the drops would jump about. For the same reason the number and order of the rng calls
    // must not depend on frame.
    Rng rng(31);
    // Full strength through frame 4, then fading: frame 5 has 0.78 and frame 7 has 0.33, so the
    // last frame is still visible.
    const double fade = frame < 4 ? 1.0 : 1.0 - (frame - 4) / 4.5;
    cairo_arc(cr, cx, cy, 6 + 10 * std::sqrt(t), 0, 2 * kPi);
    setSource(cr, rgb(0x8A0E0A, 0.85 * fade));
    cairo_fill(cr);
    for (int i = 0; i < 16; ++i) {
        const double a = rng.range(0, 2 * kPi), speed = rng.range(10, 30), r = rng.range(2, 5);
        // The square root makes the drops burst out fast and slow down. The 0.08 puts them off the
        // centre already in frame 0, where a speed of 30 gives 4 + 8.5.
        const double d = 4 + speed * std::sqrt(t + 0.08);
        // t * t * 8 lets the drops sag by up to 8, since y grows downward, while their radius
        // shrinks to 60 %.
        cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a) + t * t * 8, r * (1 - 0.4 * t), 0, 2 * kPi);
        setSource(cr, rgb(i % 3 ? 0xA8140E : 0x6A0806, 0.9 * fade));
        cairo_fill(cr);
    }
    // A bright core for the first three frames, shrinking from radius 10 to 6. It takes nothing
    // from rng, so skipping it later leaves the drops unchanged.
    if (frame < 3) {
        cairo_arc(cr, cx, cy, 10 - frame * 2, 0, 2 * kPi);
        setSource(cr, rgb(0xFF6A50, 0.5));
        cairo_fill(cr);
    }
}

// A shot striking ground or wall in eight frames: a flash, then dust, then sparks on top. As in
// drawBlood, a fixed seed keeps each particle the same from frame to frame.
void drawImpact(Canvas& c, int frame)
{
    cairo_t* cr = c.cr();
    const double cx = 48, cy = 60;
    const double t = frame / 7.0;
    Rng rng(57);
    if (frame < 3) {
        // The flash grows through radius 12, 20 and 28 and is gone from frame 3 on. Its gradient
        // ends at alpha 0 on the same radius, so the disc has no hard edge.
        const double r = 12 + frame * 8;
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 1, cx, cy, r);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.95, 0.7, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.6, 0.2, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    const double fade = 1.0 - t * 0.85;
    for (int i = 0; i < 12; ++i) {
        // The angle is straight up, give or take 1.2 radians (about 69 degrees), because y grows
        // downward. So the dust rises in a fan from the point of impact, which lies below the
        // middle of the frame for this reason.
        const double a = -kPi / 2 + rng.range(-1.2, 1.2), speed = rng.range(14, 34);
        const double d = speed * std::sqrt(t + 0.1);
        // The puffs swell from half their size to one and a half times while fade thins them to
        // 0.15.
        const double r = rng.range(6, 13) * (0.5 + t);
        cairo_arc(cr, cx + d * std::cos(a), cy + d * std::sin(a) + t * 10, r, 0, 2 * kPi);
        setSource(cr, rgb(i % 2 ? 0x8C7A5A : 0x6A5A44, 0.65 * fade));
        cairo_fill(cr);
    }
    // The sparks come last in the rng sequence, so leaving them out from frame 5 on does not shift
    // the numbers the dust gets. Each is a short radial line whose outer end runs from 8 to about
    // 31 by frame 4.
    for (int i = 0; i < 8 && frame < 5; ++i) {
        const double a = rng.range(0, 2 * kPi), d = 8 + 40 * t;
        cairo_move_to(cr, cx + d * 0.6 * std::cos(a), cy + d * 0.6 * std::sin(a));
        cairo_line_to(cr, cx + d * std::cos(a), cy + d * std::sin(a));
        cairo_set_line_width(cr, 2);
        setSource(cr, rgb(0xFFD070, 0.9 * (1 - t)));
        cairo_stroke(cr);
    }
}

void drawShell(Canvas& c, const Lang&)
{
    cairo_t* cr = c.cr();
    // The icon is drawn lying along x; the quarter turn to the left makes it stand upright. save
    // and restore keep the turned axes from reaching later drawing on the same context.
    cairo_save(cr);
    cairo_translate(cr, 7, 26);
    cairo_rotate(cr, -kPi / 2);
    iconCartridge(cr, 0, 0, 32, 10);
    cairo_restore(cr);
}

void drawClipRound(Canvas& c, const Lang&) { iconCartridge(c.cr(), 2, 9, 48, 15); }

// Takes its size from the canvas, so the 220 × 70 and the 200 × 64 frame share this code. head
// chooses the colours, icon and word.
void drawKillCaption(Canvas& c, const Lang& lang, bool head)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // A slanted band: the top edge starts 12 further right than the bottom edge, and ends 12
    // further right too.
    cairo_move_to(cr, 14, 4);
    cairo_line_to(cr, w - 2, 4);
    cairo_line_to(cr, w - 14, h - 4);
    cairo_line_to(cr, 2, h - 4);
    cairo_close_path(cr);
    verticalGradient(cr, 0, h, head ? rgb(0xC8402E, 0.92) : rgb(0x5B6B2E, 0.92), head ? rgb(0x5E1812, 0.92) : rgb(0x2A3214, 0.92));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setSource(cr, palette::brassLight);
    cairo_stroke(cr);
    if (head)
        iconSkull(cr, 36, h / 2, 40);
    else
        iconTarget(cr, 34, h / 2, 18, palette::paper);
    TextStyle t = brassText(head ? 34 : 32);
    t.outlineWidth = 3;
    c.textIn(head ? lang.pick("爆头！", "HEADSHOT!") : lang.pick("击杀！", "KILL!"), 60, 4, w - 70, h - 8, t);
}

// medal is an index from 0 to 4 into the four tables, which must keep the same order and length,
// and it also chooses the icon. gameFrames makes one frame for each.
void drawMedalPopup(Canvas& c, const Lang& lang, int medal)
{
    static const char* nameZh[5] = {"神射手", "猎头者", "老兵", "鹰眼", "传奇狙击手"};
    static const char* nameEn[5] = {"MARKSMAN", "HEADHUNTER", "VETERAN", "DEADEYE", "LEGEND"};
    static const char* whyZh[5] = {"击杀10名敌人", "爆头30次", "击杀80名敌人", "爆头80次", "击杀300名敌人"};
    static const char* whyEn[5] = {"10 kills", "30 head shots", "80 kills", "80 head shots", "300 kills"};
    panel(c, 4, 18, 292, 118, "");
    iconMedal(c.cr(), 58, 90, 26, medal, true);
    TextStyle small = caption(15, Align::Left);
    small.fill = palette::khaki;
    c.text(lang.pick("获得勋章", "MEDAL EARNED"), 104, 50, small);
    // maxWidth 184 from x 104 ends at 288, inside the panel's right edge at 296.
    TextStyle t = brassText(28, Align::Left);
    t.maxWidth = 184;
    c.text(lang.pick(nameZh[medal], nameEn[medal]), 104, 86, t);
    TextStyle why = caption(17, Align::Left);
    why.maxWidth = 184;
    c.text(lang.pick(whyZh[medal], whyEn[medal]), 104, 114, why);
}

// A rounded plate that fits whatever canvas it gets, with the text centred in it; drawNoAmmo and
// drawNoMoney build on it.
void drawBanner(Canvas& c, const std::string& text, const Color& color, double size)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundRect(cr, 3, 3, w - 6, h - 6, 10);
    verticalGradient(cr, 0, h, color.lighter(0.1), color.darker(0.45));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setSource(cr, palette::brassLight);
    cairo_stroke(cr);
    TextStyle t = caption(size);
    t.outlineWidth = 3;
    c.textIn(text, 10, 3, w - 20, h - 6, t);
}

// A stamp of two nested outlines and a word, all turned by angle about the middle of the canvas. A
// negative angle lifts the right end.
void drawStamp(Canvas& c, const std::string& text, const Color& color, double angle)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, angle);
    // The insets leave room for the turn. On the 440 × 160 frame the box reaches 202 sideways and
    // 58 up; at -0.06 its corner rises by about 12 to 70, and with half the outline to under 74 of
    // the 80 available.
    roundRect(cr, -w / 2 + 18, -h / 2 + 22, w - 36, h - 44, 12);
    setSource(cr, rgb(0x15180F, 0.55));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 7);
    setSource(cr, color);
    cairo_stroke(cr);
    // The second outline lies 10 inside the first and is stroked with the colour still set from
    // it.
    roundRect(cr, -w / 2 + 28, -h / 2 + 32, w - 56, h - 64, 8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Sets the same turn again for the word. The origin is the middle of the canvas, so x 0 and a
    // baseline 20 below it place the word near the centre.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, angle);
    TextStyle t = caption(54);
    t.fill = color.lighter(0.15);
    t.outline = rgb(0x15180F, 0.9);
    t.outlineWidth = 3;
    t.maxWidth = w - 80;
    c.text(text, 0, 20, t);
    cairo_restore(cr);
}

void drawSeal(Canvas& c, const Lang& lang)
{
    cairo_t* cr = c.cr();
    const double cx = 100, cy = 100;
    // Twenty-four wedges, each 7.5 degrees wide at a spacing of 15, gathered into one path and
    // filled at once. The discs drawn next cover them up to radius 84, so just the tips show as a
    // toothed edge.
    for (int i = 0; i < 24; ++i) {
        const double a = i * kPi / 12;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, 96, a, a + kPi / 24);
        cairo_close_path(cr);
    }
    setSource(cr, palette::brass.darker(0.1));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 84, 0, 2 * kPi);
    verticalGradient(cr, 16, 184, palette::brassLight, palette::brassDark);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 72, 0, 2 * kPi);
    setSource(cr, palette::oliveDark);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setSource(cr, palette::brassLight);
    cairo_stroke(cr);
    // Laurel sprigs round the field; the rating beside the seal shows the stars.
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 6; ++i) {
            // Both sprigs start near the bottom, at 0.35 radians either side of straight down, and
            // climb in steps of 0.36 to 2.15. That leaves a gap at the top and a smaller one at
            // the bottom.
            const double a = kPi / 2 + side * (0.35 + i * 0.36);
            const double lx = cx + 60 * std::cos(a), ly = cy + 60 * std::sin(a);
            cairo_save(cr);
            cairo_translate(cr, lx, ly);
            cairo_rotate(cr, a + side * kPi / 2.6);
            // The scale turns a unit circle into a leaf 16 long and 6.8 wide. It is undone before
            // the fill, which is harmless because the path keeps the shape it was built with.
            cairo_scale(cr, 8, 3.4);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            setSource(cr, palette::brass.with(0.85));
            cairo_fill(cr);
        }
    // The English word is longer, so it starts from smaller type.
    TextStyle t = brassText(lang.english ? 30 : 42);
    t.maxWidth = 104;
    c.textIn(lang.pick("胜利", "VICTORY"), cx - 56, cy - 30, 112, 60, t);
}

void drawSuccessBoard(Canvas& c, const Lang& lang)
{
    // Full screen, over the dimmed panorama; stars at (240 + 55 i, 330), reward at (260, 290) and
    // kills at (280, 214) in screen points (y up); the seal sits at (491, 256).
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, 800, 480);
    setSource(cr, rgb(0x0E120A, 0.45));
    cairo_fill(cr);
    panel(c, 90, 70, 620, 300, lang.pick("战斗总结", "AFTER-ACTION REPORT"));
    // The positions come as screen points with y up, while the canvas has y down: up(345) is 135.
    // It relies on the picture being the full 480 high.
    auto up = [](double y) { return 480 - y; };
    TextStyle label = caption(24, Align::Right);
    label.fill = palette::sand;
    c.text(lang.pick("评价", "RATING"), 225, up(345), label);
    c.text(lang.pick("奖励", "REWARD"), 225, up(280), label);
    c.text(lang.pick("击杀", "KILLS"), 225, up(204), label);
    iconCoin(cr, 243, up(274), 11);
    iconSkull(cr, 262, up(197), 22);
    cairo_set_line_width(cr, 1.5);
    setSource(cr, palette::khaki.with(0.35));
    // Both dividing lines are collected into one path and stroked together after the loop.
    for (double y : {up(312), up(236)}) {
        cairo_move_to(cr, 120, y);
        cairo_line_to(cr, 380, y);
    }
    cairo_stroke(cr);
}

void drawNoAmmo(Canvas& c, const Lang& lang) { drawBanner(c, lang.pick("子弹耗尽！", "OUT OF AMMO!"), palette::red, 30); }

// Draws the full-screen scope for one gun, 0 to 3. steady is the held-breath state, which changes
// the line colour and the lit centre and adds a ring; the reticle itself is the same, so the aim
// does not shift when the two pictures are swapped.
void drawScope(Canvas& c, int gun, bool steady)
{
    cairo_t* cr = c.cr();
    const double cx = 400, cy = 240, r = 222;
    // Black mask with the round view cut out.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Under the even-odd rule the circle inside the rectangle counts as outside, so the view stays
    // transparent and the panorama can show through.
    cairo_rectangle(cr, 0, 0, 800, 480);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setSource(cr, rgb(0x050605));
    cairo_fill(cr);
    // Back to the default, since later fills on this context would otherwise lose the places where
    // their shapes overlap.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Lens edge darkening and a faint tint.
    cairo_pattern_t* lens = cairo_pattern_create_radial(cx, cy, r * 0.55, cx, cy, r);
    // Clear up to 0.55 of the radius, then darker toward the rim, so the middle of the view keeps
    // its full brightness.
    cairo_pattern_add_color_stop_rgba(lens, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(lens, 0.8, 0, 0, 0, 0.25);
    cairo_pattern_add_color_stop_rgba(lens, 1, 0, 0, 0, 0.85);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, lens);
    cairo_fill(cr);
    cairo_pattern_destroy(lens);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_line_width(cr, 6);
    setSource(cr, rgb(0x2B3338));
    cairo_stroke(cr);
    // Mount detail on the mask.
    for (int side = -1; side <= 1; side += 2) {
        // A block on each side, from 10 to 70 beyond the rim, wholly on the black mask.
        roundRect(cr, cx + side * (r + 40) - 30, cy - 14, 60, 28, 6);
        setSource(cr, rgb(0x1A1E20));
        cairo_fill(cr);
    }
    const Color line = steady ? rgb(0x1A1A1A) : rgb(0x0A0A0A);
    const Color lit = steady ? rgb(0x6CFF6C) : rgb(0xFF3A2A);
    // Stroking uses up the path, so the lines of one width are collected first and then drawn by a
    // single call. Calls follow from thick to thin.
    auto stroke = [&](double width) {
        cairo_set_line_width(cr, width);
        setSource(cr, line);
        cairo_stroke(cr);
    };
    // Thick outer posts, thin centre lines: every gun.
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx - r * 0.35, cy);
    cairo_move_to(cr, cx + r * 0.35, cy);
    cairo_line_to(cr, cx + r, cy);
    cairo_move_to(cr, cx, cy + r * 0.35);
    cairo_line_to(cr, cx, cy + r);
    // Gun 1 has no post at the top; its curve for judging range goes there.
    if (gun != 1) {
        cairo_move_to(cr, cx, cy - r);
        cairo_line_to(cr, cx, cy - r * 0.35);
    }
    stroke(7);
    cairo_move_to(cr, cx - r * 0.35, cy);
    cairo_line_to(cr, cx + r * 0.35, cy);
    cairo_move_to(cr, cx, cy + r * 0.35);
    // For gun 1 the thin line stops 8 below the centre, under the tip of the chevron, so the aim
    // point stays open. The others get a full cross.
    cairo_line_to(cr, cx, gun == 1 ? cy + 8 : cy - r * 0.35);
    stroke(1.6);
    switch (gun) {
    case 0: break;
    case 1:
        // Chevron and a stadia rangefinder.
        cairo_move_to(cr, cx - 9, cy + 12);
        // The tip of the chevron is the exact centre, the same aim point as the crossing lines of
        // the other guns.
        cairo_line_to(cr, cx, cy);
        cairo_line_to(cr, cx + 9, cy + 12);
        stroke(2.2);
        for (int i = 1; i <= 3; ++i) {
            // Three bars under the chevron, at 43, 61 and 79 below the centre and narrowing
            // downward, with half widths of 34, 28 and 22.
            cairo_move_to(cr, cx - 40 + i * 6, cy + 25 + i * 18);
            cairo_line_to(cr, cx + 40 - i * 6, cy + 25 + i * 18);
        }
        stroke(1.4);
        cairo_move_to(cr, cx - 90, cy - 60);
        cairo_curve_to(cr, cx - 60, cy - 45, cx - 30, cy - 75, cx, cy - 60);
        stroke(1.2);
        break;
    case 2:
    case 3:
        // Mil dots.
        for (int i = -4; i <= 4; ++i) {
            // No dot at the centre, where the illuminated one goes. The outermost dots are at 72,
            // just short of the thick posts.
            if (i == 0)
                continue;
            cairo_arc(cr, cx + i * 18, cy, 2.6, 0, 2 * kPi);
            cairo_arc(cr, cx, cy + i * 18, 2.6, 0, 2 * kPi);
            setSource(cr, line);
            cairo_fill(cr);
        }
        // Gun 3 has the dots of gun 2 and in addition a ruler along the horizontal line and a
        // ring.
        if (gun == 3) {
            for (int i = -8; i <= 8; ++i) {
                // Ticks are 9 apart, and every second one is longer; those fall on the mil dots,
                // which are 18 apart. Negative odd i give -1, which still counts as true.
                const double len = (i % 2) ? 4 : 8;
                cairo_move_to(cr, cx + i * 9, cy - len);
                cairo_line_to(cr, cx + i * 9, cy + len);
            }
            // Must come before the ring: with the path still open, cairo_arc would join the last
            // tick to the ring by a line.
            stroke(1);
            cairo_arc(cr, cx, cy, 40, 0, 2 * kPi);
            stroke(1.2);
        }
        break;
    }
    // The illuminated centre: red while swaying, green while the breath is held.
    cairo_arc(cr, cx, cy, steady ? 3.2 : 2.4, 0, 2 * kPi);
    setSource(cr, lit);
    cairo_fill(cr);
    if (steady) {
        cairo_arc(cr, cx, cy, 14, 0, 2 * kPi);
        cairo_set_line_width(cr, 1.2);
        setSource(cr, lit.with(0.7));
        cairo_stroke(cr);
    }
    // Graduations on the rim.
    for (int i = 0; i < 72; ++i) {
        // Seventy-two marks, one every 5 degrees; each sixth one, every 30 degrees, is 14 long and
        // not 6.
        const double a = i * kPi / 36, inner = r - ((i % 6) ? 6 : 14);
        cairo_move_to(cr, cx + inner * std::cos(a), cy + inner * std::sin(a));
        cairo_line_to(cr, cx + (r - 1) * std::cos(a), cy + (r - 1) * std::sin(a));
    }
    cairo_set_line_width(cr, 1.2);
    setSource(cr, rgb(0x000000, 0.6));
    cairo_stroke(cr);
}

// The breath gauge: a quarter ring round the breath button in the bottom-left corner. The game
// cuts rows off its top as the breath is used.
void drawBreathGauge(Canvas& c, const Lang&)
{
    cairo_t* cr = c.cr();
    const double cx = 0, cy = 150;
    // The ring's centre is the bottom-left corner of the picture, so this quarter runs from
    // straight up round to the right. The outer arc goes one way and the inner one back, and
    // closing the path makes a band from 120 to 148.
    cairo_arc(cr, cx, cy, 148, -kPi / 2, 0);
    cairo_arc_negative(cr, cx, cy, 120, 0, -kPi / 2);
    cairo_close_path(cr);
    setSource(cr, rgb(0x15180F, 0.7));
    cairo_fill(cr);
    for (int i = 0; i < 30; ++i) {
        // Thirty segments of 3 degrees each. Taking 0.008 radians off both ends leaves a gap of
        // 0.016, about 2 points wide at this radius, through which the dark band shows.
        const double a0 = -kPi / 2 + i * (kPi / 2) / 30 + 0.008, a1 = a0 + (kPi / 2) / 30 - 0.016;
        cairo_arc(cr, cx, cy, 145, a0, a1);
        cairo_arc_negative(cr, cx, cy, 123, a1, a0);
        cairo_close_path(cr);
        // Divided by 29, not 30, so that the last segment gets the end colour exactly.
        const double t = i / 29.0;
        setSource(cr, rgb(0x9AE8FF).mix(rgb(0x3A9AC8), t));
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, 148, -kPi / 2, 0);
    cairo_set_line_width(cr, 2);
    setSource(cr, palette::brass);
    cairo_stroke(cr);
}

// The tracer's streak texture: the streak runs along x and spans y, so the picture is the same in
// every column and soft toward its top and bottom rows.
void drawTracer(Canvas& c, const Lang&)
{
    cairo_t* cr = c.cr();
    // The gradient spans 16, the picture's height in addBattle; if one changes alone, the streak
    // is no longer centred.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 16);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.65, 1, 1, 1, 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

void drawNoMoney(Canvas& c, const Lang& lang)
{
    // The banner gives the plate; the words are set here, from x 66 on, to leave room for the coin
    // at the left.
    drawBanner(c, "", palette::red, 28);
    iconCoin(c.cr(), 40, 35, 20);
    TextStyle t = caption(30);
    t.outlineWidth = 3;
    c.textIn(lang.pick("金币不足！", "NOT ENOUGH GOLD!"), 66, 4, 244, 62, t);
}

void drawAmmoTip(Canvas& c, const Lang& lang)
{
    cairo_t* cr = c.cr();
    roundRect(cr, 3, 3, 234, 50, 12);
    setSource(cr, rgb(0x15180F, 0.8));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setSource(cr, palette::brassLight);
    cairo_stroke(cr);
    iconCartridge(cr, 14, 28, 40, 13);
    c.textIn(lang.pick("点此购买子弹", "TAP TO BUY ROUNDS"), 58, 3, 176, 50, caption(20));
}

// kind is 0 for gold, 1 for kits and 2 for rounds. It chooses both the icon and the word, so the
// two tables and the branches must keep this order.
void drawPrizeKind(Canvas& c, const Lang& lang, int kind)
{
    cairo_t* cr = c.cr();
    roundRect(cr, 1, 1, 90, 38, 10);
    setSource(cr, rgb(0x15180F));
    cairo_fill(cr);
    if (kind == 0)
        iconCoin(cr, 18, 20, 13);
    else if (kind == 1)
        iconMedkit(cr, 18, 20, 26);
    else
        iconCartridge(cr, 4, 20, 28, 10);
    static const char* zh[3] = {"金币", "急救包", "子弹"};
    static const char* en[3] = {"GOLD", "KITS", "AMMO"};
    c.textIn(lang.pick(zh[kind], en[kind]), 34, 1, 56, 38, caption(16));
}

// Lists the frames of the level atlas. The size given here is the canvas its function draws on,
// and many of those functions use fixed coordinates, so a size cannot be changed without the
// drawing. The suffixes differ in sense: huxi_1 is the held breath button, but hit_0 is the fire
// button when ready and hit_1 while loading.
std::vector<FrameEntry> gameFrames()
{
    std::vector<FrameEntry> f = {
        {"ui_hp.png", 130, 40, drawHealthFrame},
        {"role_hp.png", 57, 12, drawHealthBar},
        {"ui_time.png", 140, 40, drawClockFrame},
        {"ui_score.png", 140, 40, drawScoreFrame},
        {"ui_zd.png", 110, 40, drawRoundsButton},
        {"pause_menu.png", 64, 64, [](Canvas& c, const Lang&) { drawPauseButton(c, false); }},
        {"pause_menu_1.png", 64, 64, [](Canvas& c, const Lang&) { drawPauseButton(c, true); }},
        {"g_hp.png", 52, 52, [](Canvas& c, const Lang&) { drawKitButton(c, false); }},
        {"g_hp_1.png", 52, 52, [](Canvas& c, const Lang&) { drawKitButton(c, true); }},
        {"pause_bg.png", 380, 280, drawPausePanel},
        buttonFrame("pause_play.png", 230, 60, "继续游戏", "RESUME", ButtonKind::Brass, false),
        buttonFrame("pause_play_1.png", 230, 60, "继续游戏", "RESUME", ButtonKind::Brass, true),
        buttonFrame("pause_back.png", 230, 60, "返回基地", "BACK TO BASE", ButtonKind::Steel, false),
        buttonFrame("pause_back_1.png", 230, 60, "返回基地", "BACK TO BASE", ButtonKind::Steel, true),
        {"fh_bg.png", 410, 230, drawRevivePanel},
        {"fh_ok.png", 200, 56, drawReviveButton},
        {"fh_exit.png", 44, 44, drawCloseButton},
        {"huxi_0.png", 120, 120, [](Canvas& c, const Lang& l) { drawBreathButton(c, l, false); }},
        {"huxi_1.png", 120, 120, [](Canvas& c, const Lang& l) { drawBreathButton(c, l, true); }},
        {"hit_0.png", 152, 152, [](Canvas& c, const Lang& l) { drawFireButton(c, l, true); }},
        {"hit_1.png", 152, 152, [](Canvas& c, const Lang& l) { drawFireButton(c, l, false); }},
        {"ui_xf.png", 80, 86, drawRepairButton},
        {"bullet.png", 14, 34, drawShell},
        {"udk.png", 52, 18, drawClipRound},
        {"ball_0.png", 220, 70, [](Canvas& c, const Lang& l) { drawKillCaption(c, l, true); }},
        {"ball_1.png", 200, 64, [](Canvas& c, const Lang& l) { drawKillCaption(c, l, false); }},
        {"no_zd.png", 280, 64, drawNoAmmo},
        {"gameover.png", 440, 160, [](Canvas& c, const Lang& l) { drawStamp(c, l.pick("任务失败", "MISSION FAILED"), rgb(0xD8402E), -0.06); }},
        buttonFrame("o_fc.png", 230, 60, "重新开始", "RETRY", ButtonKind::Brass, false),
        buttonFrame("o_fc_1.png", 230, 60, "重新开始", "RETRY", ButtonKind::Brass, true),
        {"success_bg.png", 800, 480, drawSuccessBoard},
        {"s_dk.png", 200, 200, drawSeal},
        buttonFrame("b_next.png", 230, 60, "下一关", "NEXT MISSION", ButtonKind::Brass, false),
        buttonFrame("b_next_1.png", 230, 60, "下一关", "NEXT MISSION", ButtonKind::Brass, true),
        {"over_xing.png", 50, 50, [](Canvas& c, const Lang&) { iconStar(c.cr(), 25, 26, 23, true); }},
    };
    // Eight frames per effect, matching the division by 7 in drawBlood and drawImpact. i is
    // captured by value because the drawing runs after the loop has ended.
    for (int i = 0; i <= 7; ++i) {
        f.push_back({"tx_xue_1_" + std::to_string(i) + ".png", 72, 72, [i](Canvas& c, const Lang&) { drawBlood(c, i); }});
        f.push_back({"bao_" + std::to_string(i) + ".png", 96, 96, [i](Canvas& c, const Lang&) { drawImpact(c, i); }});
    }
    for (int m = 0; m < 5; ++m)
        f.push_back({"cj_" + std::to_string(m) + ".png", 300, 140, [m](Canvas& c, const Lang& l) { drawMedalPopup(c, l, m); }});
    return f;
}

std::vector<FrameEntry> scopeFrames()
{
    std::vector<FrameEntry> f;
    // Two pictures for each of the four guns: crmar_2_1.png is gun 2 with the breath held.
    // drawScope has its centre and mask laid out for exactly 800 × 480.
    for (int gun = 0; gun < 4; ++gun)
        for (int held = 0; held < 2; ++held)
            f.push_back({"crmar_" + std::to_string(gun) + "_" + std::to_string(held) + ".png", 800, 480,
                         [gun, held](Canvas& c, const Lang&) { drawScope(c, gun, held == 1); }});
    return f;
}

} // namespace

// Adds the battle's two atlases and its loose pictures to the table. The flag is true for entries
// with words in them and false for those whose drawing ignores Lang, so a picture that gains a
// caption needs its flag looked at too.
void addBattle(Table& table)
{
    table.push_back(atlas("game_ui.plist", true, gameFrames()));
    table.push_back(atlas("cam_0.plist", false, scopeFrames()));
    table.push_back(picture("huxi_h.png", Kind::Png, 152, 150, false, drawBreathGauge));
    table.push_back(picture("ball.png", Kind::Png, 16, 16, false, drawTracer));
    table.push_back(picture("no_money.png", Kind::Png, 320, 70, true, drawNoMoney));
    table.push_back(picture("ts_zd.png", Kind::Png, 240, 56, true, drawAmmoTip));
    // One picture for each kind that drawPrizeKind knows; a further kind would need entries in its
    // tables first.
    for (int kind = 0; kind < 3; ++kind)
        table.push_back(picture("tx_ts_" + std::to_string(kind) + ".png", Kind::Png, 92, 40, true,
                                [kind](Canvas& c, const Lang& l) { drawPrizeKind(c, l, kind); }));
}

} // namespace respack
