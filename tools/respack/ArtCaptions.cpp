// Captions that tell the player what a screen is about: what ended the battle on the revive
// panel, the level's objective on the briefing (each followed by a number the game writes), and
// the item a shop dialog is about, beside its price.
#include "PackTable.h"
#include "Style.h"

#include <algorithm>

namespace respack {

namespace {

constexpr int kCauseWidth = 320;
constexpr int kCauseHeight = 46;
constexpr int kObjectiveWidth = 130;
constexpr int kObjectiveHeight = 36;
constexpr int kItemWidth = 144;
constexpr int kItemHeight = 68;
constexpr int kShopSlots = 7;   // guns 0-3, equipment 1 and 2, the first-aid kit

void drawCause(Canvas& c, const std::string& words)
{
    plate(c, 2, 2, kCauseWidth - 4, kCauseHeight - 4, palette::redDark, 8, false);
    TextStyle t = caption(20);
    t.maxWidth = kCauseWidth - 32;
    c.textIn(words, 16, 8, kCauseWidth - 32, kCauseHeight - 16, t);
}

// An icon, then a word, against the right edge: the game puts the number right after the picture.
void drawObjective(Canvas& c, const std::string& word, bool clock)
{
    cairo_t* cr = c.cr();
    const double r = kObjectiveHeight / 2.0 - 3;
    TextStyle t = caption(20, Align::Right);
    t.fill = palette::khaki;
    t.maxWidth = kObjectiveWidth - 2 * r - 12;
    const double right = kObjectiveWidth - 6;
    const double iconX = right - std::min(c.textWidth(word, t), t.maxWidth) - 6 - r;
    if (clock)
        iconClock(cr, iconX, kObjectiveHeight / 2.0, r);
    else
        iconSkull(cr, iconX, kObjectiveHeight / 2.0, 2 * r);
    c.text(word, right, kObjectiveHeight / 2.0 + 7, t);
}

// The item drawn above its name, the name on two lines at its first space when it is too long.
void drawShopItem(Canvas& c, const Lang& lang, int slot)
{
    cairo_t* cr = c.cr();
    std::string name;
    if (slot < 4) {
        drawGun(cr, slot, 12, 2, kItemWidth - 24, 34);
        name = gunName(slot, lang);
    } else if (slot < 6) {
        drawArmour(cr, slot - 3, kItemWidth / 2.0 - 22, 2, 44, 34);
        name = armourName(slot - 3, lang);
    } else {
        iconMedkit(cr, kItemWidth / 2.0, 19, 30);
        name = lang.pick("急救包", "FIRST-AID KIT");
    }
    TextStyle t = caption(14);
    t.maxWidth = kItemWidth - 8;
    const std::size_t space = name.find(' ');
    if (c.textWidth(name, t) <= t.maxWidth || space == std::string::npos) {
        c.text(name, kItemWidth / 2.0, 54, t);
        return;
    }
    c.text(name.substr(0, space), kItemWidth / 2.0, 48, t);
    c.text(name.substr(space + 1), kItemWidth / 2.0, 63, t);
}

} // namespace

void addCaptions(Table& table)
{
    table.push_back(picture("caption/revive_health.png", Kind::Png, kCauseWidth, kCauseHeight, true,
                            [](Canvas& c, const Lang& l) { drawCause(c, l.pick("你的生命值耗尽了", "YOUR HEALTH RAN OUT")); }));
    table.push_back(picture("caption/revive_time.png", Kind::Png, kCauseWidth, kCauseHeight, true,
                            [](Canvas& c, const Lang& l) { drawCause(c, l.pick("时间到了", "THE CLOCK RAN OUT")); }));
    table.push_back(picture("caption/objective_enemies.png", Kind::Png, kObjectiveWidth, kObjectiveHeight, true,
                            [](Canvas& c, const Lang& l) { drawObjective(c, l.pick("敌人", "ENEMIES"), false); }));
    table.push_back(picture("caption/objective_time.png", Kind::Png, kObjectiveWidth, kObjectiveHeight, true,
                            [](Canvas& c, const Lang& l) { drawObjective(c, l.pick("时限", "TIME"), true); }));
    for (int slot = 0; slot < kShopSlots; ++slot)
        table.push_back(picture("caption/shop_item_" + std::to_string(slot) + ".png", Kind::Png, kItemWidth, kItemHeight,
                                true, [slot](Canvas& c, const Lang& l) { drawShopItem(c, l, slot); }));
}

} // namespace respack
