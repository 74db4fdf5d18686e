// Style: the pack's one art direction (palette, type, buttons, panels) and its shared icons.
#pragma once

#include "Canvas.h"

#include <string>

namespace respack {

namespace palette {
constexpr Color olive = rgb(0x5B6B2E);
constexpr Color oliveDark = rgb(0x343F1C);
constexpr Color oliveDeep = rgb(0x1F2612);
constexpr Color khaki = rgb(0xC8B58A);
constexpr Color sand = rgb(0xE0D2A8);
constexpr Color steel = rgb(0x5E6B73);
constexpr Color steelDark = rgb(0x2B3338);
constexpr Color steelLight = rgb(0x9AA6AD);
constexpr Color brass = rgb(0xC9A13B);
constexpr Color brassLight = rgb(0xF3D98A);
constexpr Color brassDark = rgb(0x6E5219);
constexpr Color red = rgb(0xB8372B);
constexpr Color redDark = rgb(0x5E1812);
constexpr Color green = rgb(0x86B84A);
constexpr Color ink = rgb(0x15180F);
constexpr Color paper = rgb(0xF2EBD9);
constexpr Color duskTop = rgb(0x23213D);
constexpr Color duskMid = rgb(0x6E4560);
constexpr Color duskLow = rgb(0xE8904A);
constexpr Color wood = rgb(0x7A4E2A);
constexpr Color skin = rgb(0xC99A72);
} // namespace palette

enum class ButtonKind { Olive, Brass, Steel, Red };

void setSource(cairo_t* cr, const Color& c);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void verticalGradient(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom);
// A riveted metal plate with a brass rim.
void plate(Canvas& c, double x, double y, double w, double h, const Color& base, double radius = 10,
           bool rivets = true);
// A dark panel with a title strip (title may be empty).
void panel(Canvas& c, double x, double y, double w, double h, const std::string& title);
// The pack's button: a plate with a centred caption; pressed is darker and sunk by 2 points.
void button(Canvas& c, double x, double y, double w, double h, const std::string& label, ButtonKind kind,
            bool pressed, double textSize = 0);
// Caption text: off-white with a dark outline.
TextStyle caption(double size, Align align = Align::Center);
TextStyle brassText(double size, Align align = Align::Center);

void iconCoin(cairo_t* cr, double cx, double cy, double r);
void iconStar(cairo_t* cr, double cx, double cy, double r, bool filled);
void iconMedkit(cairo_t* cr, double cx, double cy, double s);
void iconClock(cairo_t* cr, double cx, double cy, double r);
void iconTarget(cairo_t* cr, double cx, double cy, double r, const Color& color);
void iconCartridge(cairo_t* cr, double x, double y, double length, double thickness);   // lying, tip right
void iconWrench(cairo_t* cr, double cx, double cy, double s);
void iconPadlock(cairo_t* cr, double cx, double cy, double s);
void iconArrowLeft(cairo_t* cr, double cx, double cy, double s, const Color& color);
void iconPause(cairo_t* cr, double cx, double cy, double s);
void iconSkull(cairo_t* cr, double cx, double cy, double s);
void iconCloseButton(cairo_t* cr, double size);   // a red disc with a white cross, filling size × size
void iconMedal(cairo_t* cr, double cx, double cy, double r, int kind, bool earned);
void iconShield(cairo_t* cr, double cx, double cy, double s, const Color& color);
void iconLungs(cairo_t* cr, double cx, double cy, double s, const Color& color);
void rivet(cairo_t* cr, double x, double y, double r = 3);

// A side view of one of the four guns, fitted into the box.
void drawGun(cairo_t* cr, int gun, double x, double y, double w, double h);
// A vest (equipment 1) or heavy armour (equipment 2), fitted into the box; 0 draws an empty rack.
void drawArmour(cairo_t* cr, int item, double x, double y, double w, double h);
// Names shown for the guns and pieces of equipment.
std::string gunName(int gun, const Lang& lang);
std::string armourName(int item, const Lang& lang);

} // namespace respack
