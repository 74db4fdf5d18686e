/*
 * Draws text and pictures with cairo on a premultiplied surface and hands the result back as
 * straight-alpha pixels. A text gets its face from its characters, is shrunk until it fits, has
 * its ink box recorded and is then painted in layers from shadow to fill. Boxes of texts, plates
 * and clear areas are stored in picture pixels under the transform in force at the call, so they
 * can be compared with one another later. The font faces are loaded on first use and shared by all
 * canvases.
 */
#include "Canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace respack {

namespace {

// The order must match the Face enum, whose value is the index: Face::Chinese is 2 and so picks
// the third file.
constexpr std::array<const char*, 4> kFontFiles = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf",
};

// Owns the FreeType library and the cairo faces made from it. The FT_Face objects must outlive the
// cairo faces that use them, so nothing here is released.
struct FontSet {
    FT_Library library = nullptr;
    std::array<cairo_font_face_t*, 4> faces {};

    // Every file must load, even one whose face is not used in a run; the first that fails throws.
    // Face index 0 takes the first font of a collection such as the .ttc file.
    FontSet()
    {
        if (FT_Init_FreeType(&library) != 0)
            throw std::runtime_error("FreeType cannot start");
        for (std::size_t i = 0; i < kFontFiles.size(); ++i) {
            FT_Face face = nullptr;
            if (FT_New_Face(library, kFontFiles[i], 0, &face) != 0)
                throw std::runtime_error(std::string("missing font ") + kFontFiles[i]);
            faces[i] = cairo_ft_font_face_create_for_ft_face(face, 0);
        }
    }
};

FontSet& fonts()
{
    // Built once and kept for the life of the process: cairo caches the faces globally.
    static FontSet* set = new FontSet();
    return *set;
}

// Chinese text needs the CJK face; Latin text with a few signs (·, →) stays in the Latin face.
bool hasChinese(const std::string& s)
{
    // Tests UTF-8 lead bytes: 0xE3 starts at U+3000, where the CJK punctuation begins, while ·
    // starts with 0xC2 and → with 0xE2. Continuation bytes stay below 0xC0 and cannot match. The
    // loop variable must be unsigned, or bytes above 127 could compare as negative.
    for (unsigned char c : s)
        if (c >= 0xE3)
            return true;
    return false;
}

} // namespace

// The face still belongs to the shared set: no reference is added, so a caller must not destroy
// it.
cairo_font_face_t* fontFace(Face face)
{
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    return fonts().faces[static_cast<std::size_t>(face)];
}

Canvas::Canvas(int width, int height)
    : width_(width)
    , height_(height)
    , surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height))
    , cr_(cairo_create(surface_))
{
    // With hinting off, a text's advance grows in proportion to its size, which the shrinking
    // loops rely on. Round joins, set below, keep wide outlines from growing spikes at sharp glyph
    // corners.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas()
{
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Leaves face and size set on the context, so it must run before any measuring or path of the
// text. Chinese characters override the style's own face for the whole string.
void Canvas::selectFace(const std::string& utf8, const TextStyle& style, double size)
{
    const Face face = hasChinese(utf8) ? Face::Chinese : style.face;
    cairo_set_font_face(cr_, fontFace(face));
    cairo_set_font_size(cr_, size);
}

// The advance at the style's full size: neither maxWidth nor the outline counts.
double Canvas::textWidth(const std::string& utf8, const TextStyle& style)
{
    selectFace(utf8, style, style.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, utf8.c_str(), &ext);
    return ext.x_advance;
}

// Maps all four corners and takes their extremes, so a turned box yields the upright box around
// it: 100 × 20 turned by 90 degrees becomes 20 × 100.
Area Canvas::deviceBox(double x, double y, double w, double h) const
{
    const double xs[4] = {x, x + w, x, x + w}, ys[4] = {y, y, y + h, y + h};
    Area b {1e9, 1e9, -1e9, -1e9};
    for (int i = 0; i < 4; ++i) {
        double dx = xs[i], dy = ys[i];
        cairo_user_to_device(cr_, &dx, &dy);
        b.x0 = std::min(b.x0, dx);
        b.y0 = std::min(b.y0, dy);
        b.x1 = std::max(b.x1, dx);
        b.y1 = std::max(b.y1, dy);
    }
    return b;
}

void Canvas::addPlate(double x, double y, double w, double h) { plates_.push_back(deviceBox(x, y, w, h)); }

void Canvas::keepClear(double x, double y, double w, double h) { clear_.push_back(deviceBox(x, y, w, h)); }

double Canvas::text(const std::string& utf8, double x, double y, const TextStyle& style)
{
    return drawText(utf8, x, y, style, nullptr);
}

double Canvas::drawText(const std::string& utf8, double x, double y, const TextStyle& style, const Area* frame)
{
    double size = style.size;
    cairo_text_extents_t ext;
    // Each step takes 6 % off: a text 100 wide with a limit of 90 goes to 94, then 88.4. The loop
    // gives up once the size is below 6, so a very long text can still exceed its limit.
    for (;;) {
        selectFace(utf8, style, size);
        cairo_text_extents(cr_, utf8.c_str(), &ext);
        if (style.maxWidth <= 0 || ext.x_advance + style.outlineWidth <= style.maxWidth || size < 6)
            break;
        size *= 0.94;
    }
    double left = x;
    if (style.align == Align::Center)
        left = x - ext.x_advance / 2;
    else if (style.align == Align::Right)
        left = x - ext.x_advance;

    const bool chinese = hasChinese(utf8);
    // The Chinese face has no bold: its strokes are thickened to the Latin faces' weight.
    const double embolden = chinese ? size * 0.05 : 0;
    // Strokes are centred on the glyph's edge, so the line width is twice this value and the fill
    // hides the inner half. A Chinese text of size 40 is thickened by 2, so an outline of 3
    // becomes 5 to leave 3 showing.
    const double outline = style.outlineWidth > 0 ? style.outlineWidth + embolden : 0;
    DrawnText drawn;
    drawn.text = utf8;
    // The length of a transformed unit vector gives the scale: a turn leaves the recorded size
    // alone, a scale of 2 doubles it.
    double unitX = 1, unitY = 0;
    cairo_user_to_device_distance(cr_, &unitX, &unitY);
    drawn.size = size * std::hypot(unitX, unitY);
    drawn.ink = deviceBox(left + ext.x_bearing - outline, y + ext.y_bearing - outline, ext.width + 2 * outline,
                          ext.height + 2 * outline);
    if (frame) {
        drawn.framed = true;
        drawn.frame = *frame;
    }
    texts_.push_back(drawn);

    cairo_save(cr_);
    // The shadow is stroked as wide as the outline, so it has the shape of the outlined text. At
    // size 50 it falls 3 to the right and 4 down.
    if (style.shadow) {
        cairo_move_to(cr_, left + size * 0.06, y + size * 0.08);
        cairo_text_path(cr_, utf8.c_str());
        cairo_set_source_rgba(cr_, 0, 0, 0, 0.45);
        if (style.outlineWidth > 0) {
            cairo_set_line_width(cr_, outline * 2);
            cairo_stroke_preserve(cr_);
        }
        cairo_fill(cr_);
    }
    cairo_move_to(cr_, left, y);
    cairo_text_path(cr_, utf8.c_str());
    if (outline > 0) {
        cairo_set_line_width(cr_, outline * 2);
        cairo_set_source_rgba(cr_, style.outline.r, style.outline.g, style.outline.b, style.outline.a);
        cairo_stroke_preserve(cr_);
    }
    // The gradient ends on the baseline; parts below it keep the bottom colour, as cairo extends a
    // gradient's end colours.
    if (style.gradient) {
        cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y - size * 0.8, 0, y);
        cairo_pattern_add_color_stop_rgba(pattern, 0, style.fill.r, style.fill.g, style.fill.b, style.fill.a);
        cairo_pattern_add_color_stop_rgba(pattern, 1, style.fill2.r, style.fill2.g, style.fill2.b, style.fill2.a);
        cairo_set_source(cr_, pattern);
        cairo_pattern_destroy(pattern);
    } else {
        cairo_set_source_rgba(cr_, style.fill.r, style.fill.g, style.fill.b, style.fill.a);
    }
    // Uses the source just set, so the thickened edge matches the fill.
    if (embolden > 0) {
        cairo_set_line_width(cr_, embolden * 2);
        cairo_stroke_preserve(cr_);
    }
    cairo_fill(cr_);
    cairo_restore(cr_);
    return ext.x_advance;
}

// Finds the final size before drawing, because the baseline depends on it. Clearing maxWidth then
// stops drawText from shrinking again, and the style's align is overridden.
void Canvas::textIn(const std::string& utf8, double x, double y, double w, double h, TextStyle style)
{
    if (style.maxWidth <= 0)
        style.maxWidth = w * 0.92;
    double size = style.size;
    cairo_text_extents_t ext;
    for (;;) {
        selectFace(utf8, style, size);
        cairo_text_extents(cr_, utf8.c_str(), &ext);
        if (ext.x_advance + style.outlineWidth <= style.maxWidth || size < 6)
            break;
        size *= 0.94;
    }
    style.size = size;
    style.maxWidth = 0;
    style.align = Align::Center;
    // Centre on the ink of a reference glyph box, so mixed strings share one baseline.
    cairo_font_extents_t fext;
    cairo_font_extents(cr_, &fext);
    const double inkHeight = hasChinese(utf8) ? size * 0.86 : size * 0.72;
    // A Latin text of size 24 in a box at y 40, 36 high: the ink is taken as 17.28, so the
    // baseline is 40 + 18 + 8.64 = 66.64. Chinese glyphs reach below the baseline, so theirs is
    // raised by 8 % of the size.
    const double baseline = y + h / 2 + inkHeight / 2 - (hasChinese(utf8) ? size * 0.08 : 0);
    const Area box = deviceBox(x, y, w, h);
    drawText(utf8, x + w / 2, baseline, style, &box);
}

// Cairo wants premultiplied pixels in native 32-bit words, so the picture is converted into a
// temporary surface: a red of 200 at alpha 128 is stored as 100.
void Canvas::paint(const Picture& picture, double x, double y, double scale, double alpha)
{
    cairo_surface_t* src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    cairo_surface_flush(src);
    unsigned char* data = cairo_image_surface_get_data(src);
    const int stride = cairo_image_surface_get_stride(src);
    for (int row = 0; row < picture.height; ++row) {
        auto* out = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        for (int col = 0; col < picture.width; ++col) {
            const uint8_t* p = picture.at(col, row);
            const uint32_t a = p[3];
            const uint32_t r = p[0] * a / 255, g = p[1] * a / 255, b = p[2] * a / 255;
            out[col] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Tells cairo that the pixels were changed behind its back, before it reads them.
    cairo_surface_mark_dirty(src);
    cairo_save(cr_);
    // Moving before scaling keeps x and y in the caller's units.
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, scale, scale);
    cairo_set_source_surface(cr_, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
    cairo_surface_destroy(src);
}

// Undoes the premultiplying with rounding: 100 at alpha 128 comes back as 199, so faint colours
// lose a little precision. The surface is left as it is, and drawing may go on.
Picture Canvas::picture()
{
    cairo_surface_flush(surface_);
    Picture out(width_, height_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int row = 0; row < height_; ++row) {
        const auto* in = reinterpret_cast<const uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        for (int col = 0; col < width_; ++col) {
            const uint32_t px = in[col];
            const uint32_t a = px >> 24;
            uint8_t* o = out.at(col, row);
            // Without this a clear pixel would divide by zero.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            o[0] = static_cast<uint8_t>((((px >> 16) & 255) * 255 + a / 2) / a);
            o[1] = static_cast<uint8_t>((((px >> 8) & 255) * 255 + a / 2) / a);
            o[2] = static_cast<uint8_t>(((px & 255) * 255 + a / 2) / a);
            o[3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

} // namespace respack
