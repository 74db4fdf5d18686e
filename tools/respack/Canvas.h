// Canvas: a cairo drawing surface with the pack's type faces (FreeType), and text drawing.
#pragma once

#include "ImageFile.h"

#include <cairo.h>

#include <string>
#include <vector>

namespace respack {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
    Color with(double alpha) const { return {r, g, b, alpha}; }
    Color mix(const Color& o, double t) const
    {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    Color darker(double t) const { return mix({0, 0, 0, a}, t); }
    Color lighter(double t) const { return mix({1, 1, 1, a}, t); }
};

constexpr Color rgb(int hex, double alpha = 1.0)
{
    return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, alpha};
}

enum class Face { Title, Body, Chinese, Mono };
enum class Align { Left, Center, Right };

struct TextStyle {
    double size = 24;
    Color fill = rgb(0xF2EBD9);
    Color fill2 = rgb(0xF2EBD9);      // bottom colour of a vertical gradient when gradient is set
    bool gradient = false;
    Color outline = rgb(0x1A1D14, 0.9);
    double outlineWidth = 0;
    Align align = Align::Center;
    Face face = Face::Title;
    double maxWidth = 0;              // shrinks the size until the text fits, when above 0
    bool shadow = false;
};

// A box in a picture's pixels.
struct Area {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
    bool holds(const Area& inner, double margin) const
    {
        return inner.x0 >= x0 + margin && inner.y0 >= y0 + margin && inner.x1 <= x1 - margin &&
               inner.y1 <= y1 - margin;
    }
    bool overlaps(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool holdsPoint(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// A text as drawn, for checking that it fits: its size in picture pixels, the box of its ink with
// the outline, and the box it was centred in (textIn) when it has one.
struct DrawnText {
    std::string text;
    double size = 0;
    Area ink;
    bool framed = false;
    Area frame;
};

// The language a picture is drawn for: Chinese for the plain files, English for the "_y" files.
struct Lang {
    bool english = false;
    const std::string& pick(const std::string& zh, const std::string& en) const { return english ? en : zh; }
};

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Text with its baseline at y; x is the left edge, centre or right edge by the style's align.
    // Strings with non-ASCII characters use the Chinese face. Returns the drawn width.
    double text(const std::string& utf8, double x, double y, const TextStyle& style);
    // Text centred in a box (vertically by its ink).
    void textIn(const std::string& utf8, double x, double y, double w, double h, TextStyle style);
    double textWidth(const std::string& utf8, const TextStyle& style);

    // The face of a plate or button that texts lie on; a text over it must keep inside it.
    void addPlate(double x, double y, double w, double h);
    // Where the game draws its own labels or buttons over this picture; no text may lie there.
    void keepClear(double x, double y, double w, double h);
    const std::vector<DrawnText>& texts() const { return texts_; }
    const std::vector<Area>& plates() const { return plates_; }
    const std::vector<Area>& clearBoxes() const { return clear_; }

    // Paints a picture with its top-left corner at (x, y), scaled.
    void paint(const Picture& picture, double x, double y, double scale = 1.0, double alpha = 1.0);

    Picture picture();   // straight-alpha RGBA of the surface

private:
    void selectFace(const std::string& utf8, const TextStyle& style, double size);
    double drawText(const std::string& utf8, double x, double y, const TextStyle& style, const Area* frame);
    Area deviceBox(double x, double y, double w, double h) const;

    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    std::vector<DrawnText> texts_;
    std::vector<Area> plates_;
    std::vector<Area> clear_;
};

cairo_font_face_t* fontFace(Face face);   // shared, loaded once

} // namespace respack
