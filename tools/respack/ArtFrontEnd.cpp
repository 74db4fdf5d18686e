// Front end: main menu, help pages, settings, quit dialog and the shared screen background.
#include "PackTable.h"
#include "Rng.h"
#include "Scenery.h"
#include "Style.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace respack {

namespace {

// Cairo takes angles in radians, so 2 * kPi is the full turn in the circle calls below.
constexpr double kPi = 3.14159265358979323846;

// The steel-and-olive wall behind the map, the shops, the briefing, the settings and the wheel.
void drawShopBackground(Canvas& c, const Lang&)
{
    cairo_t* cr = c.cr();
    verticalGradient(cr, 0, 480, rgb(0x3A4526), rgb(0x1C2210));
    // The paint needs no path: it lays the gradient over the whole surface, and the blots, grid,
    // contours and dark border go on top of it in that order.
    cairo_paint(cr);
    // The seed is a constant and the draws come in a fixed order for each blot: x, y, r, angle,
    // stretch. An extra draw anywhere in the loop shifts the values of every blot after it and so
    // changes the whole pattern.
    Rng rng(4242);
    // Camouflage blots.
    const Color blots[3] = {rgb(0x4D5A2C, 0.55), rgb(0x27301A, 0.55), rgb(0x6B6A44, 0.35)};
    for (int i = 0; i < 140; ++i) {
        // The centres range 40 past each side of the 800 by 480 picture, so that blots are also
        // cut by the edges instead of thinning out near them.
        const double x = rng.range(-40, 840), y = rng.range(-40, 520), r = rng.range(14, 46);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, rng.range(0, kPi));
        // A unit circle under this scale becomes an ellipse from 1 to 2.2 times as long as it is
        // thick. With r = 20 and a draw of 1.5 its half-axes are 30 and 20.
        cairo_scale(cr, r * rng.range(1.0, 2.2), r);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // cairo_save does not cover the path, so the ellipse outlives this restore. The colour is
        // set after it because a restore would bring back the former source.
        cairo_restore(cr);
        setSource(cr, blots[i % 3]);
        cairo_fill(cr);
    }
    // Map grid.
    cairo_set_line_width(cr, 1);
    setSource(cr, rgb(0xC8B58A, 0.08));
    for (int x = 0; x <= 800; x += 40) {
        // The half-pixel offset centres the one-pixel line on a column of pixels. On a whole
        // coordinate it would spread over two columns at half strength.
        cairo_move_to(cr, x + 0.5, 0);
        cairo_line_to(cr, x + 0.5, 480);
    }
    for (int y = 0; y <= 480; y += 40) {
        cairo_move_to(cr, 0, y + 0.5);
        cairo_line_to(cr, 800, y + 0.5);
    }
    // Both sets of lines are gathered in one path and stroked once, so the faint colour is not
    // laid on twice where they cross.
    cairo_stroke(cr);
    // Contour lines.
    setSource(cr, rgb(0xE0D2A8, 0.07));
    cairo_set_line_width(cr, 1.5);
    for (int k = 0; k < 6; ++k) {
        cairo_save(cr);
        cairo_translate(cr, 560, 300);
        // The rings grow by 45 across and 30 down: the first has half-axes 60 and 40, the last (k
        // = 5) 285 and 190, which takes it past the right edge at 560 + 285 = 845.
        cairo_scale(cr, 60 + k * 45, 40 + k * 30);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        // The scale has to be undone before the stroke, since Cairo shapes the pen by the
        // transform in force when stroking. Under the first ring's scale of 60 by 40 the 1.5 line
        // would become 90 by 60 pixels thick.
        cairo_restore(cr);
        cairo_stroke(cr);
    }
    // A darkened border: clear within 200 of the centre, then black rising to 0.55 at 520. A
    // corner lies about 466 away, so it gets (466 - 200) / 320 of that, roughly 0.46.
    cairo_pattern_t* v = cairo_pattern_create_radial(400, 240, 200, 400, 240, 520);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    // cairo_set_source takes a reference of its own, so this gives up only the one from the create
    // call. Without it the pattern would leak.
    cairo_pattern_destroy(v);
}

// The figure is built in local units with (x, y) at ground level under it and negative y going up.
// It reaches from the muzzle at -110 to the boots at 276, and s scales the line widths along with
// the shapes, because the strokes happen before the final restore.
void drawProneSniper(cairo_t* cr, double x, double y, double s)
{
    // A sniper lying on the ridge, facing left, in silhouette against the low sun: helmet, raised
    // shoulders on the elbows, the rifle at the shoulder on its bipod, a pack, and the legs behind.
    const Color body = rgb(0x07080A);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    // Adds one closed polygon to the current path without filling it, so several shapes can share
    // the next cairo_fill. The list must hold at least one point, as the first is read unchecked.
    auto shape = [cr](std::initializer_list<std::array<double, 2>> pts) {
        auto p = pts.begin();
        cairo_move_to(cr, (*p)[0], (*p)[1]);
        for (++p; p != pts.end(); ++p)
            cairo_line_to(cr, (*p)[0], (*p)[1]);
        cairo_close_path(cr);
    };
    setSource(cr, body);
    // Legs: one stretched out, the other bent with its boot raised.
    shape({{150, -22}, {206, -14}, {256, -10}, {262, -18}, {272, -17}, {276, 0}, {150, 0}});
    shape({{176, -12}, {214, -6}, {236, -10}, {246, -28}, {256, -31}, {259, -24}, {242, -2}, {176, -2}});
    // Torso with a pack on the back.
    shape({{170, -16}, {156, -30}, {132, -34}, {126, -42}, {104, -44}, {96, -38}, {78, -36}, {66, -22},
           {92, -8}, {170, -4}});
    cairo_fill(cr);
    // Head under a helmet with a brim, cheek down on the stock.
    cairo_arc(cr, 64, -42, 11, 0, 2 * kPi);
    cairo_fill(cr);
    shape({{48, -42}, {82, -44}, {82, -40}, {48, -38}});
    // Forward arm: elbow on the ground, hand under the fore-end.
    shape({{78, -32}, {84, -26}, {62, -2}, {50, -2}, {30, -20}, {38, -26}, {56, -12}});
    // Rifle: stock at the shoulder, receiver, long barrel, magazine, sight and bipod.
    shape({{96, -36}, {100, -24}, {72, -26}, {40, -27}, {-10, -26}, {-10, -32}, {40, -33}, {72, -34}});
    shape({{-10, -30}, {-104, -30}, {-104, -27}, {-10, -27}});
    shape({{-110, -31}, {-102, -31}, {-102, -26}, {-110, -26}});
    shape({{18, -27}, {28, -27}, {30, -16}, {20, -16}});
    shape({{8, -44}, {58, -44}, {58, -36}, {8, -36}});
    shape({{0, -46}, {10, -46}, {10, -34}, {0, -34}});
    shape({{20, -36}, {26, -36}, {26, -32}, {20, -32}});
    shape({{42, -36}, {48, -36}, {48, -32}, {42, -32}});
    cairo_fill(cr);
    // The bipod legs are open lines, so they need a stroke of their own after the fill. Both start
    // under the barrel at (-60, -28) and spread by 10 to each side at ground level.
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, -60, -28);
    cairo_line_to(cr, -70, 0);
    cairo_move_to(cr, -60, -28);
    cairo_line_to(cr, -50, 0);
    cairo_stroke(cr);
    // Rim light from the low sun along the top edges.
    cairo_move_to(cr, 256, -11);
    // These points repeat the top edge of the legs, pack and shoulders a unit or so higher, so
    // that the thin light shows against the sky. Moving a point of the silhouette above means
    // moving its twin here.
    cairo_line_to(cr, 206, -15);
    cairo_line_to(cr, 170, -18);
    cairo_line_to(cr, 156, -31);
    cairo_line_to(cr, 132, -35);
    cairo_line_to(cr, 126, -43);
    cairo_line_to(cr, 104, -45);
    cairo_arc(cr, 64, -42, 12, -0.3, -2.8);
    cairo_move_to(cr, 58, -45);
    cairo_line_to(cr, 8, -45);
    cairo_move_to(cr, -10, -33);
    cairo_line_to(cr, -104, -31);
    cairo_set_line_width(cr, 1.3);
    setSource(cr, rgb(0xF0A050, 0.65));
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Painted from back to front, each layer covering the one before: sky, glow, sun, three ranges of
// hills, the town, the roof, the sniper and last the title. Moving a step changes what hides what.
void drawMenuBackground(Canvas& c, const Lang& lang)
{
    cairo_t* cr = c.cr();
    // The ramp ends at y 330, while the rectangle runs to 480. Cairo carries the last colour on
    // below the end, so the lower part is plain orange until the hills cover it.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 330);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.12, 0.12, 0.23);
    cairo_pattern_add_color_stop_rgb(sky, 0.55, 0.45, 0.27, 0.36);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.93, 0.56, 0.28);
    cairo_rectangle(cr, 0, 0, 800, 480);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    // Low sun behind the hills.
    cairo_pattern_t* glow = cairo_pattern_create_radial(400, 300, 10, 400, 300, 330);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.85, 0.55, 0.75);
    // The outer stop has no opacity, and Cairo extends it beyond the radius of 330, so painting
    // the whole surface leaves the sky's far corners as they were.
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.6, 0.3, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    cairo_arc(cr, 400, 300, 44, 0, 2 * kPi);
    setSource(cr, rgb(0xFFE2A0));
    cairo_fill(cr);
    // One generator serves the hills and then the town. Each range takes 51 draws (x from 0 to 800
    // by 16), so changing the step or the number of ranges also gives a different town.
    Rng rng(77);
    // Hills and a ruined town in silhouette.
    const Color layers[3] = {rgb(0x5A3A48), rgb(0x3A2A34), rgb(0x1E1A1C)};
    for (int l = 0; l < 3; ++l) {
        cairo_move_to(cr, 0, 480);
        double y = 300 + l * 25;
        for (int x = 0; x <= 800; x += 16) {
            // The ridge is a random walk: each point moves at most 9 from the last, and the clamp
            // holds it within 30 of the range's base line. That is 270 to 330 for the farthest
            // range and 320 to 380 for the nearest.
            y = std::clamp(y + rng.range(-9, 9), 270.0 + l * 25, 330.0 + l * 25);
            cairo_line_to(cr, x, y);
        }
        cairo_line_to(cr, 800, 480);
        cairo_close_path(cr);
        setSource(cr, layers[l]);
        cairo_fill(cr);
    }
    // The step to the next building is drawn apart from the width, so they may overlap or leave a
    // gap: a step of 30 after a width of 50 overlaps by 20, a step of 70 after a width of 24
    // leaves 46.
    for (double x = -10; x < 800; x += rng.range(30, 70)) {
        const double h = rng.range(20, 70), w = rng.range(24, 50);
        cairo_rectangle(cr, x, 360 - h, w, h + 10);
        setSource(cr, rgb(0x2E2632));
        cairo_fill(cr);
        // Possible windows sit every 12 from 8 below the roof line down to 355. A building 70 high
        // has five rows (298 to 346), one 20 high has a single row at 348. Each row takes a draw
        // whether it is lit or not.
        for (double wy = 360 - h + 8; wy < 355; wy += 12)
            if (rng.next() < 0.3) {
                cairo_rectangle(cr, x + w * 0.3, wy, 5, 6);
                setSource(cr, rgb(0xF2B04A, 0.8));
                cairo_fill(cr);
            }
    }
    // The roof the sniper lies on.
    cairo_rectangle(cr, 0, 400, 800, 80);
    verticalGradient(cr, 400, 480, rgb(0x1B1D14), rgb(0x0B0C08));
    cairo_fill(cr);
    // The lighter lip spans 396 to 402 and overlaps the roof's top by two pixels, so no hills show
    // through between them.
    cairo_rectangle(cr, 0, 396, 800, 6);
    setSource(cr, rgb(0x3A3A2A));
    cairo_fill(cr);
    // The figure's ground line at 397 falls just inside the lip, which starts at 396, so he rests
    // on the roof. At scale 1 he spans x 220 (muzzle) to 606 (boots).
    drawProneSniper(cr, 330, 397, 1.0);
    // Title across the sky, where the bullet holes land.
    TextStyle title = brassText(lang.english ? 64 : 70);
    title.outlineWidth = 4;
    title.shadow = true;
    title.maxWidth = 600;
    c.text(lang.pick("山脊狙击手", "RIDGELINE SNIPER"), 400, 120, title);
    TextStyle sub = caption(20);
    sub.fill = palette::sand;
    c.text(lang.pick("黄昏行动 · 一枪一命", "OPERATION DUSKFALL  ·  ONE SHOT, ONE TARGET"), 400, 158, sub);
    // The rule under the subtitle stops short of the play button's corner at (610, 310).
    cairo_move_to(cr, 190, 170);
    cairo_line_to(cr, 600, 170);
    cairo_set_line_width(cr, 2);
    setSource(cr, palette::brass.with(0.7));
    cairo_stroke(cr);
}

void drawBulletHole(Canvas& c, const Lang&)
{
    cairo_t* cr = c.cr();
    // The centre comes from the canvas size, but the radii are fixed. In the 44 by 44 frame the
    // centre is (22, 22), and the longest crack, 21, stops just inside the edge.
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    Rng rng(9);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 9; ++i) {
        // Nine cracks lie 40 degrees apart, each turned by up to 0.2 radians (about 11 degrees)
        // either way. Two neighbours therefore keep at least some 17 degrees between them.
        const double a = i * 2 * kPi / 9 + rng.range(-0.2, 0.2);
        const double r = rng.range(12, 21);
        cairo_move_to(cr, cx + 5 * std::cos(a), cy + 5 * std::sin(a));
        // The crack bends: at 60% of its length it is turned by a further 0.1 radians, then it
        // comes back to its own angle at the tip.
        cairo_line_to(cr, cx + r * 0.6 * std::cos(a + 0.1), cy + r * 0.6 * std::sin(a + 0.1));
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        setSource(cr, rgb(0xE8E2D0, 0.75));
        cairo_stroke(cr);
    }
    // Drawn after the cracks on purpose: this disc of radius 9 covers their inner ends, which
    // start at radius 5. The hole of radius 6.5 then leaves a pale rim 2.5 wide.
    cairo_arc(cr, cx, cy, 9, 0, 2 * kPi);
    setSource(cr, rgb(0xB8B09A, 0.9));
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 6.5, 0, 2 * kPi);
    // The inner circle is set one pixel right and down of the hole's centre, so the blackest part
    // is off centre and the lighter wall shows more at the upper left.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx + 1, cy + 1, 1, cx, cy, 6.5);
    cairo_pattern_add_color_stop_rgb(p, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.18, 0.15);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Wraps a call to button as a frame entry. The lambda copies its arguments, since it is kept in
// the entry and runs after this function has returned. The words are picked at draw time, so one
// entry serves both languages.
FrameEntry buttonFrame(const std::string& name, int w, int h, std::string zh, std::string en, ButtonKind kind,
                      bool pressed, double textSize = 0)
{
    return {name, w, h, [=](Canvas& c, const Lang& lang) {
                button(c, 0, 0, w, h, lang.pick(zh, en), kind, pressed, textSize);
            }};
}

// A difficulty toggle: unselected steel or selected brass with a tick box.
FrameEntry difficultyFrame(const std::string& name, std::string zh, std::string en, bool chosen)
{
    return {name, 240, 62, [=](Canvas& c, const Lang& lang) {
                // The plate is drawn with an empty caption because the words go beside the tick
                // box, not in the middle. The plate style and the tick both depend on chosen, so
                // the two frames differ in more than colour.
                button(c, 0, 0, 240, 62, "", chosen ? ButtonKind::Brass : ButtonKind::Steel, false);
                cairo_t* cr = c.cr();
                roundRect(cr, 18, 16, 28, 28, 4);
                setSource(cr, rgb(0x15180F, 0.8));
                // The path is kept so that the stroke below outlines the same box. A plain fill
                // would clear it and leave the stroke nothing to draw.
                cairo_fill_preserve(cr);
                cairo_set_line_width(cr, 2);
                setSource(cr, palette::sand);
                cairo_stroke(cr);
                if (chosen) {
                    cairo_move_to(cr, 22, 30);
                    cairo_line_to(cr, 30, 39);
                    // The tick's long arm ends at (46, 14), just over the upper right corner of
                    // the box, which spans 18 to 46 across and 16 to 44 down.
                    cairo_line_to(cr, 46, 14);
                    cairo_set_line_width(cr, 5);
                    setSource(cr, palette::green.lighter(0.2));
                    cairo_stroke(cr);
                }
                // The words start 14 right of the box and their area ends at 230, ten short of the
                // frame's edge.
                c.textIn(lang.pick(zh, en), 60, 2, 170, 56, caption(28));
            }};
}

// Shows the state twice, by the lamp's colour and by the word. Each state is a frame of its own,
// so a change to the layout here reaches both.
FrameEntry switchFrame(const std::string& name, bool on)
{
    return {name, 170, 62, [=](Canvas& c, const Lang& lang) {
                button(c, 0, 0, 170, 62, "", ButtonKind::Steel, false);
                cairo_t* cr = c.cr();
                const double lx = 34, ly = 30;
                cairo_arc(cr, lx, ly, 14, 0, 2 * kPi);
                // The gradient's inner circle is set 4 up and left of the lamp's centre, which
                // puts the highlight there and makes the flat disc look round.
                cairo_pattern_t* p = cairo_pattern_create_radial(lx - 4, ly - 4, 2, lx, ly, 14);
                const Color lamp = on ? rgb(0x9CE05A) : rgb(0xE0503A);
                cairo_pattern_add_color_stop_rgb(p, 0, lamp.lighter(0.6).r, lamp.lighter(0.6).g, lamp.lighter(0.6).b);
                cairo_pattern_add_color_stop_rgb(p, 1, lamp.darker(0.4).r, lamp.darker(0.4).g, lamp.darker(0.4).b);
                cairo_set_source(cr, p);
                cairo_fill_preserve(cr);
                cairo_pattern_destroy(p);
                cairo_set_line_width(cr, 2);
                setSource(cr, palette::ink);
                cairo_stroke(cr);
                // The text area spans y 2 to 58, so its middle is 30, level with the lamp's
                // centre. It starts 8 right of the lamp's edge at 48.
                c.textIn(on ? lang.pick("开启", "ON") : lang.pick("关闭", "OFF"), 56, 2, 104, 56, caption(28));
            }};
}

void drawSettingsTop(Canvas& c, const Lang& lang)
{
    // The plate is larger than the 800 by 100 frame it is drawn in: its left, top and right edges
    // fall outside, and only the bottom edge, at -8 + 108 = 100, meets the frame's.
    plate(c, -8, -8, 816, 108, palette::steelDark, 8, false);
    cairo_t* cr = c.cr();
    // A row of 21 slanted dashes, from x 180 to 632, kept between y 78 and 90 so that it runs
    // below the title's baseline at 62. All go into one path for a single stroke.
    for (int x = 180; x < 640; x += 22) {
        cairo_move_to(cr, x, 90);
        cairo_line_to(cr, x + 12, 78);
    }
    cairo_set_line_width(cr, 4);
    setSource(cr, palette::brass.with(0.5));
    cairo_stroke(cr);
    TextStyle t = brassText(40);
    c.text(lang.pick("游戏设置", "SETTINGS"), 400, 62, t);
}

void drawSettingsBottom(Canvas& c, const Lang& lang)
{
    // 800 × 380; toggles sit at (34, 240), (34, 166), (34, 87), (596, 222), (596, 109), y up.
    panel(c, 10, 24, 780, 346, "");
    cairo_t* cr = c.cr();
    // Turns a height measured from the bottom, as the toggle positions are, into Cairo's y, which
    // grows downward: up(318) is 62. The 380 must stay equal to the frame's height in addFrontEnd.
    auto up = [](double y) { return 380 - y; };
    // x 154 is the middle of the difficulty toggles: they start at 34 and are 240 wide, so 34 +
    // 120.
    c.text(lang.pick("难度", "DIFFICULTY"), 154, up(318), brassText(30));
    c.text(lang.pick("音频", "AUDIO"), 600, up(318), brassText(30));
    cairo_move_to(cr, 330, 60);
    cairo_line_to(cr, 330, 340);
    cairo_set_line_width(cr, 2);
    setSource(cr, palette::khaki.with(0.4));
    cairo_stroke(cr);
    TextStyle label = caption(28, Align::Right);
    // Right-aligned at 580, so that a word of either language ends 16 before the switches at x
    // 596. The baseline is raised by 20 to bring it level with the middle of the 62-high switch.
    c.text(lang.pick("背景音乐", "MUSIC"), 580, up(222) - 20, label);
    c.text(lang.pick("音效", "SOUND"), 580, up(109) - 20, label);
    TextStyle hint = caption(15, Align::Left);
    hint.fill = palette::khaki;
    hint.maxWidth = 280;   // clear of the divider at x 330
    c.text(lang.pick("难度越高，时间越少，奖励越多", "Harder: less time, more stars and gold"), 34, up(50), hint);
}

void drawExitDialog(Canvas& c, const Lang& lang)
{
    // Low enough that, centred on the menu, its title tab stays under the menu's subtitle.
    panel(c, 4, 18, 392, 128, lang.pick("退出", "QUIT"));
    // The question keeps to y 28 to 72. The lower half of the panel is left bare because YES and
    // NO are frames of their own, laid over the dialog.
    c.textIn(lang.pick("确定要退出游戏吗？", "Quit the game?"), 20, 28, 360, 44, caption(28));
}

void drawMoreGames(Canvas& c, const Lang& lang, bool pressed)
{
    button(c, 0, 0, 180, 48, "", ButtonKind::Steel, pressed);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 4; ++i) {
        // Four squares in two rows: i % 2 gives the column and the whole-number i / 2 the row.
        // They are 10 wide at a pitch of 12, which leaves gaps of 2. When pressed they drop by 2
        // together with the caption.
        roundRect(cr, 14 + (i % 2) * 12, 12 + (i / 2) * 12 + (pressed ? 2 : 0), 10, 10, 2);
        setSource(cr, i == 3 ? palette::brassLight : palette::sand);
        cairo_fill(cr);
    }
    c.textIn(lang.pick("更多游戏", "MORE GAMES"), 42, pressed ? 2 : 0, 132, 44, caption(22));
}

void drawRate(Canvas& c, const Lang& lang, bool pressed)
{
    button(c, 0, 0, 180, 48, "", ButtonKind::Steel, pressed);
    // The star drops by the same 2 pixels as the caption when pressed. The two offsets have to
    // stay equal, or the parts would shift against each other.
    iconStar(c.cr(), 26, 24 + (pressed ? 2 : 0), 13, true);
    c.textIn(lang.pick("为我们评分", "RATE US"), 42, pressed ? 2 : 0, 132, 44, caption(22));
}

// The small wheel on the main menu's prize button, which spins.
void drawMiniWheel(Canvas& c, const Lang&)
{
    cairo_t* cr = c.cr();
    // The wheel is centred in its 60 by 60 picture, so it can turn about the middle without
    // wobbling. With half of the 3-wide rim it reaches 28.5 from the centre, inside the edge at
    // 30.
    const double cx = 30, cy = 30, r = 27;
    const Color sectors[6] = {palette::red, palette::brass, palette::olive, rgb(0xF2EBD9), palette::steel, palette::brass};
    for (int i = 0; i < 6; ++i) {
        // Starting at the centre makes cairo_arc join its first point with a straight line, and
        // closing the path adds the other side. Without this move the fill would be a sliver
        // between arc and chord, not a wedge.
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, i * kPi / 3, (i + 1) * kPi / 3);
        cairo_close_path(cr);
        setSource(cr, sectors[i]);
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_line_width(cr, 3);
    setSource(cr, palette::brassDark);
    cairo_stroke(cr);
    // The hub goes on last, to cover the point where the six wedges meet.
    cairo_arc(cr, cx, cy, 6, 0, 2 * kPi);
    setSource(cr, palette::brassLight);
    cairo_fill(cr);
}

void drawWheelButton(Canvas& c, const Lang&)
{
    cairo_t* cr = c.cr();
    cairo_arc(cr, 38, 38, 36, 0, 2 * kPi);
    verticalGradient(cr, 2, 74, palette::brassLight, palette::brassDark);
    cairo_fill(cr);
    // The dark inner disc leaves a brass ring from 31 to 36. The mini wheel, 28.5 with its rim,
    // fits inside the disc.
    cairo_arc(cr, 38, 38, 31, 0, 2 * kPi);
    setSource(cr, palette::oliveDeep);
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        // Rivets every 30 degrees at 33.5, the middle of the ring. With a radius of 1.6 they stay
        // clear of both its edges.
        rivet(cr, 38 + 33.5 * std::cos(a), 38 + 33.5 * std::sin(a), 1.6);
    }
}

void drawWheelBadge(Canvas& c, const Lang& lang)
{
    cairo_t* cr = c.cr();
    // The one-pixel inset leaves room for the outer half of the 2-wide outline, which the 64 by 24
    // picture would otherwise cut off.
    roundRect(cr, 1, 1, 62, 22, 8);
    setSource(cr, palette::red);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setSource(cr, palette::brassLight);
    cairo_stroke(cr);
    c.textIn(lang.pick("抽奖", "SPIN!"), 2, 1, 60, 22, caption(15));
}

void drawHelpNext(Canvas& c, const Lang& lang)
{
    // The game lays it in the screen's bottom-right corner: the plate keeps off both edges.
    button(c, 2, 2, 90, 50, "", ButtonKind::Brass, false);
    // The caption keeps clear of the arrow, whose tip points at the next page.
    c.textIn(lang.pick("下一页", "NEXT"), 8, 4, 56, 44, caption(lang.english ? 20 : 18));
    cairo_t* cr = c.cr();
    // The arrow spans x 68 to 82, four past the end of the caption's area at 64. Its tip at y 27
    // is the middle of the plate, which runs from 2 to 52.
    cairo_move_to(cr, 68, 15);
    cairo_line_to(cr, 82, 27);
    cairo_line_to(cr, 68, 39);
    cairo_close_path(cr);
    setSource(cr, palette::paper);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setSource(cr, palette::ink);
    cairo_stroke(cr);
}

// A scope view over a small panorama, as used in the help pictures.
void scopeView(Canvas& c, double cx, double cy, double r, int bg, double zoom)
{
    cairo_t* cr = c.cr();
    // The save and restore confine the clip to the panorama. Without them the rim below would lose
    // its outer half.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_clip(cr);
    const Picture& p = panorama(bg);
    // Places the panorama so that its point (560, 330) falls at the centre of the scope whatever
    // the zoom. At zoom 0.8 and centre (600, 195) the picture's corner goes to (152, -69).
    c.paint(p, cx - 560 * zoom, cy - 330 * zoom, zoom);
    cairo_restore(cr);
    // The circle has to be traced again, because cairo_clip used up the first path.
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_line_width(cr, 6);
    setSource(cr, palette::ink);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    cairo_stroke(cr);
}

// What tilts the scope where there is no phone to tilt, in a row centred on (cx, cy): the arrow
// keys, the mouse with its right button held, and a gamepad's left stick.
void aimingControls(cairo_t* cr, double cx, double cy)
{
    // Fills and outlines whatever path is current and then leaves it empty, so it must be called
    // right after each shape is traced.
    const auto outline = [cr](double width) {
        setSource(cr, palette::steelDark);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, width);
        setSource(cr, palette::khaki);
        cairo_stroke(cr);
    };
    // Four key caps, the up key above the other three.
    const double kx = cx - 90, key = 13;
    // Column and row of each cap, counted from the down key. Row -1 holds the up key alone.
    const std::array<std::array<double, 2>, 4> caps = {{{0, -1}, {-1, 0}, {0, 0}, {1, 0}}};
    for (const auto& at : caps) {
        // Caps of 13 sit at a pitch of 15. The extra 6 shifts the two rows down, so that the
        // cluster is roughly centred on cy (from cy - 15.5 to cy + 12.5) and not hung above it.
        roundRect(cr, kx + at[0] * (key + 2) - key / 2, cy + at[1] * (key + 2) - key / 2 + 6, key, key, 2);
        outline(1.5);
    }
    // A mouse, its right button brass.
    roundRect(cr, cx - 11, cy - 17, 22, 34, 10);
    outline(1.5);
    cairo_move_to(cr, cx, cy - 17);
    cairo_line_to(cr, cx + 11, cy - 17);
    cairo_line_to(cr, cx + 11, cy - 4);
    cairo_line_to(cr, cx, cy - 4);
    cairo_close_path(cr);
    setSource(cr, palette::brass);
    cairo_fill(cr);
    // A gamepad, its left stick brass.
    const double px = cx + 90;
    roundRect(cr, px - 26, cy - 12, 52, 26, 12);
    outline(1.5);
    cairo_arc(cr, px - 12, cy, 6, 0, 2 * kPi);
    setSource(cr, palette::brass);
    cairo_fill(cr);
    setSource(cr, palette::khaki);
    for (const std::array<double, 2>& button : {std::array<double, 2> {10, 3}, std::array<double, 2> {17, -3}}) {
        cairo_arc(cr, px + button[0], cy + button[1], 3, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// page must be 0 to 3: it indexes the titles and the lines without a check, and addFrontEnd passes
// just those values. A further page needs a title, four lines, a picture in the switch and a new
// total in the footer.
void helpPage(Canvas& c, const Lang& lang, int page)
{
    drawShopBackground(c, lang);
    cairo_t* cr = c.cr();
    static const char* titlesZh[4] = {"任务目标", "瞄准", "射击", "补给"};
    static const char* titlesEn[4] = {"OBJECTIVE", "AIMING", "FIRING", "SUPPLIES"};
    panel(c, 30, 40, 740, 380, lang.pick(titlesZh[page], titlesEn[page]));
    struct Line {
        const char* zh;
        const char* en;
    };
    static const Line lines[4][4] = {
        {{"消灭区域内的所有敌人即可过关。", "Clear the area: every enemy must fall."},
         {"敌人分批出现在地面和屋顶上。", "They come in waves, on foot and on roofs."},
         {"生命值或时间耗尽时，可花1500金币复活。", "Out of health or time? Revive for 1500 gold."},
         {"难度越高，星星和金币奖励越多。", "Harder missions pay more stars and gold."}},
        {{"点击战场，放大进入瞄准镜。", "Touch the battlefield to zoom into the scope."},
         {"倾斜手机移动瞄准镜。", "Tilt the device to move the scope."},
         {"再次点击画面退出瞄准镜。", "Touch again to zoom back out."},
         {"武器磨损越大，晃动越厉害。", "A worn gun sways more: keep it repaired."}},
        {{"按住屏气按钮，瞄准镜更稳定。", "Hold BREATH to steady the scope."},
         {"按射击按钮开火，弹夹有5发子弹。", "Press FIRE. A clip holds five rounds."},
         {"爆头一击必杀。", "A head shot kills at once."},
         {"击中身体的伤害取决于枪械。", "Body hits deal damage by gun."}},
        {{"在关卡中可购买子弹和使用急救包。", "Buy rounds and use first-aid kits in battle."},
         {"在准备界面修理枪械和护甲。", "Repair your gun and armour at the base."},
         {"商店出售更强的枪械和护甲。", "The shops sell better guns and armour."},
         {"每天可免费转一次幸运轮盘。", "Spin the prize wheel once a day for free."}},
    };
    // One size for the whole page: the widest line sets it, so the lines do not differ in size.
    constexpr double kLineWidth = 380;
    // The lines are first measured at the full size of 22, in the language being drawn, so the two
    // languages may end up with different sizes.
    TextStyle t = caption(22, Align::Left);
    double widest = 0;
    for (int i = 0; i < 4; ++i)
        widest = std::max(widest, c.textWidth(lang.pick(lines[page][i].zh, lines[page][i].en), t));
    // Shrinks in proportion: if the widest line measures 440, the size becomes 22 * 380 / 440 =
    // 19. Lines start at x 92, so a width of 380 ends them at 472, before the illustration at 485.
    if (widest > kLineWidth)
        t = caption(22 * kLineWidth / widest, Align::Left);
    for (int i = 0; i < 4; ++i) {
        const double y = 110 + i * 62;
        iconStar(cr, 72, y - 8, 10, true);
        c.text(lang.pick(lines[page][i].zh, lines[page][i].en), 92, y, t);
    }
    // Illustration on the right.
    const double ix = 600, iy = 230;
    switch (page) {
    case 0: {
        const Picture& p = panorama(8);
        c.paint(p, 485, 150, 0.24);
        // The frame is 240 by 144, which is 1000 by 600 at the scale of 0.24. A change of that
        // scale has to be made in the paint, the frame and the markers alike.
        cairo_rectangle(cr, 485, 150, 240, 144);
        cairo_set_line_width(cr, 3);
        setSource(cr, palette::khaki);
        cairo_stroke(cr);
        for (const SpawnPoint& s : spawnPoints(8)) {
            if (s.type > 100)
                continue;
            // Markers use the picture's own offset and scale, so they land on its spots. The lift
            // of 40 shrinks with the spawn point's scale: for x 500, y 300 and scale 50 it is 20,
            // which gives (605, 217.2) on the page.
            iconTarget(cr, 485 + s.x * 0.24, 150 + (s.y - 40 * s.scale / 100.0) * 0.24, 9, palette::red);
        }
        iconSkull(cr, ix - 96, 338, 30);
        TextStyle note = caption(18, Align::Left);
        note.maxWidth = 200;
        c.text(lang.pick("每关14至180名敌人", "14-180 foes a mission"), ix - 74, 345, note);
        break;
    }
    case 1: {
        scopeView(c, ix, iy - 35, 95, 5, 0.8);
        // A phone tilting, with arrows.
        cairo_save(cr);
        cairo_translate(cr, ix, 330);
        // Rotating after the translation turns the phone about its own middle. The other order
        // would swing it around the page's corner.
        cairo_rotate(cr, -0.18);
        roundRect(cr, -60, -22, 120, 44, 8);
        setSource(cr, palette::steelDark);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        setSource(cr, palette::khaki);
        cairo_stroke(cr);
        roundRect(cr, -48, -16, 96, 32, 3);
        // Set while the rotation is in force, so the gradient on the phone's screen tilts with it.
        // That is also why its range is the local -16 to 16.
        verticalGradient(cr, -16, 16, rgb(0x6E4560), rgb(0xE8904A));
        cairo_fill(cr);
        iconTarget(cr, 0, 0, 11, palette::ink);
        cairo_restore(cr);
        iconArrowLeft(cr, ix - 100, 330, 34, palette::brass);
        cairo_save(cr);
        cairo_translate(cr, ix + 100, 330);
        // Mirrors the left arrow into a right one. The translation comes first and the arrow is
        // drawn at the origin, so it flips in place, as far right of the middle as the other is
        // left.
        cairo_scale(cr, -1, 1);
        iconArrowLeft(cr, 0, 0, 34, palette::brass);
        cairo_restore(cr);
        // The tallest part of the row is the mouse, 17 up and down, so at y 392 it covers 375 to
        // 409 and stays above the panel's bottom at 420.
        aimingControls(cr, ix, 392);
        break;
    }
    case 2: {
        cairo_arc(cr, ix - 70, iy, 56, 0, 2 * kPi);
        verticalGradient(cr, iy - 56, iy + 56, rgb(0x6A9AB0), rgb(0x2A4A5A));
        cairo_fill(cr);
        iconLungs(cr, ix - 70, iy, 60, rgb(0xE0F0F4));
        c.text(lang.pick("屏气", "BREATH"), ix - 70, iy + 82, caption(20));
        cairo_arc(cr, ix + 70, iy, 56, 0, 2 * kPi);
        verticalGradient(cr, iy - 56, iy + 56, rgb(0xD04A38), rgb(0x6E1A12));
        cairo_fill(cr);
        iconTarget(cr, ix + 70, iy, 40, palette::paper);
        c.text(lang.pick("射击", "FIRE"), ix + 70, iy + 82, caption(20));
        // Five cartridges, matching the five rounds a clip holds in the text beside them.
        for (int i = 0; i < 5; ++i)
            iconCartridge(cr, ix - 80 + i * 34, 370, 30, 10);
        break;
    }
    // Page 3, the supplies, is drawn here as the default case.
    default: {
        iconMedkit(cr, ix - 80, iy - 30, 64);
        iconWrench(cr, ix + 10, iy - 30, 64);
        iconCoin(cr, ix + 90, iy - 30, 30);
        for (int i = 0; i < 3; ++i)
            iconCartridge(cr, ix - 60, iy + 50 + i * 18, 54, 14);
        drawGun(cr, 3, ix - 10, iy + 30, 150, 70);
        break;
    }
    }
    TextStyle pageNo = caption(18, Align::Right);
    pageNo.fill = palette::khaki;
    pageNo.align = Align::Center;
    // page counts from 0, so page 3 reads "4 / 4".
    c.text(std::to_string(page + 1) + " / 4", 400, 455, pageNo);
}

} // namespace

// Nothing is drawn here: each entry ties a name and size to a drawing function for later. The
// sizes must match the coordinates written into those functions. The flag passed to picture is
// true where the function reads its Lang and false where it ignores it.
void addFrontEnd(Table& table)
{
    table.push_back(picture("shop_bg_0.jpg", Kind::Jpeg, 800, 480, false, drawShopBackground));
    table.push_back(picture("menu_bg.jpg", Kind::Jpeg, 800, 480, true, drawMenuBackground));
    table.push_back(atlas("menu_button.plist", true, {
        // The game lays PLAY against the screen's right edge: its plate stops short of it.
        {"m_play.png", 190, 50, [](Canvas& c, const Lang& l) { button(c, 0, 0, 182, 50, l.pick("开始游戏", "PLAY"), ButtonKind::Brass, false); }},
        {"m_play_1.png", 190, 50, [](Canvas& c, const Lang& l) { button(c, 0, 0, 182, 50, l.pick("开始游戏", "PLAY"), ButtonKind::Brass, true); }},
        buttonFrame("m_help.png", 190, 50, "游戏帮助", "HELP", ButtonKind::Olive, false),
        buttonFrame("m_help_1.png", 190, 50, "游戏帮助", "HELP", ButtonKind::Olive, true),
        buttonFrame("m_mount.png", 190, 50, "游戏设置", "SETTINGS", ButtonKind::Olive, false),
        buttonFrame("m_mount_1.png", 190, 50, "游戏设置", "SETTINGS", ButtonKind::Olive, true),
        buttonFrame("m_exit.png", 190, 50, "退出游戏", "QUIT", ButtonKind::Steel, false),
        buttonFrame("m_exit_1.png", 190, 50, "退出游戏", "QUIT", ButtonKind::Steel, true),
        {"kong.png", 44, 44, drawBulletHole},
        {"menu_bg_up.png", 800, 100, drawSettingsTop},
        {"menu_bg_donw.png", 800, 380, drawSettingsBottom},
        buttonFrame("shop_back.png", 116, 50, "返回", "BACK", ButtonKind::Steel, false, 24),
        difficultyFrame("mount_easy.png", "简单", "EASY", false),
        difficultyFrame("mount_easy_1.png", "简单", "EASY", true),
        difficultyFrame("mount_nore.png", "普通", "NORMAL", false),
        difficultyFrame("mount_nore_1.png", "普通", "NORMAL", true),
        difficultyFrame("mount_hard.png", "困难", "HARD", false),
        difficultyFrame("mount_hard_1.png", "困难", "HARD", true),
        switchFrame("mount_open.png", true),
        switchFrame("mount_close.png", false),
        {"sys_exit_bg.png", 400, 150, drawExitDialog},
        buttonFrame("sys_exit_yes.png", 130, 52, "确定", "YES", ButtonKind::Red, false),
        buttonFrame("sys_exit_yes_1.png", 130, 52, "确定", "YES", ButtonKind::Red, true),
        buttonFrame("sys_exit_no.png", 130, 52, "取消", "NO", ButtonKind::Olive, false),
        buttonFrame("sys_exit_no_1.png", 130, 52, "取消", "NO", ButtonKind::Olive, true),
    }));
    // The normal and the pressed picture come from one function and differ only in the flag, so
    // their layouts cannot drift apart.
    table.push_back(picture("more-game1.png", Kind::Png, 180, 48, true,
                            [](Canvas& c, const Lang& l) { drawMoreGames(c, l, false); }));
    table.push_back(picture("more-game2.png", Kind::Png, 180, 48, true,
                            [](Canvas& c, const Lang& l) { drawMoreGames(c, l, true); }));
    table.push_back(picture("rate1.png", Kind::Png, 180, 48, true, [](Canvas& c, const Lang& l) { drawRate(c, l, false); }));
    table.push_back(picture("rate2.png", Kind::Png, 180, 48, true, [](Canvas& c, const Lang& l) { drawRate(c, l, true); }));
    table.push_back(picture("choujiang/coujiangmenu.png", Kind::Png, 76, 76, false, drawWheelButton));
    table.push_back(picture("choujiang/coujiangmenu1.png", Kind::Png, 60, 60, false, drawMiniWheel));
    table.push_back(picture("choujiang/coujiangmenu2.png", Kind::Png, 64, 24, true, drawWheelBadge));
    // The lambda takes page by value, because it is called after the loop variable is gone. A
    // capture by reference would dangle.
    for (int page = 0; page < 4; ++page)
        table.push_back(picture("menu_help_" + std::to_string(page) + ".jpg", Kind::Jpeg, 800, 480, true,
                                [page](Canvas& c, const Lang& l) { helpPage(c, l, page); }));
    table.push_back(picture("help_back.png", Kind::Png, 100, 60, true, drawHelpNext));
}

} // namespace respack
