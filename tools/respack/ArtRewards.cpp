// Rewards: the prize wheel's atlas, prize texts, tips and paid-spin dialog.
#include "PackTable.h"
#include "Style.h"

#include "rewards/WheelPrizes.h"

#include <cmath>

namespace respack {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The disc's sectors are the wheel's own prize table: by the angle counter-clockwise from the top
// in the disc's picture, so a disc turned clockwise by a shows the sector at a under the pointer.
const auto& kSectors = kWheelSectors;

// Paints from the rim inwards: a brass disc of radius 212, then a dark one of radius 198 over it,
// which leaves a ring 14 wide for the studs. Each fill clears cairo's path, so the next arc starts
// afresh.
void drawBase(Canvas& c, const Lang&)
{
    // 440 × 440, the disc (380) sits on its centre; the pointer at the top stays outside the disc.
    cairo_t* cr = c.cr();
    const double cx = 220, cy = 220;
    cairo_arc(cr, cx, cy, 212, 0, 2 * kPi);
    verticalGradient(cr, 8, 432, palette::brassLight, palette::brassDark);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 198, 0, 2 * kPi);
    setSource(cr, rgb(0x2A1A12));
    cairo_fill(cr);
    // A stud every 15 degrees at radius 205, the middle of the ring. With a radius of 4.5 it spans
    // 200.5 to 209.5 and stays between 198 and 212. The count must be even for the two colours to
    // alternate all the way round.
    for (int i = 0; i < 24; ++i) {
        const double a = i * kPi / 12;
        cairo_arc(cr, cx + 205 * std::cos(a), cy + 205 * std::sin(a), 4.5, 0, 2 * kPi);
        setSource(cr, i % 2 ? rgb(0xFFF0B0) : rgb(0xFF8A50));
        cairo_fill(cr);
    }
    // Pointer.
    cairo_move_to(cr, cx - 20, 2);
    cairo_line_to(cr, cx + 20, 2);
    cairo_line_to(cr, cx, 40);
    cairo_close_path(cr);
    verticalGradient(cr, 2, 40, rgb(0xE05A44), palette::redDark);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    setSource(cr, palette::paper);
    cairo_stroke(cr);
}

// Each pass of the loop paints one sector as a wedge, strokes its border, then writes its label in
// a turned coordinate system. Angles, kinds and amounts come from the prize table, so the picture
// follows a change there.
void drawDisc(Canvas& c, const Lang& lang)
{
    cairo_t* cr = c.cr();
    const double cx = 190, cy = 190, r = 186;
    // Five colours in the table's order. A table of fewer sectors does not compile, and a sixth
    // sector would take Color's default, opaque black.
    const Color colors[kSectors.size()] = {palette::olive, rgb(0x7A8A3A), rgb(0xA57F2C), palette::red, palette::steel};
    for (std::size_t i = 0; i < kSectors.size(); ++i) {
        const WheelSector& s = kSectors[i];
        // Cairo's angles grow clockwise on screen from the right, with the top at -90, so the
        // table's counter-clockwise angles are negated. That also swaps the ends: a sector from 0
        // to 72 runs from -162 to -90 degrees. Passed the other way round, cairo_arc would sweep
        // the remaining 288 degrees instead.
        const double a0 = (-90 - s.to) * kPi / 180, a1 = (-90 - s.from) * kPi / 180;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_close_path(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 20, cx, cy, r);
        cairo_pattern_add_color_stop_rgb(p, 0, colors[i].lighter(0.3).r, colors[i].lighter(0.3).g, colors[i].lighter(0.3).b);
        cairo_pattern_add_color_stop_rgb(p, 1, colors[i].darker(0.2).r, colors[i].darker(0.2).g, colors[i].darker(0.2).b);
        cairo_set_source(cr, p);
        cairo_fill_preserve(cr);
        // The context holds its own reference to the pattern, so ours can go before the stroke.
        cairo_pattern_destroy(p);
        cairo_set_line_width(cr, 3);
        setSource(cr, palette::brassLight);
        cairo_stroke(cr);
        // Label on the sector's middle line, reading outward.
        const double mid = (s.from + s.to) / 2;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // After this turn the sector's middle line points straight up, so the label and icon are
        // placed at x 0 and negative y, whichever sector it is. The restore at the end of the pass
        // undoes it; otherwise the turns would add up.
        cairo_rotate(cr, -mid * kPi / 180);
        const double labelR = 128;
        std::string text;
        // A kind with no case here gets neither icon nor text.
        switch (s.kind) {
        case WheelPrizeKind::Gun:
            text = lang.pick("枪械", "GUN");
            drawGun(cr, kWheelGunSlot, -34, -labelR - 50, 68, 26);
            break;
        case WheelPrizeKind::FirstAidKits:
            text = "+" + std::to_string(s.amount);
            iconMedkit(cr, 0, -labelR - 34, 30);
            break;
        case WheelPrizeKind::Gold:
            text = std::to_string(s.amount);
            iconCoin(cr, 0, -labelR - 34, 15);
            break;
        }
        TextStyle t = caption(s.kind == WheelPrizeKind::Gun ? 20 : 26);
        t.maxWidth = 90;
        c.text(text, 0, -labelR + 6, t);
        cairo_restore(cr);
    }
    // The rim comes last, to cover the outer ends of the sector borders. Its stroke reaches radius
    // 188.5, just inside the picture's 190.
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_line_width(cr, 5);
    setSource(cr, palette::brassDark);
    cairo_stroke(cr);
}

// The arrow is drawn before the hub, which hides its base: the base lies at y 45, while the hub's
// edge above the base corners is at about y 40.
void drawSpinButton(Canvas& c, const Lang& lang)
{
    // 110 × 170, centred on the disc: a hub with an arrow up to the pointer.
    cairo_t* cr = c.cr();
    const double cx = 55, cy = 85;
    cairo_move_to(cr, cx - 16, cy - 40);
    cairo_line_to(cr, cx, 4);
    cairo_line_to(cr, cx + 16, cy - 40);
    cairo_close_path(cr);
    verticalGradient(cr, 4, cy, palette::brassLight, palette::brassDark);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    setSource(cr, palette::ink);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 48, 0, 2 * kPi);
    verticalGradient(cr, cy - 48, cy + 48, palette::brassLight, palette::brassDark);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 40, 0, 2 * kPi);
    verticalGradient(cr, cy - 40, cy + 40, rgb(0xE05A44), palette::redDark);
    cairo_fill(cr);
    c.textIn(lang.pick("抽奖", "SPIN"), cx - 38, cy - 20, 76, 40, caption(26));
}

// Shared by the prize texts and the paid-spin tips; it fills whatever canvas it gets. The icon is
// 1 for a coin, 2 for a first-aid kit, 3 for the gun and 0 for none.
void drawBanner(Canvas& c, const std::string& text, const Color& color, int icon)
{
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    roundRect(cr, 4, 4, w - 8, h - 8, 16);
    verticalGradient(cr, 0, h, color.lighter(0.15), color.darker(0.5));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    setSource(cr, palette::brassLight);
    cairo_stroke(cr);
    double textX = 16;
    if (icon == 1)
        iconCoin(cr, 52, h / 2, 26);
    else if (icon == 2)
        iconMedkit(cr, 52, h / 2, 50);
    else if (icon == 3)
        drawGun(cr, kWheelGunSlot, 10, h / 2 - 22, 90, 44);
    // Any icon moves the text box right. On a 420 wide banner it then runs from 96 to 406, and the
    // text is centred in that box, not in the banner.
    if (icon)
        textX = 96;
    TextStyle t = brassText(36);
    t.outlineWidth = 3;
    c.textIn(text, textX, 4, w - textX - 14, h - 8, t);
}

// k is the number in the picture's file name, 1 to 5, with 5 handled by the default. The amounts
// are written out here, whereas drawDisc reads them from the prize table, so a change to the table
// does not reach these texts.
void drawPrizeText(Canvas& c, const Lang& lang, int k)
{
    switch (k) {
    case 1: drawBanner(c, lang.pick("获得" + gunName(kWheelGunSlot, lang) + "！", "NEW GUN: " + gunName(kWheelGunSlot, lang)), palette::olive, 3); break;
    case 2: drawBanner(c, lang.pick("急救包 +3", "+3 FIRST-AID KITS"), palette::olive, 2); break;
    case 3: drawBanner(c, lang.pick("急救包 +1", "+1 FIRST-AID KIT"), palette::olive, 2); break;
    case 4: drawBanner(c, lang.pick("金币 +100", "+100 GOLD"), rgb(0x8A6418), 1); break;
    default: drawBanner(c, lang.pick("金币 +500", "+500 GOLD"), rgb(0x8A6418), 1); break;
    }
}

// In this picture's downward y the button centres lie at 180 - 31 = 149. Buttons 40 high cover y
// 129 to 169, so the question and the price must end above 129.
void drawBuyDialog(Canvas& c, const Lang& lang)
{
    // 297 × 180; the yes and no buttons are centred at (84, 31) and (213, 31), y up.
    panel(c, 4, 18, 289, 158, lang.pick("再转一次", "SPIN AGAIN"));
    c.textIn(lang.pick("再转一次？", "One more spin?"), 14, 32, 269, 36, caption(24));
    iconCoin(c.cr(), 110, 90, 12);
    TextStyle t = brassText(22, Align::Left);
    c.text(lang.pick("200 金币", "200 GOLD"), 128, 98, t);
}

} // namespace

void addRewards(Table& table)
{
    table.push_back(atlas("choujiang/coujiang.plist", true, {
        {"zhuanpandi.png", 440, 440, drawBase},
        {"zhuanpan.png", 380, 380, drawDisc},
        {"coujiang.png", 110, 170, drawSpinButton},
        // The wheel's screen centres BACK 20 points under its top edge: the plate keeps off the edge.
        {"back.png", 90, 40, [](Canvas& c, const Lang& l) { button(c, 0, 6, 90, 34, l.pick("返回", "BACK"), ButtonKind::Steel, false, 16); }},
    }));
    // k is captured by value, so the drawing function stays valid after the loop variable is gone.
    for (int k = 1; k <= 5; ++k)
        table.push_back(picture("choujiang/LingJiang_font" + std::to_string(k) + ".png", Kind::Png, 420, 110, true,
                                [k](Canvas& c, const Lang& l) { drawPrizeText(c, l, k); }));
    // The price of 200 is part of the artwork in this tip, the next one and the dialog, in both
    // languages; a new price means changing them together.
    table.push_back(picture("choujiang/font_ts.png", Kind::Png, 440, 96, true, [](Canvas& c, const Lang& l) {
        drawBanner(c, l.pick("已花费200金币，再转一次！", "200 GOLD PAID: SPIN AGAIN!"), palette::olive, 1);
    }));
    table.push_back(picture("choujiang/font_ts2.png", Kind::Png, 440, 96, true, [](Canvas& c, const Lang& l) {
        drawBanner(c, l.pick("金币不足200！", "NOT ENOUGH GOLD: 200 NEEDED"), palette::red, 1);
    }));
    table.push_back(picture("choujiang/buycoujiang.png", Kind::Png, 297, 180, true, drawBuyDialog));
    table.push_back(picture("choujiang/coujiang_yes.png", Kind::Png, 100, 40, true, [](Canvas& c, const Lang& l) {
        button(c, 0, 0, 100, 40, l.pick("确定", "YES"), ButtonKind::Brass, false, 20);
    }));
    table.push_back(picture("choujiang/coujiang_no.png", Kind::Png, 100, 40, true, [](Canvas& c, const Lang& l) {
        button(c, 0, 0, 100, 40, l.pick("取消", "NO"), ButtonKind::Steel, false, 20);
    }));
}

} // namespace respack
