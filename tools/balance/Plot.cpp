/*
 * Draws a row of line charts into one PNG with cairo. drawChart lays out the picture, has
 * drawPanel draw each panel and adds a legend taken from the first panel, so the panels need the
 * same lines in the same order. They share one unit and one vertical range from 0 to top, which
 * makes their heights comparable. A NaN value stands for no point and breaks its line.
 */
#include "balance/Plot.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdio>

namespace balance {

namespace {

constexpr int kPanelWidth = 360, kPanelHeight = 260;
constexpr int kMarginLeft = 56, kMarginTop = 44, kMarginBottom = 64, kGap = 24;
// 292 by 220 pixels are left for the curves.
constexpr double kPlotWidth = kPanelWidth - kMarginLeft - 12, kPlotHeight = kPanelHeight - 40;

struct Colour {
    double r, g, b;
};
// One colour a profile, in the order the report lists them.
constexpr Colour kLineColours[] = {{0.85, 0.37, 0.01}, {0.46, 0.44, 0.70}, {0.11, 0.62, 0.47}, {0.2, 0.2, 0.2}};

// y is the baseline. Centring takes off the bearing too, so that the visible ink, not the pen's
// start, is centred on x. The colour is whatever the caller set last.
void text(cairo_t* cr, double x, double y, const std::string& s, double size, bool centred = false)
{
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_move_to(cr, centred ? x - e.width / 2 - e.x_bearing : x, y);
    cairo_show_text(cr, s.c_str());
}

// Whole numbers and values from 1000 up lose their decimals: 50 gives 50, 12.5 gives 12.5 and
// 1250.7 gives 1251.
std::string number(double v)
{
    char s[32];
    std::snprintf(s, sizeof s, v >= 1000 ? "%.0f" : (v == std::floor(v) ? "%.0f" : "%.1f"), v);
    return s;
}

void drawPanel(cairo_t* cr, double left, double top, double yTop, const std::string& unit, const Panel& panel)
{
    const double x0 = left + kMarginLeft, y0 = top + kPlotHeight;
    // The first line sets the number of levels; the other lines are indexed up to it unchecked, so
    // they must be at least as long.
    const int levels = panel.lines.empty() ? 16 : static_cast<int>(panel.lines.front().values.size());
    // Level 1 lies on the left edge and the last on the right; the max avoids dividing by zero
    // when there is a single level.
    const auto px = [&](int level) { return x0 + (level - 1) * kPlotWidth / std::max(1, levels - 1); };
    // Cairo's y grows downwards, hence the minus. yTop must be above 0.
    const auto py = [&](double v) { return y0 - v / yTop * kPlotHeight; };
    cairo_set_source_rgb(cr, 0, 0, 0);
    text(cr, x0 + kPlotWidth / 2, top - 10, panel.title, 13, true);
    // Grid and axes.
    cairo_set_line_width(cr, 1);
    // Five grid lines; a top of 100 labels them 0, 25, 50, 75 and 100.
    for (int i = 0; i <= 4; ++i) {
        const double v = yTop * i / 4;
        cairo_set_source_rgb(cr, 0.88, 0.88, 0.88);
        cairo_move_to(cr, x0, py(v));
        cairo_line_to(cr, x0 + kPlotWidth, py(v));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        text(cr, left + 4, py(v) + 4, number(v) + unit, 10);
    }
    // Sixteen levels are labelled 1, 4, 7, 10, 13 and 16; up to eight are all labelled.
    for (int level = 1; level <= levels; level += levels > 8 ? 3 : 1)
        text(cr, px(level), y0 + 14, std::to_string(level), 10, true);
    text(cr, x0 + kPlotWidth / 2, y0 + 30, "level", 11, true);
    for (std::size_t s = 0; s < panel.lines.size(); ++s) {
        // Earlier lines wider, so that lines on the same values still show one under the other.
        cairo_set_line_width(cr, 1.5 + 1.5 * static_cast<double>(panel.lines.size() - 1 - s));
        const Colour c = kLineColours[s % 4];
        cairo_set_source_rgb(cr, c.r, c.g, c.b);
        // Whether the previous level had a value: after a gap the line starts anew instead of
        // bridging it.
        bool down = false;
        for (int level = 1; level <= levels; ++level) {
            const double v = panel.lines[s].values[static_cast<std::size_t>(level - 1)];
            if (std::isnan(v)) {
                down = false;
                continue;
            }
            // Values above the top are drawn on the upper edge, not outside the plot.
            const double y = py(std::min(v, yTop));
            if (down)
                cairo_line_to(cr, px(level), y);
            else
                cairo_move_to(cr, px(level), y);
            down = true;
        }
        cairo_stroke(cr);
        // The dots also show a value with gaps on both sides, which has no line segment. Each fill
        // clears the path, so the dots are not joined.
        for (int level = 1; level <= levels; ++level) {
            const double v = panel.lines[s].values[static_cast<std::size_t>(level - 1)];
            if (!std::isnan(v)) {
                cairo_arc(cr, px(level), py(std::min(v, yTop)), 2.5, 0, 2 * M_PI);
                cairo_fill(cr);
            }
        }
    }
}

} // namespace

bool drawChart(const std::string& path, const std::string& title, const std::string& unit, double top,
               const std::vector<Panel>& panels)
{
    // Two panels give 2 * 384 + 24 = 792 pixels, with a gap on either side of each.
    const int width = static_cast<int>(panels.size()) * (kPanelWidth + kGap) + kGap;
    const int height = kMarginTop + kPanelHeight + kMarginBottom;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_source_rgb(cr, 0, 0, 0);
    text(cr, width / 2.0, 20, title, 15, true);
    for (std::size_t p = 0; p < panels.size(); ++p)
        drawPanel(cr, kGap + static_cast<double>(p) * (kPanelWidth + kGap), kMarginTop + 12, top, unit, panels[p]);
    // The legend, once, under the panels.
    if (!panels.empty()) {
        double x = kGap + kMarginLeft;
        for (std::size_t s = 0; s < panels.front().lines.size(); ++s) {
            // Must pick colours as drawPanel does; from the fifth line on they repeat.
            const Colour c = kLineColours[s % 4];
            cairo_set_source_rgb(cr, c.r, c.g, c.b);
            cairo_rectangle(cr, x, height - 22, 18, 4);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0, 0, 0);
            text(cr, x + 24, height - 16, panels.front().lines[s].name, 12);
            x += 120;
        }
    }
    cairo_destroy(cr);
    // Also false when the surface could not be created, since cairo carries such an error along to
    // this call.
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    // The text's font caches go with the chart, so that the process ends holding nothing of them.
    cairo_debug_reset_static_data();
    // Comes after cairo's reset, because cairo's font caches hold fontconfig objects.
    FcFini();
    return ok;
}

} // namespace balance
