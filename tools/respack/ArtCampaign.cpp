// Campaign: mission preparation (with the slot machine), the level map, the shops and the briefing.
#include "PackTable.h"
#include "Rng.h"
#include "Scenery.h"
#include "Style.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace respack {

namespace {

// Builds the table entries for the campaign screens: mission preparation, level map, shops and
// briefing. Small painter functions draw one picture each onto a Canvas. The frame-list functions
// pair those painters with a file name and a size, and addCampaign wraps the lists into atlases
// and adds a few standalone pictures. Painters run later through the stored callables, so the
// lambdas keep copies of whatever they need. Canvas coordinates run downwards from the top, while
// many layout notes count upwards, so several painters convert between the two.
constexpr double kPi = 3.14159265358979323846;

// Wraps a plain text button as a frame. The lambda captures by value because it is stored in the
// entry and runs after this call has returned, when references to the parameters would dangle. The
// language is chosen inside the lambda, so one entry can serve both texts.
FrameEntry buttonFrame(const std::string& name, int w, int h, std::string zh, std::string en, ButtonKind kind,
                      bool pressed, double textSize = 0)
{
    return {name, w, h, [=](Canvas& c, const Lang& lang) {
                button(c, 0, 0, w, h, lang.pick(zh, en), kind, pressed, textSize);
            }};
}

// ---- Mission preparation -------------------------------------------------------------------

// A 160 × 50 button the game lays against the screen's top edge: its plate keeps 6 points off it.
FrameEntry topRowButton(const std::string& name, std::string zh, std::string en, ButtonKind kind, bool pressed)
{
    return {name, 160, 50, [=](Canvas& c, const Lang& lang) {
                // The plate starts at y 6 and is 44 high, so it ends exactly on the frame's lower
                // edge at 50. The frame keeps the 160 × 50 size of the other large buttons.
                button(c, 0, 6, 160, 44, lang.pick(zh, en), kind, pressed, 25);
            }};
}

// Screen layout in points, y up: the background's panels sit under the pictures the screen places.
void drawSelectBackground(Canvas& c, const Lang& lang)
{
    cairo_t* cr = c.cr();
    // The gradient only becomes the current source here; the paint after it is what covers the
    // whole canvas.
    verticalGradient(cr, 0, 480, rgb(0x2A3319), rgb(0x12160A));
    cairo_paint(cr);
    // A fixed seed gives the same camouflage on every run, so the picture does not change between
    // builds. Adding, removing or reordering a draw from rng shifts every blob that follows.
    Rng rng(1234);
    for (int i = 0; i < 90; ++i) {
        cairo_save(cr);
        // One draw a statement: argument order is unspecified, and every build must agree.
        const double x = rng.range(0, 800), y = rng.range(0, 480), turn = rng.range(0, kPi);
        // These draws come after position and turn; the order is part of the picture, since all of
        // them read the same number stream.
        const double sx = rng.range(20, 60), sy = rng.range(10, 26);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, turn);
        cairo_scale(cr, sx, sy);
        // A unit circle under the scaled matrix becomes an ellipse, here up to 60 by 26 in radius.
        // Cairo keeps the finished path where it was built, so restoring the matrix next does not
        // move it.
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        // The source is set after the restore because the restore would bring back the earlier
        // one. Odd and even blobs alternate between a lighter and a darker green at half opacity,
        // so overlaps blend.
        setSource(cr, i % 2 ? rgb(0x3D4A22, 0.5) : rgb(0x1A200E, 0.5));
        cairo_fill(cr);
    }
    // Takes the lower left corner with y counted upwards and converts it to the top edge that
    // panel expects. The sniper box, at 60 and 300 high, gets its top at 480 - 60 - 300 = 120.
    auto box = [&](double x, double yUp, double w, double h, const std::string& title) {
        panel(c, x, 480 - yUp - h, w, h, title);
    };
    box(12, 60, 152, 300, lang.pick("狙击手", "SNIPER"));
    box(168, 186, 330, 172, lang.pick("武器", "WEAPON"));
    box(168, 12, 330, 160, lang.pick("护甲", "ARMOUR"));
    box(506, 242, 284, 154, lang.pick("补给", "SUPPLIES"));
    box(506, 132, 284, 104, "");
    box(506, 10, 284, 112, lang.pick("勋章", "MEDALS"));
    // Flips a single point, with no height to subtract. Captions can therefore use the screen's
    // own numbers: up(222) is 258 from the top.
    auto up = [](double y) { return 480 - y; };
    TextStyle small = caption(14, Align::Left);
    small.fill = palette::khaki;
    c.text(lang.pick("耐久度", "CONDITION"), 242, up(222), small);
    c.text(lang.pick("耐久度", "CONDITION"), 242, up(53), small);
    c.text(lang.pick("修理费", "COST"), 352, up(232), small);
    c.text(lang.pick("修理费", "COST"), 352, up(63), small);
    // The bars the game lays over this picture: condition (116 × 12) and the records (135 × 17).
    for (const double y : {206.0, 37.0})
        c.keepClear(240, up(y + 12), 116, 12);
    // The top of a bar is its lower edge plus its height, flipped: for y 208 that is 480 - 225 =
    // 255. These numbers must follow the bar pictures, which are 135 × 17 in preparationFrames.
    for (const double y : {208.0, 170.0})
        c.keepClear(600, up(y + 17), 135, 17);
    // Right alignment pins the end of each label, whatever its length in either language. The two
    // rate labels end at x 596, four points before their bars begin at 600.
    TextStyle label = caption(14, Align::Right);
    label.fill = palette::sand;
    c.text(lang.pick("子弹", "ROUNDS"), 618, up(258), label);
    c.text(lang.pick("爆头率", "HEADSHOT"), 596, up(211), label);
    c.text(lang.pick("命中率", "ACCURACY"), 596, up(173), label);
    c.text(lang.pick("总击杀", "KILLS"), 618, up(154), label);
    iconCoin(cr, 642, up(356), 10);
}

void drawGunCard(Canvas& c, const Lang& lang, int gun)
{
    // The gun's box starts at y 22 and reaches the card's lower edge at 80, which leaves the strip
    // above it for the name on baseline 18.
    drawGun(c.cr(), gun, 6, 22, 208, 58);
    TextStyle t = caption(14, Align::Left);
    t.fill = palette::brassLight;
    c.text(gunName(gun, lang), 4, 18, t);
}

void drawArmourCard(Canvas& c, const Lang& lang, int item)
{
    // Kept clear of the bottom 20 points, where the screen writes the condition caption.
    drawArmour(c.cr(), item, 30, 22, 80, 56);
    TextStyle t = caption(14, Align::Left);
    t.fill = palette::brassLight;
    c.text(armourName(item, lang), 4, 18, t);
}

void drawTrough(Canvas& c, const Lang&)
{
    // A sunk gauge: a shaded channel with quarter marks, so that an empty bar still reads as a gauge.
    cairo_t* cr = c.cr();
    // Sizes come from the canvas, so the same painter serves the 116 × 12 and the 135 × 17 gauge.
    // Both fills are made in matching sizes, so a fill laid on its trough lines up.
    const double w = c.width(), h = c.height();
    cairo_rectangle(cr, 0, 0, w, h);
    verticalGradient(cr, 0, h, rgb(0x050604), rgb(0x2A3018));
    cairo_fill(cr);
    // A dark band over the top 30 percent makes the channel look recessed, as if its upper lip
    // cast a shadow.
    cairo_rectangle(cr, 1, 1, w - 2, h * 0.3);
    setSource(cr, rgb(0x000000, 0.45));
    cairo_fill(cr);
    for (int q = 1; q < 4; ++q) {
        // Rounding keeps the one-point marks on whole points, where they stay sharp. At width 135
        // the quarters 33.75, 67.5 and 101.25 become 34, 68 and 101.
        cairo_rectangle(cr, std::round(w * q / 4), 2, 1, h - 4);
        setSource(cr, palette::khaki.with(0.35));
        cairo_fill(cr);
    }
    // The half-point inset centres the one-point stroke inside the outermost row of pixels; on the
    // edge itself half of the line would fall outside the canvas.
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_set_line_width(cr, 1);
    setSource(cr, palette::brass.with(0.85));
    cairo_stroke(cr);
}

// Shared by both gauge fills: a left-to-right blend, a pale highlight over the upper 35 percent
// and dark ticks. It takes its size from the canvas, so the two widths need no separate code.
void drawBarFill(Canvas& c, const Color& from, const Color& to)
{
    cairo_t* cr = c.cr();
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, c.width(), 0);
    cairo_pattern_add_color_stop_rgb(p, 0, from.r, from.g, from.b);
    cairo_pattern_add_color_stop_rgb(p, 1, to.r, to.g, to.b);
    cairo_rectangle(cr, 0, 0, c.width(), c.height());
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern once it is the source, so this releases
    // the one made above. Without it each drawn bar would leak a pattern.
    cairo_pattern_destroy(p);
    cairo_rectangle(cr, 0, 0, c.width(), c.height() * 0.35);
    setSource(cr, rgb(0xFFFFFF, 0.25));
    cairo_fill(cr);
    // Ticks stand at 9, 19, 29 and so on, closing segments of ten points. The count follows the
    // width: the 116-point bar gets eleven, the last at 109.
    for (double x = 9; x < c.width(); x += 10) {
        cairo_rectangle(cr, x, 0, 1, c.height());
        setSource(cr, rgb(0x000000, 0.25));
        cairo_fill(cr);
    }
}

// These two wrappers fix the colours and have the painter signature, so they go straight into the
// tables. Each one is used twice, for an atlas frame and for a standalone picture.
void drawConditionFill(Canvas& c, const Lang&) { drawBarFill(c, rgb(0x6E9A32), rgb(0xB8D860)); }
void drawRecordFill(Canvas& c, const Lang&) { drawBarFill(c, rgb(0xA0701E), rgb(0xF3D98A)); }

void drawSmallButton(Canvas& c, const Lang& lang, bool pressed)
{
    // The button gets an empty caption because wrench and word share the face and are placed by
    // hand. Both move down two points when pressed, to follow the plate.
    button(c, 0, 0, 76, 40, "", ButtonKind::Olive, pressed);
    iconWrench(c.cr(), 17, 20 + (pressed ? 2 : 0), 24);
    c.textIn(lang.pick("修理", "FIX"), 28, pressed ? 2 : 0, 46, 38, caption(18));
}

void drawBuyAmmo(Canvas& c, const Lang& lang, bool pressed)
{
    // The ammunition price is drawn by the game at x 75 of this button.
    button(c, 0, 0, 130, 44, "", ButtonKind::Brass, pressed);
    cairo_t* cr = c.cr();
    // One offset moves cartridges, text and coin together in the pressed state. Anything added to
    // the face needs it too, or it would stay behind when the button goes down.
    const double dy = pressed ? 2 : 0;
    for (int i = 0; i < 2; ++i)
        iconCartridge(cr, 7, 14 + i * 10 + dy, 24, 8);
    TextStyle t = caption(15);
    c.text("+50", 46, 28 + dy, t);
    (void)lang;
    // Centred at 66 with radius 7, the coin ends at x 73, just short of the price that starts at
    // 75.
    iconCoin(cr, 66, 21 + dy, 7);
}

void drawSoldier(Canvas& c, const Lang&, int item)
{
    // The player's sniper, standing at ease with the rifle slung, in the worn equipment: shaped
    // volumes lit from the upper left, a helmet with goggles, gloves, knee pads and boots.
    cairo_t* cr = c.cr();
    // The middle of the 130-point frame. Paired parts are written as offsets from it times a side
    // of -1 or 1, so one loop body draws both halves. Parts are painted from back to front, and
    // moving a block changes what covers what.
    const double cx = 65;
    const Color uniform = rgb(0x5B6B2E), dark = rgb(0x3C4720), webbing = rgb(0x4A4430);
    // A closed outline shaded across from left (lit) to right.
    auto part = [cr](std::initializer_list<std::array<double, 2>> pts, const Color& col) {
        // The horizontal extent is measured from the points instead of assumed from their order.
        // Mirrored parts list their points right to left, and this way they are still lit from the
        // left. The list must hold at least one point, since the first is read before the loop.
        double x0 = 1e9, x1 = -1e9;
        auto p = pts.begin();
        cairo_move_to(cr, (*p)[0], (*p)[1]);
        for (const auto& q : pts) {
            cairo_line_to(cr, q[0], q[1]);
            x0 = std::min(x0, q[0]);
            x1 = std::max(x1, q[0]);
        }
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
        const Color lit = col.lighter(0.22), shade = col.darker(0.35);
        cairo_pattern_add_color_stop_rgb(g, 0, lit.r, lit.g, lit.b);
        cairo_pattern_add_color_stop_rgb(g, 1, shade.r, shade.g, shade.b);
        cairo_set_source(cr, g);
        // The fill keeps the path so that the same outline can be stroked in ink afterwards. A
        // plain fill would clear it and the stroke would draw nothing.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_set_line_width(cr, 1.8);
        setSource(cr, palette::ink);
        cairo_stroke(cr);
    };
    // Shadow.
    cairo_save(cr);
    // The ellipse is built around the feet in a squashed space, 100 wide and 14 high, then filled
    // once the matrix is back to normal.
    cairo_translate(cr, cx, 282);
    cairo_scale(cr, 50, 7);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    setSource(cr, rgb(0x000000, 0.4));
    cairo_fill(cr);
    // The rifle slung across the back, muzzle up over the right shoulder.
    cairo_save(cr);
    cairo_translate(cr, cx, 140);
    // With y pointing down, a negative angle turns anticlockwise: 1.05 radians is about 60
    // degrees. The gun's box is centred on the origin, so it turns about its own middle.
    cairo_rotate(cr, -1.05);
    // This is gun 0 for every outfit, whatever weapon is chosen elsewhere. It is drawn before the
    // body, so the torso hides its middle part.
    drawGun(cr, 0, -90, -22, 180, 44);
    cairo_restore(cr);
    // Legs: trousers tapering to the boots, knee pads, boots with soles.
    for (int side = -1; side <= 1; side += 2) {
        // The leg centres fall at x 52 and 78. Trousers are 24 wide at the top, giving 40 to 64
        // and 66 to 90 with a two-point gap between them.
        const double o = side * 13;
        part({{cx + o - 12, 172}, {cx + o + 12, 172}, {cx + o + 11, 222}, {cx + o + 9, 264}, {cx + o - 9, 264},
              {cx + o - 11, 222}},
             dark);
        part({{cx + o - 10, 212}, {cx + o + 10, 212}, {cx + o + 9, 228}, {cx + o - 9, 228}}, webbing);
        // The terms with side push the soles outwards: the right one runs from 10 left of the
        // leg's centre to 16 right of it, and the left one mirrors that. Without them both boots
        // would point straight ahead.
        part({{cx + o - 11, 262}, {cx + o + 10, 262}, {cx + o + 12 + side * 4, 274}, {cx + o + 12 + side * 4, 280},
              {cx + o - 12 + side * 2, 280}, {cx + o - 12, 272}},
             rgb(0x2A241A));
    }
    // Torso: shoulders wider than the waist, a collar and chest pockets.
    part({{cx - 34, 96}, {cx + 34, 96}, {cx + 30, 140}, {cx + 26, 178}, {cx - 26, 178}, {cx - 30, 140}}, uniform);
    // Item 0 is the bare uniform, 1 the field vest, and 2 the plate armour. The numbers match the
    // ren0 to ren2 frames and the order used by armourName and drawArmour.
    if (item > 0) {
        // Vest: a field vest with pouches, or plate armour with shoulder guards.
        const Color vest = item == 1 ? rgb(0x4A5628) : rgb(0x41484C);
        part({{cx - 28, 100}, {cx - 12, 100}, {cx, 110}, {cx + 12, 100}, {cx + 28, 100}, {cx + 27, 166},
              {cx - 27, 166}},
             vest);
        // Three pouches 14 wide at a pitch of 17, so they start at x 41, 58 and 75 with
        // three-point gaps.
        for (int i = 0; i < 3; ++i)
            part({{cx - 24 + i * 17, 140}, {cx - 10 + i * 17, 140}, {cx - 10 + i * 17, 160}, {cx - 24 + i * 17, 160}},
                 vest.darker(0.2));
        // Plate and shoulder guards are additions on top of the vest shape, so item 2 runs all of
        // the code for item 1 as well, only with a greyer base colour.
        if (item == 2) {
            part({{cx - 20, 112}, {cx + 20, 112}, {cx + 20, 134}, {cx - 20, 134}}, palette::steel);
            for (int side = -1; side <= 1; side += 2)
                part({{cx + side * 26, 92}, {cx + side * 44, 96}, {cx + side * 46, 118}, {cx + side * 30, 116}},
                     palette::steel);
        }
    } else {
        // Chest pockets appear only without a vest, which would otherwise cover the same area.
        for (int side = -1; side <= 1; side += 2)
            part({{cx + side * 6, 112}, {cx + side * 24, 112}, {cx + side * 23, 130}, {cx + side * 7, 130}},
                 uniform.darker(0.12));
    }
    // Sling across the chest and the belt with pouches.
    cairo_move_to(cr, cx - 30, 100);
    // The strap is stroked after the vest so that it lies over it, and before the belt, which then
    // covers the strap's lower end at y 170.
    cairo_line_to(cr, cx + 26, 170);
    cairo_set_line_width(cr, 4);
    setSource(cr, webbing.darker(0.3));
    cairo_stroke(cr);
    part({{cx - 27, 168}, {cx + 27, 168}, {cx + 27, 178}, {cx - 27, 178}}, webbing);
    part({{cx - 6, 168}, {cx + 6, 168}, {cx + 6, 178}, {cx - 6, 178}}, palette::brassDark);
    for (int side = -1; side <= 1; side += 2)
        part({{cx + side * 14 - 6, 176}, {cx + side * 14 + 6, 176}, {cx + side * 14 + 6, 190}, {cx + side * 14 - 6, 190}},
             webbing);
    // Arms: sleeves tapering to gloved hands.
    for (int side = -1; side <= 1; side += 2) {
        part({{cx + side * 32, 96}, {cx + side * 44, 104}, {cx + side * 46, 140}, {cx + side * 44, 170},
              {cx + side * 34, 170}, {cx + side * 33, 140}, {cx + side * 30, 110}},
             uniform);
        // The gloves begin at y 168, two points above the end of the sleeves, so the overlap hides
        // the seam.
        part({{cx + side * 34, 168}, {cx + side * 45, 168}, {cx + side * 46, 182}, {cx + side * 40, 188},
              {cx + side * 34, 182}},
             rgb(0x2A2A24));
    }
    // Neck, face and helmet with goggles on the brow.
    part({{cx - 7, 76}, {cx + 7, 76}, {cx + 8, 96}, {cx - 8, 96}}, palette::skin.darker(0.1));
    cairo_save(cr);
    cairo_translate(cr, cx, 66);
    cairo_scale(cr, 15, 18);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    // The gradient runs over exactly the height of the face: centre 66 and radius 18 give 48 to
    // 84.
    verticalGradient(cr, 48, 84, palette::skin.lighter(0.1), palette::skin.darker(0.2));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.8);
    setSource(cr, palette::ink);
    cairo_stroke(cr);
    // Eyes, nose and mouth come before the helmet and goggles, so the brow line is formed by what
    // is painted over the face and not by the face itself.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, cx + side * 6, 66, 2, 0, 2 * kPi);
        setSource(cr, palette::ink);
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx, 68);
    cairo_line_to(cr, cx + 2, 74);
    cairo_move_to(cr, cx - 4, 77);
    cairo_line_to(cr, cx + 4, 77);
    cairo_set_line_width(cr, 1.4);
    setSource(cr, palette::skin.darker(0.45));
    cairo_stroke(cr);
    // Going from pi to twice pi with y pointing down traces the upper half of the circle, so the
    // dome rises to y 37. The two lines that follow widen it into a brim at y 60, three points
    // beyond the dome on each side.
    cairo_arc(cr, cx, 58, 21, kPi, 2 * kPi);
    cairo_line_to(cr, cx + 24, 60);
    cairo_line_to(cr, cx - 24, 60);
    cairo_close_path(cr);
    verticalGradient(cr, 36, 60, uniform.lighter(0.2), dark);
    cairo_fill_preserve(cr);
    setSource(cr, palette::ink);
    cairo_stroke(cr);
    roundRect(cr, cx - 16, 44, 32, 9, 4);
    setSource(cr, rgb(0x202427));
    cairo_fill(cr);
    for (int side = -1; side <= 1; side += 2) {
        // The lenses are centred at 48.5, the middle of the strap, which covers y 44 to 53.
        cairo_arc(cr, cx + side * 8, 48.5, 3.5, 0, 2 * kPi);
        setSource(cr, rgb(0x8FD0FF, 0.8));
        cairo_fill(cr);
    }
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx + side * 15, 60);
        cairo_line_to(cr, cx + side * 12, 76);
    }
    // Both chin straps were collected as separate lines in one path, so a single stroke after the
    // loop draws the pair.
    cairo_set_line_width(cr, 1.5);
    setSource(cr, webbing.darker(0.2));
    cairo_stroke(cr);
}

void drawMedalFrame(Canvas& c, int medal, bool earned) { iconMedal(c.cr(), 22, 38, 15, medal, earned); }

void drawSlotCabinet(Canvas& c, const Lang& lang)
{
    // 480 × 330; machines at x 121, 247, 372 and y 152 from the top; gold at (70, 27); close at (460, 5).
    cairo_t* cr = c.cr();
    plate(c, 2, 2, 476, 326, rgb(0x6E2A1E), 18, true);
    roundRect(cr, 40, 64, 400, 180, 10);
    setSource(cr, rgb(0x120E0A));
    cairo_fill(cr);
    TextStyle title = brassText(30);
    // The limit keeps a long title between the gold display on the left and the close button on
    // the right: centred at 262, it can reach from 132 to 392.
    title.maxWidth = 260;
    c.text(lang.pick("幸运老虎机", "LUCKY SLOTS"), 262, 46, title);
    iconCoin(cr, 54, 39, 11);
    static const char* stakes[3] = {"100", "500", "2000"};
    // These are the machine centres given above, so each stake box lines up with its machine. A
    // box reaches 52 to either side: the first spans 69 to 173. Moving a machine means changing
    // its entry here too.
    const double xs[3] = {121, 247, 372};
    for (int i = 0; i < 3; ++i) {
        roundRect(cr, xs[i] - 52, 252, 104, 30, 8);
        setSource(cr, rgb(0x15180F));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        setSource(cr, palette::brass);
        cairo_stroke(cr);
        iconCoin(cr, xs[i] - 32, 267, 9);
        TextStyle s = brassText(20, Align::Left);
        c.text(stakes[i], xs[i] - 18, 275, s);
    }
    // The strip under the stakes stays bare: the prize effect rises there.
    for (int i = 0; i < 9; ++i) {
        // Nine bulbs, 50 apart, run from x 40 to 440, in alternating colours along the top edge.
        cairo_arc(cr, 40 + i * 50, 16, 4, 0, 2 * kPi);
        setSource(cr, i % 2 ? rgb(0xFFD070) : rgb(0xFF7050));
        cairo_fill(cr);
    }
}

// A symbol on a reel: 0 cartridge, 1 star, 2 coin, 3 skull.
void reelSymbol(cairo_t* cr, int symbol, double cx, double cy, double s)
{
    // The remainder lets callers pass a running count, so 4 is a cartridge again. A negative count
    // would keep its sign and fall through to the skull, so callers start at zero or above.
    switch (symbol % 4) {
    case 0: iconCartridge(cr, cx - s * 0.5, cy, s, s * 0.32); break;
    case 1: iconStar(cr, cx, cy, s * 0.42, true); break;
    case 2: iconCoin(cr, cx, cy, s * 0.38); break;
    default: iconSkull(cr, cx, cy, s * 0.8); break;
    }
}

void drawSlotMachine(Canvas& c, const Lang& lang, int machine, int state, int step)
{
    // 110 × 150. state 0 resting, 1 spinning (step 1-3), 2 prize.
    cairo_t* cr = c.cr();
    // Indexed directly by machine, which must be 0 to 2. The frame list numbers its files from 1
    // and subtracts one before calling.
    static const int bodies[3] = {0x5B6B2E, 0x5E6B73, 0xA57F2C};
    plate(c, 2, 2, 106, 146, rgb(bodies[machine]), 12, false);
    roundRect(cr, 12, 26, 86, 96, 6);
    setSource(cr, rgb(0xF2EBD9));
    cairo_fill(cr);
    cairo_save(cr);
    roundRect(cr, 12, 26, 86, 96, 6);
    // Symbols, streaks and glow are confined to the reel window by this clip. The enclosing save
    // is needed because only the matching restore can widen the clip again.
    cairo_clip(cr);
    if (state == 0) {
        // Rows sit at y 42, 74 and 106, so the middle symbol lies on the pay line at 74. Adding
        // the machine number gives each machine a different resting set.
        for (int i = 0; i < 3; ++i)
            reelSymbol(cr, machine + i, 55, 42 + i * 32, 26);
    } else if (state == 1) {
        // Five rows are drawn for a window that shows about three, so none is missing at the edges
        // as the rows shift by 11 a step. At step 1 they lie at 21, 53, 85, 117 and 149.
        for (int i = -1; i < 4; ++i) {
            const double y = 42 + i * 32 + step * 11;
            // The lowest value here is -1 + 1 + 0 = 0, because spinning frames use steps 1 to 3. A
            // spinning step of 0 would hand reelSymbol a negative count.
            reelSymbol(cr, i + step + machine, 55, y, 26);
        }
        // Motion streaks.
        for (int i = 0; i < 6; ++i) {
            cairo_rectangle(cr, 14 + i * 14, 26, 6, 96);
            setSource(cr, rgb(0xFFFFFF, 0.35));
            cairo_fill(cr);
        }
    } else {
        cairo_pattern_t* glow = cairo_pattern_create_radial(55, 74, 4, 55, 74, 60);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.6, 1);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.6, 0.2, 0.2);
        cairo_set_source(cr, glow);
        // Painting has no shape of its own and fills the whole clip, so the glow stops at the
        // window's rounded corners.
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
        for (int i = 0; i < 3; ++i)
            iconCoin(cr, 32 + i * 23, 90 - (i % 2) * 10, 11);
    }
    cairo_restore(cr);
    // Clipping used up the earlier path, so the outline is built again. It is stroked after the
    // restore because the clip would cut away the outer half of the three-point line.
    roundRect(cr, 12, 26, 86, 96, 6);
    cairo_set_line_width(cr, 3);
    setSource(cr, palette::ink);
    cairo_stroke(cr);
    // Pay line.
    cairo_move_to(cr, 8, 74);
    cairo_line_to(cr, 102, 74);
    cairo_set_line_width(cr, 2);
    setSource(cr, palette::red.with(0.8));
    cairo_stroke(cr);
    TextStyle t = brassText(16);
    // The caption is the only text on a machine. The spinning one is plain dots and needs no
    // translation.
    c.text(state == 2 ? lang.pick("派奖", "PAYOUT") : (state == 1 ? "· · ·" : lang.pick("开始", "PLAY")), 55, 22, t);
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, 24 + i * 21, 136, 4, 0, 2 * kPi);
        // The prize state lights all four bulbs and the resting state none. While spinning, every
        // other bulb is lit and the pair swaps with each step: the first and third at step 1, the
        // second and fourth at step 2.
        setSource(cr, (state == 1 && (i + step) % 2) || state == 2 ? rgb(0xFFE070) : rgb(0x6A5A30));
        cairo_fill(cr);
    }
}

std::vector<FrameEntry> preparationFrames()
{
    // Frames with fixed content are listed here and the numbered families are appended below. In
    // this list a _1 or _t ending on a button marks its pressed look, but level_meg_1 and
    // right_down_1 are the empty troughs for the fills without the ending.
    std::vector<FrameEntry> f = {
        {"level_hp.png", 52, 52, [](Canvas& c, const Lang&) {
             button(c, 0, 0, 52, 52, "", ButtonKind::Olive, false);
             iconMedkit(c.cr(), 26, 25, 32);
         }},
        {"level_hp_1.png", 52, 52, [](Canvas& c, const Lang&) {
             button(c, 0, 0, 52, 52, "", ButtonKind::Olive, true);
             // The icon's centre moves from 25 to 27, the same two-point drop that the other
             // pressed buttons use.
             iconMedkit(c.cr(), 26, 27, 32);
         }},
        {"level_meg_1.png", 116, 12, drawTrough},
        {"level_meg.png", 116, 12, drawConditionFill},
        {"right_down_1.png", 135, 17, drawTrough},
        {"right_down.png", 135, 17, drawRecordFill},
        {"lev_xf.png", 76, 40, [](Canvas& c, const Lang& l) { drawSmallButton(c, l, false); }},
        {"lev_xf_1.png", 76, 40, [](Canvas& c, const Lang& l) { drawSmallButton(c, l, true); }},
        {"buy_zd.png", 130, 44, [](Canvas& c, const Lang& l) { drawBuyAmmo(c, l, false); }},
        {"buy_zd_1.png", 130, 44, [](Canvas& c, const Lang& l) { drawBuyAmmo(c, l, true); }},
        topRowButton("level_back.png", "主菜单", "MENU", ButtonKind::Steel, false),
        topRowButton("level_back_1.png", "主菜单", "MENU", ButtonKind::Steel, true),
        topRowButton("mission_start.png", "枪械商店", "GUN SHOP", ButtonKind::Olive, false),
        topRowButton("mission_start_t.png", "枪械商店", "GUN SHOP", ButtonKind::Olive, true),
        buttonFrame("lev_zb.png", 160, 50, "装备商店", "ARMOURY", ButtonKind::Olive, false),
        buttonFrame("lev_zb_1.png", 160, 50, "装备商店", "ARMOURY", ButtonKind::Olive, true),
        buttonFrame("level_start.png", 160, 50, "开始任务", "DEPLOY", ButtonKind::Brass, false),
        buttonFrame("level_start_1.png", 160, 50, "开始任务", "DEPLOY", ButtonKind::Brass, true),
        {"MenuTiger_Button.png", 110, 56, [](Canvas& c, const Lang& l) {
             button(c, 0, 0, 110, 56, "", ButtonKind::Red, false);
             iconCoin(c.cr(), 24, 27, 13);
             c.textIn(l.pick("老虎机", "SLOTS"), 38, 0, 68, 52, caption(20));
         }},
        {"MenuTiger_BG.png", 480, 330, drawSlotCabinet},
        {"MenuTiger_Close.png", 48, 48, [](Canvas& c, const Lang&) { iconCloseButton(c.cr(), 48); }},
    };
    // Each lambda copies the index, because the loop variable is gone by the time the picture is
    // drawn. The number in the file name is the same zero-based index the painters take.
    for (int g = 0; g < 4; ++g)
        f.push_back({"gun_" + std::to_string(g) + ".png", 220, 80, [g](Canvas& c, const Lang& l) { drawGunCard(c, l, g); }});
    for (int e = 0; e < 3; ++e) {
        f.push_back({"zb_" + std::to_string(e) + ".png", 140, 100, [e](Canvas& c, const Lang& l) { drawArmourCard(c, l, e); }});
        f.push_back({"ren" + std::to_string(e) + ".png", 130, 290, [e](Canvas& c, const Lang& l) { drawSoldier(c, l, e); }});
    }
    for (int m = 0; m < 5; ++m)
        for (int earned = 0; earned < 2; ++earned)
            f.push_back({"xunzhang_" + std::to_string(m) + "_" + std::to_string(earned) + ".png", 44, 56,
                         [m, earned](Canvas& c, const Lang&) { drawMedalFrame(c, m, earned == 1); }});
    // File names count machines from 1 while drawSlotMachine counts from 0, hence m - 1. Each
    // machine yields five frames: one resting, one prize and three spinning.
    for (int m = 1; m <= 3; ++m) {
        f.push_back({"MenuTiger_Show" + std::to_string(m) + ".png", 110, 150,
                     [m](Canvas& c, const Lang& l) { drawSlotMachine(c, l, m - 1, 0, 0); }});
        f.push_back({"MenuTiger_Get" + std::to_string(m) + ".png", 110, 150,
                     [m](Canvas& c, const Lang& l) { drawSlotMachine(c, l, m - 1, 2, 0); }});
        for (int step = 1; step <= 3; ++step)
            f.push_back({"MenuTiger_Move" + std::to_string(m) + "_" + std::to_string(step) + ".png", 110, 150,
                         [m, step](Canvas& c, const Lang& l) { drawSlotMachine(c, l, m - 1, 1, step); }});
    }
    return f;
}

// ---- Level map -----------------------------------------------------------------------------

void drawBoard(Canvas& c, const Lang& lang)
{
    // 770 × 400; level buttons centred at x 122.5 + 175 k, rows at y 283 and 116 (y up).
    panel(c, 4, 16, 762, 380, lang.pick("作战地图", "OPERATIONS MAP"));
    cairo_t* cr = c.cr();
    setSource(cr, palette::khaki.with(0.06));
    cairo_set_line_width(cr, 1);
    // The lines stand 35 apart from x 20 to 755. They are gathered into one path and stroked once
    // at very low opacity, so the grid stays faint under the level buttons.
    for (int x = 20; x < 760; x += 35) {
        cairo_move_to(cr, x, 24);
        cairo_line_to(cr, x, 390);
    }
    cairo_stroke(cr);
}

void drawLevelButton(Canvas& c, const Lang& lang, int bg, bool locked)
{
    // 164 × 156: thumbnail on top, mission name, room for the star row at y 23 (y up).
    cairo_t* cr = c.cr();
    plate(c, 0, 0, 164, 156, locked ? rgb(0x3A3D36) : palette::olive, 10, false);
    // bg selects the background picture, not the mission; the mission number is looked up from it
    // further down.
    const Picture& pano = panorama(bg);
    cairo_save(cr);
    cairo_rectangle(cr, 9, 10, 146, 88);
    cairo_clip(cr);
    // The scale makes the whole panorama 146 wide, and the clip cuts off anything below the
    // 88-point window.
    c.paint(pano, 9, 10, 146.0 / kPanoramaWidth, 1.0);
    cairo_restore(cr);
    if (locked) {
        cairo_rectangle(cr, 9, 10, 146, 88);
        setSource(cr, rgb(0x202020, 0.65));
        // This operator keeps the hue and lightness of the thumbnail and takes the saturation of
        // the source. A grey source has none, so at 65 percent strength the picture loses most of
        // its colour.
        cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
        cairo_fill(cr);
        // The operator is not enclosed in a save and restore here, so it has to be put back by
        // hand. Otherwise the dark veil and everything painted after it would also be blended as
        // saturation.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_rectangle(cr, 9, 10, 146, 88);
        setSource(cr, rgb(0x000000, 0.45));
        cairo_fill(cr);
        iconPadlock(cr, 82, 46, 44);
    }
    cairo_rectangle(cr, 9, 10, 146, 88);
    cairo_set_line_width(cr, 2);
    setSource(cr, palette::ink);
    cairo_stroke(cr);
    // levelOfBackground counts from zero, and players see numbers from one. Badge and caption both
    // use this value, so they cannot disagree.
    const int level = levelOfBackground(bg) + 1;
    // Number badge.
    cairo_arc(cr, 26, 26, 14, 0, 2 * kPi);
    setSource(cr, locked ? rgb(0x55584F) : palette::brass);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setSource(cr, palette::ink);
    cairo_stroke(cr);
    TextStyle n = caption(16);
    // The text box runs from 12 to 40 both ways, which puts its centre at 26, 26, the centre of
    // the badge.
    c.textIn(std::to_string(level), 12, 12, 28, 28, n);
    TextStyle t = caption(15);
    t.fill = locked ? rgb(0x9A9A90) : palette::paper;
    c.textIn(locked ? lang.pick("未解锁", "LOCKED") : (lang.english ? "MISSION " + std::to_string(level) : "第" + std::to_string(level) + "关"),
             8, 100, 148, 20, t);
    // Star sockets (the game puts its stars on them).
    for (int i = 0; i < 3; ++i) {
        // Sockets lie at x 41, 84 and 127. Their y of 133 from the top is the star row's 23 from
        // the bottom, since 156 - 23 = 133.
        cairo_arc(cr, 41 + 43 * i, 133, 15, 0, 2 * kPi);
        setSource(cr, rgb(0x000000, 0.3));
        cairo_fill(cr);
    }
}

void drawComingSoon(Canvas& c, const Lang& lang)
{
    cairo_t* cr = c.cr();
    plate(c, 0, 0, 164, 156, rgb(0x3A3D36), 10, false);
    // A future operation under lock: its ground at night, dimmed, with a padlock and a taped seal.
    cairo_save(cr);
    cairo_rectangle(cr, 9, 10, 146, 88);
    cairo_clip(cr);
    verticalGradient(cr, 10, 98, rgb(0x1A1C30), rgb(0x3A3350));
    cairo_paint(cr);
    cairo_arc(cr, 126, 30, 8, 0, 2 * kPi);
    setSource(cr, rgb(0xD8D2B8, 0.55));
    cairo_fill(cr);
    cairo_move_to(cr, 9, 76);
    // The last two points are the lower corners of the window, so closing the path fills all the
    // ground below the ridge.
    const double ridge[][2] = {{24, 58}, {40, 66}, {62, 48}, {84, 62}, {102, 54}, {124, 68}, {155, 60}, {155, 98}, {9, 98}};
    for (const auto& p : ridge)
        cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
    setSource(cr, rgb(0x20222A));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        // The remainder gives an uneven skyline without random numbers: tops at 80, 73, 78, 71, 76
        // and 69. A height of 30 takes even the highest block to 99, past the clip's edge at 98,
        // so no gap shows underneath.
        cairo_rectangle(cr, 18 + i * 23, 80 - (i * 7 % 12), 14, 30);
        setSource(cr, rgb(0x121318));
        cairo_fill(cr);
    }
    // Hazard tape across the picture.
    cairo_save(cr);
    cairo_translate(cr, 82, 54);
    cairo_rotate(cr, -0.32);
    // The tape is 200 long, more than the window needs even when tilted, so the clip cuts its ends
    // and they look as if they run on past the frame.
    cairo_rectangle(cr, -100, -7, 200, 14);
    setSource(cr, palette::brass.darker(0.1));
    cairo_fill(cr);
    // Fifteen slanted stripes, 14 apart, are added to one path and filled together. They start at
    // x -98 and run past the right end of the tape, where the clip hides the surplus.
    for (int i = -7; i < 8; ++i) {
        cairo_move_to(cr, i * 14, 7);
        cairo_line_to(cr, i * 14 + 7, -7);
        cairo_line_to(cr, i * 14 + 13, -7);
        cairo_line_to(cr, i * 14 + 6, 7);
        cairo_close_path(cr);
    }
    setSource(cr, rgb(0x15180F, 0.85));
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_restore(cr);
    cairo_rectangle(cr, 9, 10, 146, 88);
    cairo_set_line_width(cr, 2);
    setSource(cr, palette::ink);
    cairo_stroke(cr);
    // Drawn after both restores, so the padlock is upright, unclipped and on top of the tape.
    iconPadlock(cr, 82, 56, 40);
    TextStyle t = caption(15);
    t.fill = palette::khaki;
    c.textIn(lang.pick("敬请期待", "COMING SOON"), 8, 100, 148, 20, t);
}

void drawSelection(Canvas& c, const Lang&)
{
    // The frame sits on a level button's picture; its lower part, over the button's caption, stays
    // empty so the mission's name still reads.
    cairo_t* cr = c.cr();
    const double left = 4, right = 92, top = 4, bottom = 72;
    cairo_set_line_width(cr, 5);
    setSource(cr, rgb(0x9CE05A));
    for (int i = 0; i < 4; ++i) {
        // The index encodes the corner: its remainder picks left or right, its half picks top or
        // bottom. Index 1 is the upper right and index 2 the lower left.
        const double x = (i % 2) ? right : left, y = (i / 2) ? bottom : top;
        // The arms point inwards from each corner, so the signs are opposite to the side: on the
        // right, dx is -22.
        const double dx = (i % 2) ? -22 : 22, dy = (i / 2) ? -18 : 18;
        cairo_move_to(cr, x + dx, y);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x, y + dy);
    }
    cairo_stroke(cr);
    iconTarget(cr, (left + right) / 2, (top + bottom) / 2, 20, rgb(0x9CE05A));
}

std::vector<FrameEntry> mapFrames()
{
    // For the go and back buttons the _2 name is the raised look and _1 the pressed one. For the
    // stars, xing1 and xing2 pass false and true to the same icon at the same place, so swapping
    // them does not move the star.
    std::vector<FrameEntry> f = {
        {"diban.png", 770, 400, drawBoard},
        buttonFrame("go_2.png", 150, 50, "出击", "DEPLOY", ButtonKind::Brass, false),
        buttonFrame("go_1.png", 150, 50, "出击", "DEPLOY", ButtonKind::Brass, true),
        buttonFrame("back_2.png", 150, 50, "返回", "BACK", ButtonKind::Steel, false),
        buttonFrame("back_1.png", 150, 50, "返回", "BACK", ButtonKind::Steel, true),
        {"zuo.png", 44, 64, [](Canvas& c, const Lang&) {
             cairo_t* cr = c.cr();
             roundRect(cr, 2, 2, 40, 60, 10);
             setSource(cr, rgb(0x15180F, 0.7));
             cairo_fill(cr);
             iconArrowLeft(cr, 22, 32, 34, palette::brassLight);
         }},
        {"jingqingqidai.png", 164, 156, drawComingSoon},
        {"xuanzhong.png", 96, 96, drawSelection},
        {"xing1.png", 34, 34, [](Canvas& c, const Lang&) { iconStar(c.cr(), 17, 18, 15, false); }},
        {"xing2.png", 34, 34, [](Canvas& c, const Lang&) { iconStar(c.cr(), 17, 18, 15, true); }},
    };
    // Each background gets two frames, with 0 for open and 1 for locked at the end of the name:
    // bg_3_1.png is background 3 under lock.
    for (int bg = 0; bg < kBackgrounds; ++bg)
        for (int locked = 0; locked < 2; ++locked)
            f.push_back({"bg_" + std::to_string(bg) + "_" + std::to_string(locked) + ".png", 164, 156,
                         [bg, locked](Canvas& c, const Lang& l) { drawLevelButton(c, l, bg, locked == 1); }});
    return f;
}

// ---- Shops ---------------------------------------------------------------------------------

void drawShopTop(Canvas& c, const Lang& lang, bool guns)
{
    // 800 × 80: back button at (30, 25) and the gold label at (460, 35), y up.
    plate(c, -8, -8, 816, 88, palette::steelDark, 8, false);
    TextStyle t = brassText(34);
    // Centred at 290, a title of at most 250 ends by x 415, before the gold box that starts at
    // 426.
    t.maxWidth = 250;
    c.text(guns ? lang.pick("枪械商店", "GUN SHOP") : lang.pick("装备商店", "ARMOURY"), 290, 54, t);
    cairo_t* cr = c.cr();
    // The box covers y 40 to 72 from the top, and the gold label's 35 from the bottom falls inside
    // it at 80 - 35 = 45.
    roundRect(cr, 426, 40, 170, 32, 8);
    setSource(cr, rgb(0x0C0E08, 0.8));
    cairo_fill(cr);
    iconCoin(cr, 444, 56, 11);
}

// Draws the frame and texts of one shop cell, with yImg as its top edge measured downwards. The
// name stays in the top strip and the two lines near the bottom, so the caller can paint the goods
// in the band between them afterwards.
void shopCell(Canvas& c, double x, double yImg, const std::string& name, const std::string& line1,
              const std::string& line2)
{
    cairo_t* cr = c.cr();
    c.addPlate(x, yImg, 385, 188);
    roundRect(cr, x, yImg, 385, 188, 10);
    setSource(cr, rgb(0x15180F, 0.55));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setSource(cr, palette::khaki.with(0.5));
    cairo_stroke(cr);
    TextStyle t = brassText(22, Align::Left);
    t.maxWidth = 360;
    c.text(name, x + 14, yImg + 28, t);
    TextStyle s = caption(15, Align::Left);
    s.fill = palette::sand;
    s.maxWidth = 240;
    c.text(line1, x + 14, yImg + 150, s);
    c.text(line2, x + 14, yImg + 172, s);
}

// The game lays a 120 × 56 card in each cell's lower right: (270, 200), (650, 200), (270, 10) and
// (650, 10) of this 800 × 400 picture, y up.
void keepShopCardClear(Canvas& c, int cell)
{
    // Cells are numbered row by row: the remainder gives the column, the half gives the row.
    // Subtracting the card's height turns its lower edge into a top edge, so cell 0 is kept clear
    // from y 400 - 200 - 56 = 144 and cell 2 from 334.
    c.keepClear((cell % 2) ? 650 : 270, 400 - ((cell / 2) ? 10 : 200) - 56, 120, 56);
}

void drawGunShopBottom(Canvas& c, const Lang& lang)
{
    // 800 × 400; cards at (270, 200), (650, 200), (270, 10), (650, 10), y up, each 120 × 56.
    static const int damage[4] = {1, 2, 3, 4};
    // Damage and ammunition figures are indexed by gun and become part of the drawn text. They are
    // not read from anywhere else here, so changed values need an edit here and a new picture.
    static const int ammo[4] = {100, 200, 400, 500};
    for (int g = 0; g < 4; ++g) {
        // This uses the same row-by-row order as keepShopCardClear, so gun 2 goes to the lower
        // left at 10, 206 and its card area follows from the same index.
        const double x = (g % 2) ? 405 : 10, y = (g / 2) ? 206 : 8;
        shopCell(c, x, y, gunName(g, lang),
                 lang.pick("身体伤害 " + std::to_string(damage[g]) + " · 爆头必杀", "Body damage " + std::to_string(damage[g]) + " · head shot kills"),
                 lang.pick("子弹 " + std::to_string(ammo[g]) + " 金币 / 50发", "Rounds " + std::to_string(ammo[g]) + " gold per 50"));
        // The gun fills y + 34 to y + 130, between the name on baseline 28 and the first line of
        // text at 150.
        drawGun(c.cr(), g, x + 20, y + 34, 340, 96);
        keepShopCardClear(c, g);
    }
}

void drawArmouryBottom(Canvas& c, const Lang& lang)
{
    // The cells begin with armour item 1, because item 0 is the plain uniform and is not offered.
    // Cell 0 therefore holds item 1 and cell 1 holds item 2, with the first-aid kit in cell 2.
    shopCell(c, 10, 8, armourName(1, lang), lang.pick("敌人伤害 0.04 → 0.03", "Enemy hits 0.04 → 0.03"),
             lang.pick("会磨损，可修理", "Wears out; repair it at base"));
    drawArmour(c.cr(), 1, 120, 40, 150, 104);
    shopCell(c, 405, 8, armourName(2, lang), lang.pick("敌人伤害 0.04 → 0.02", "Enemy hits 0.04 → 0.02"),
             lang.pick("永不磨损", "Never wears out"));
    drawArmour(c.cr(), 2, 515, 40, 150, 104);
    shopCell(c, 10, 206, lang.pick("急救包", "FIRST-AID KIT"), lang.pick("战斗中恢复全部生命", "Restores full health in battle"),
             lang.pick("可多次购买", "Buy as many as you like"));
    iconMedkit(c.cr(), 195, 300, 96);
    // Only three cells have a card. The fourth carries a slogan, so its lower right corner is free
    // to be drawn on.
    for (int cell = 0; cell < 3; ++cell)
        keepShopCardClear(c, cell);
    cairo_t* cr = c.cr();
    // The slogan's box is drawn directly and not through shopCell: it has the same size but is
    // fainter, has no border and registers no plate.
    roundRect(cr, 405, 206, 385, 188, 10);
    setSource(cr, rgb(0x15180F, 0.35));
    cairo_fill(cr);
    iconShield(cr, 597, 285, 90, palette::olive);
    TextStyle t = caption(16);
    t.fill = palette::khaki;
    c.text(lang.pick("穿戴护甲，减少伤害", "Armour up: take less damage"), 597, 370, t);
}

void drawCard(Canvas& c, const Lang& lang, int state)
{
    // 120 × 56. The buy card leaves x 70 on for the price the game writes there.
    if (state == 0) {
        // The item in use gets a steel button in its pressed look, which sets it apart from the
        // raised cards that invite a tap.
        button(c, 0, 0, 120, 56, "", ButtonKind::Steel, true);
        cairo_t* cr = c.cr();
        cairo_move_to(cr, 14, 30);
        cairo_line_to(cr, 22, 39);
        cairo_line_to(cr, 36, 18);
        cairo_set_line_width(cr, 5);
        setSource(cr, palette::green.lighter(0.2));
        cairo_stroke(cr);
        c.textIn(lang.pick("使用中", "IN USE"), 40, 2, 76, 52, caption(20));
    } else if (state == 1) {
        button(c, 0, 0, 120, 56, lang.pick("装备", "EQUIP"), ButtonKind::Olive, false, 24);
    } else {
        button(c, 0, 0, 120, 56, "", ButtonKind::Brass, false);
        // Reserves x 68 to 116 for the price. The coin, centred at 58 with radius 8, ends at 66,
        // so it stays just outside.
        c.keepClear(68, 12, 48, 32);
        // The word has only 44 points before the coin begins at x 50, which is why the English
        // text is set slightly smaller.
        c.textIn(lang.pick("购买", "BUY"), 6, 2, 44, 52, caption(lang.english ? 17 : 19));
        iconCoin(c.cr(), 58, 28, 8);
    }
}

void drawShopDialog(Canvas& c, const Lang& lang, bool buy)
{
    // 360 × 200; buttons centred at (97, 30) and (263, 30); the price label at (85, 115), y up.
    panel(c, 4, 18, 352, 178, buy ? lang.pick("购买", "PURCHASE") : lang.pick("装备", "EQUIP"));
    // Both dialogs share the size and the question's position, so the same yes and no buttons fit
    // either one.
    c.textIn(buy ? lang.pick("确定购买吗？", "Buy this item?") : lang.pick("确定使用此物品吗？", "Put this item to use?"),
             20, 30, 320, 40, caption(24));
    if (buy) {
        cairo_t* cr = c.cr();
        // Only a purchase shows a price, so the equip dialog omits this box. It spans y 80 to 114
        // from the top and so holds the label's 200 - 115 = 85.
        roundRect(cr, 56, 80, 160, 34, 8);
        setSource(cr, rgb(0x0C0E08));
        cairo_fill(cr);
        iconCoin(cr, 72, 97, 11);
    }
}

std::vector<FrameEntry> shopFrames()
{
    // The three card names map to the states of drawCard: shop_setyzb is in use, shop_setzb is
    // equip and shop_setjs is buy. Swapping the numbers would put the wrong offer on a card
    // without any error.
    return {
        {"gun_bg_up.png", 800, 80, [](Canvas& c, const Lang& l) { drawShopTop(c, l, true); }},
        {"euql_bg_up.png", 800, 80, [](Canvas& c, const Lang& l) { drawShopTop(c, l, false); }},
        {"gun_bg_donw.png", 800, 400, drawGunShopBottom},
        {"euql_bg_donw.png", 800, 400, drawArmouryBottom},
        buttonFrame("shop_back.png", 116, 50, "返回", "BACK", ButtonKind::Steel, false, 24),
        {"shop_setyzb.png", 120, 56, [](Canvas& c, const Lang& l) { drawCard(c, l, 0); }},
        {"shop_setzb.png", 120, 56, [](Canvas& c, const Lang& l) { drawCard(c, l, 1); }},
        {"shop_setjs.png", 120, 56, [](Canvas& c, const Lang& l) { drawCard(c, l, 2); }},
        {"buy_bg.png", 360, 200, [](Canvas& c, const Lang& l) { drawShopDialog(c, l, true); }},
        {"equl_bg.png", 360, 200, [](Canvas& c, const Lang& l) { drawShopDialog(c, l, false); }},
        buttonFrame("buy_yes.png", 110, 44, "确定", "YES", ButtonKind::Brass, false),
        buttonFrame("buy_no.png", 110, 44, "取消", "NO", ButtonKind::Steel, false),
    };
}

// ---- Briefing ------------------------------------------------------------------------------

struct Briefing {
    const char* titleZh;
    const char* titleEn;
    // Three lines are expected in each language, because drawBriefing reads all three without
    // checking. A shorter list would still compile and leave a null pointer in the last places.
    const char* textZh[3];
    const char* textEn[3];
};

// The position in this array is the number in the str_ file names. The size must agree with the
// loop in briefingFrames: raising only the loop would read past the end, and raising only the
// array would leave entries without a picture.
const Briefing kBriefings[12] = {
    {"老城巡逻队", "OLD QUARTER PATROL", {"敌方巡逻队控制了老城区。", "在援军到达前肃清街道。", "注意屋顶上的观察哨。"},
     {"A hostile patrol holds the old quarter.", "Clear the streets before help arrives.", "Watch the lookouts on the roofs."}},
    {"屋顶狙击手", "ROOFTOP MARKSMEN", {"敌方狙击手埋伏在屋顶。", "他们蹲伏不动，难以发现。", "先解决高处的威胁。"},
     {"Enemy marksmen wait on the rooftops.", "They crouch still and hard to spot.", "Deal with the high ground first."}},
    {"运输车队", "PINNED CONVOY", {"我方补给车队被压制。", "掩护车队，直到敌人全部倒下。", "别让他们靠近公路。"},
     {"Our supply convoy is pinned down.", "Cover it until every hostile falls.", "Keep them away from the road."}},
    {"夺回水厂", "THE WATER PLANT", {"武装分子占领了水厂。", "趁黄昏发起攻击。", "光线会越来越暗。"},
     {"Insurgents have taken the water plant.", "Strike while the dusk holds.", "The light is fading fast."}},
    {"最后的光", "LAST LIGHT", {"夜幕即将降临。", "利用最后的光线猎杀敌方观察员。", "保持冷静，控制呼吸。"},
     {"Night is about to fall.", "Use the last light to hunt their spotters.", "Stay calm and steady your breath."}},
    {"守住桥梁", "HOLD THE BRIDGE", {"桥梁必须保持畅通。", "消灭两岸的守卫。", "他们会分批增援。"},
     {"The bridge must stay open.", "Take out the guards on both banks.", "They will come in waves."}},
    {"镇公所", "TOWN HALL", {"敌方军官正在镇公所开会。", "不能让任何人离开。", "守卫人数众多。"},
     {"Enemy officers meet in the town hall.", "No one leaves the square.", "Expect a strong guard."}},
    {"冰封山脊", "FROZEN RIDGE", {"山脊上寒风刺骨。", "严寒会加速枪械磨损。", "记得及时修理武器。"},
     {"A bitter wind sweeps the ridge.", "The cold wears your rifle down faster.", "Keep your gun repaired."}},
    {"营救飞行员", "DOWNED PILOT", {"一名被俘飞行员关押在营地。", "削弱守卫力量。", "救援小队正在待命。"},
     {"A captured pilot is held in the camp.", "Thin out the guard force.", "The rescue team is standing by."}},
    {"坚守防线", "HOLD THE LINE", {"截获无线电：大批敌军正在逼近。", "坚守阵地。", "弹药要省着用。"},
     {"Radio intercept: a large force is inbound.", "Hold your position.", "Make every round count."}},
    {"边境哨所", "BORDER POST", {"边境哨所已经失守。", "一枪一枪把它夺回来。", "注意敌人的反击。"},
     {"The border post has fallen.", "Take it back one shot at a time.", "Expect them to hit back."}},
    {"高价值目标", "HIGH-VALUE TARGET", {"目标：敌方指挥官。", "精锐卫队守在每一个屋顶。", "这是最危险的任务。"},
     {"Target: the enemy commander.", "An elite guard holds every roof.", "This is the most dangerous job yet."}},
};

void drawBriefingPanel(Canvas& c, const Lang& lang)
{
    // Only the empty page is drawn here. The briefing texts are separate frames laid over it, so
    // one page serves all twelve.
    panel(c, 4, 18, 712, 278, lang.pick("任务简报", "MISSION BRIEFING"));
}

void drawBriefing(Canvas& c, const Lang& lang, int n)
{
    // 680 × 240, over the briefing panel.
    const Briefing& b = kBriefings[n];
    cairo_t* cr = c.cr();
    // A photo of the area, pinned to the page.
    cairo_save(cr);
    // From here the photo has its own coordinates, 200 wide and 120 high from the origin, and the
    // tilt applies to everything in it up to the restore.
    cairo_translate(cr, 30, 48);
    cairo_rotate(cr, -0.05);
    // The paper shows 6 points at the top and sides and 14 at the bottom, as on an instant photo.
    cairo_rectangle(cr, -6, -6, 212, 140);
    setSource(cr, palette::paper);
    cairo_fill(cr);
    // Steps of five keep neighbouring briefings from simply following the order of the
    // backgrounds, and the remainder keeps the index valid for whatever number of backgrounds
    // there is. Briefing 0 asks for 3, briefing 1 for 8, before wrapping.
    const int bg = (n * 5 + 3) % kBackgrounds;
    c.paint(panorama(bg), 0, 0, 200.0 / kPanoramaWidth, 1.0);
    cairo_rectangle(cr, 0, 0, 200, 120);
    setSource(cr, rgb(0x704A20, 0.25));
    cairo_fill(cr);
    iconTarget(cr, 120, 60, 22, palette::red);
    cairo_restore(cr);
    // The pin is placed in page coordinates after the restore. The photo's top middle, 100 along
    // its edge, lands near 130, 43 once tilted, so changing the tilt or origin means moving the
    // pin too.
    rivet(cr, 130, 44, 5);
    // No mission number here: most levels draw their briefing picture at random.
    TextStyle t = brassText(30, Align::Left);
    t.maxWidth = 400;
    c.text(lang.pick(b.titleZh, b.titleEn), 264, 80, t);
    TextStyle s = caption(19, Align::Left);
    s.maxWidth = 400;
    // Lines fall on baselines 122, 154 and 186, below the title at 80 and to the right of the
    // photo.
    for (int i = 0; i < 3; ++i)
        c.text(lang.pick(b.textZh[i], b.textEn[i]), 264, 122 + i * 32, s);
    TextStyle stamp = caption(22);
    stamp.fill = palette::red.lighter(0.2);
    stamp.outline = rgb(0x15180F, 0.6);
    cairo_save(cr);
    cairo_translate(cr, 120, 214);
    // Frame and words are drawn around the origin in the same turned space, so the stamp tilts as
    // one piece.
    cairo_rotate(cr, -0.08);
    roundRect(cr, -70, -22, 140, 32, 4);
    cairo_set_line_width(cr, 3);
    setSource(cr, palette::red.with(0.9));
    cairo_stroke(cr);
    c.text(lang.pick("绝密", "TOP SECRET"), 0, 2, stamp);
    cairo_restore(cr);
}

void drawLoading(Canvas& c, const Lang&)
{
    cairo_t* cr = c.cr();
    for (int i = 0; i < 12; ++i) {
        // Twelve spokes, 30 degrees apart, starting at the right and going clockwise because y
        // points down.
        const double a = i * kPi / 6;
        cairo_move_to(cr, 32 + 16 * std::cos(a), 32 + 16 * std::sin(a));
        cairo_line_to(cr, 32 + 28 * std::cos(a), 32 + 28 * std::sin(a));
        cairo_set_line_width(cr, 6);
        // Opacity rises evenly from 0.2 on the first spoke to 1.0 on the twelfth, which gives a
        // fading tail. Since it differs for each spoke, every one is stroked separately and not as
        // a single path.
        setSource(cr, palette::brassLight.with(0.2 + 0.8 * i / 11.0));
        cairo_stroke(cr);
    }
}

std::vector<FrameEntry> briefingFrames()
{
    std::vector<FrameEntry> f = {
        {"load_top_bg.png", 720, 300, drawBriefingPanel},
        {"loading.png", 64, 64, drawLoading},
        buttonFrame("m_entr.png", 200, 64, "出发！", "GO!", ButtonKind::Brass, false, 34),
    };
    // The loop bound must not exceed the length of kBriefings, because drawBriefing indexes it
    // unchecked. The number is copied into the lambda for the later drawing.
    for (int n = 0; n < 12; ++n)
        f.push_back({"str_" + std::to_string(n) + ".png", 680, 240, [n](Canvas& c, const Lang& l) { drawBriefing(c, l, n); }});
    return f;
}

} // namespace

// The single entry point of this code: it appends to the table and leaves existing entries alone.
// The frame lists are built here, but their painters are only stored.
void addCampaign(Table& table)
{
    table.push_back(atlas("Level_bt.plist", true, preparationFrames()));
    table.push_back(picture("select_bg.jpg", Kind::Jpeg, 800, 480, true, drawSelectBackground));
    // These two fills also exist as frames in Level_bt.plist under the same names. Using the same
    // painter and size for both keeps the copies identical.
    table.push_back(picture("level_meg.png", Kind::Png, 116, 12, false, drawConditionFill));
    table.push_back(picture("right_down.png", Kind::Png, 135, 17, false, drawRecordFill));
    table.push_back(atlas("LevelLayer/levellayer.plist", true, mapFrames()));
    table.push_back(picture("LevelLayer/quan.png", Kind::Png, 22, 22, false, [](Canvas& c, const Lang&) {
        // Radius 8.5 plus half of the three-point stroke reaches 10, leaving a one-point margin in
        // the 22-point picture so the ring's smooth edge is not cut off.
        cairo_arc(c.cr(), 11, 11, 8.5, 0, 2 * kPi);
        cairo_set_line_width(c.cr(), 3);
        setSource(c.cr(), palette::khaki);
        cairo_stroke(c.cr());
    }));
    table.push_back(picture("LevelLayer/dian.png", Kind::Png, 14, 14, false, [](Canvas& c, const Lang&) {
        // Radius 5.5 in a 14-point picture leaves 1.5 points around the dot for the same reason.
        cairo_arc(c.cr(), 7, 7, 5.5, 0, 2 * kPi);
        setSource(c.cr(), palette::brassLight);
        cairo_fill(c.cr());
    }));
    table.push_back(atlas("shopList.plist", true, shopFrames()));
    table.push_back(atlas("Load_t.plist", true, briefingFrames()));
}

} // namespace respack
