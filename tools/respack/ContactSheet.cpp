/*
 * Lays the given pictures out as thumbnails in a grid of 14 columns, with two lines of text under
 * each, and returns the sheet as one picture.
 */
#include "ContactSheet.h"

#include "Canvas.h"
#include "Style.h"

#include <algorithm>

namespace respack {

Picture contactSheet(const std::vector<std::pair<std::string, const Picture*>>& pictures)
{
    constexpr int kColumns = 14;
    constexpr int kCellW = 150, kCellH = 124, kThumbW = 140, kThumbH = 96;
    // Rounds up, so 15 pictures take 2 rows and the sheet is 2100 x 288, of which the top 40
    // pixels hold the heading.
    const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
    Canvas canvas(kColumns * kCellW, rows * kCellH + 40);
    cairo_t* cr = canvas.cr();
    setSource(cr, rgb(0x24281C));
    cairo_paint(cr);
    canvas.text("resource pack: " + std::to_string(pictures.size()) + " pictures", 10, 28,
                caption(20, Align::Left));
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int cx = static_cast<int>(i % kColumns) * kCellW + 5;
        const int cy = static_cast<int>(i / kColumns) * kCellH + 40;
        // Checkerboard under the thumbnail, so transparency shows.
        for (int ty = 0; ty < kThumbH; ty += 8)
            for (int tx = 0; tx < kThumbW; tx += 8) {
                cairo_rectangle(cr, cx + tx, cy + ty, 8, 8);
                setSource(cr, ((tx + ty) / 8) % 2 ? rgb(0x6A6A6A) : rgb(0x8A8A8A));
                cairo_fill(cr);
            }
        const Picture& p = *pictures[i].second;
        // The cap of 1.0 keeps small pictures at their own size. A 280 x 96 picture gets scale
        // 0.5, is drawn 140 x 48 and sits 24 pixels down in its thumbnail area.
        const double scale = std::min({1.0, static_cast<double>(kThumbW) / p.width, static_cast<double>(kThumbH) / p.height});
        canvas.paint(p, cx + (kThumbW - p.width * scale) / 2, cy + (kThumbH - p.height * scale) / 2, scale);
        TextStyle t;
        t.size = 9;
        t.face = Face::Mono;
        t.align = Align::Left;
        t.maxWidth = kThumbW;
        t.fill = palette::sand;
        std::string label = pictures[i].first;
        // writeAtlas labels its frames "plist : frame"; these are split over the two lines. A
        // label without the separator gets the picture's size as its second line.
        const std::size_t colon = label.find(" : ");
        if (colon != std::string::npos) {
            canvas.text(label.substr(0, colon), cx, cy + kThumbH + 11, t);
            label = label.substr(colon + 3);
            t.fill = palette::brassLight;
            canvas.text(label, cx, cy + kThumbH + 22, t);
        } else {
            canvas.text(label, cx, cy + kThumbH + 11, t);
            t.fill = rgb(0x9AA6AD);
            canvas.text(std::to_string(p.width) + " x " + std::to_string(p.height), cx, cy + kThumbH + 22, t);
        }
    }
    return canvas.picture();
}

} // namespace respack
