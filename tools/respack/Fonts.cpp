// The two bitmap fonts: every printable ASCII character, outlined so that numbers read on any
// background. "arial-unicode-26" is off-white, "futura-48" brass.
#include "Pack.h"
#include "Style.h"

#include <cmath>
#include <cstdio>

namespace respack {

// Only lists the fonts; writeFont draws them from these entries. A name must end in a
// four-character extension, which writeFont cuts off to get the face name.
void addFonts(Table& table)
{
    Entry small;
    small.name = "arial-unicode-26.fnt";
    small.kind = Kind::Font;
    small.fontStyle = FontStyle::Plain;
    small.fontSize = 26;
    table.push_back(small);
    Entry big;
    big.name = "futura-48.fnt";
    big.kind = Kind::Font;
    big.fontStyle = FontStyle::Brass;
    big.fontSize = 48;
    table.push_back(big);
}

// Measures and draws each character on its own small canvas, packs them into one page, then writes
// the page and a text file saying where each one lies. The result is added to out only when both
// files are written; on false, out is unchanged.
bool writeFont(const Entry& entry, const std::string& outDir, Written& out)
{
    const bool brass = entry.fontStyle == FontStyle::Brass;
    const double size = entry.fontSize;
    const double outline = brass ? 3 : 2;
    const Face face = brass ? Face::Title : Face::Body;
    // The brass numbers are narrowed, so that a four-digit price fits the places the game writes it.
    const double widthScale = brass ? 0.8 : 1.0;
    // For the 48 font this is 38.4 wide by 48 high. Measuring and drawing must use the same
    // matrix, or the glyphs would not fit their canvases.
    cairo_matrix_t fontMatrix;
    cairo_matrix_init_scale(&fontMatrix, size * widthScale, size);

    // Font metrics from a scratch surface.
    Canvas scratch(8, 8);
    cairo_t* sc = scratch.cr();
    cairo_set_font_face(sc, fontFace(face));
    cairo_set_font_matrix(sc, &fontMatrix);
    cairo_font_extents_t fext;
    cairo_font_extents(sc, &fext);
    // The baseline's distance from the top of the line, rounded up to leave room for the outline:
    // an ascent of 44.5 with an outline of 3 gives 48.
    const int base = static_cast<int>(std::ceil(fext.ascent + outline));
    const int lineHeight = static_cast<int>(std::ceil(fext.ascent + fext.descent + 2 * outline));

    struct GlyphInfo {
        int code;
        Picture picture;
        int xoffset, yoffset, xadvance;
    };
    std::vector<GlyphInfo> glyphs;
    std::vector<PackedFrame> placed;
    for (int code = 32; code < 127; ++code) {
        const char text[2] = {static_cast<char>(code), 0};
        cairo_text_extents_t ext;
        cairo_text_extents(sc, text, &ext);
        // One pixel beyond the outline, for soft edges and ink at fractional positions: 4 for
        // brass, 3 for plain.
        const int pad = static_cast<int>(std::ceil(outline)) + 1;
        // A space has no ink; it gets a single clear pixel and counts only through its advance.
        const int w = code == 32 ? 1 : static_cast<int>(std::ceil(ext.width)) + 2 * pad;
        const int h = code == 32 ? 1 : static_cast<int>(std::ceil(ext.height)) + 2 * pad;
        Canvas glyph(w, h);
        if (code != 32) {
            cairo_t* cr = glyph.cr();
            cairo_set_font_face(cr, fontFace(face));
            cairo_set_font_matrix(cr, &fontMatrix);
            // Puts the ink's top-left corner at (pad, pad).
            const double ox = -ext.x_bearing + pad, oy = -ext.y_bearing + pad;
            cairo_move_to(cr, ox, oy);
            cairo_text_path(cr, text);
            cairo_set_line_width(cr, outline * 2);
            setSource(cr, rgb(0x15180F, 0.92));
            cairo_stroke_preserve(cr);
            if (brass)
                verticalGradient(cr, oy - fext.ascent * 0.75, oy, palette::brassLight, rgb(0xC08A2A));
            else
                setSource(cr, palette::paper);
            cairo_fill(cr);
        }
        GlyphInfo g {code, glyph.picture(), 0, 0, 0};
        // The offsets take the padding back out, so the ink lands where the font puts it. With pad
        // 4 and base 48, bearings of 1.3 and -34.2 give an xoffset of 1 - 4 = -3 and a yoffset of
        // 48 - 35 - 4 = 9.
        g.xoffset = code == 32 ? 0 : static_cast<int>(std::floor(ext.x_bearing)) - pad;
        g.yoffset = code == 32 ? 0 : base + static_cast<int>(std::floor(ext.y_bearing)) - pad;
        // Plain characters are set apart by the outline's width; brass ones keep the font's own
        // spacing, so their outlines may touch.
        g.xadvance = static_cast<int>(std::lround(ext.x_advance + (brass ? 0 : outline)));
        placed.push_back({std::string(1, static_cast<char>(code)), 0, 0, w, h});
        glyphs.push_back(std::move(g));
    }
    // Positions are read back by index, placed[i] for glyphs[i], so packing must not reorder the
    // vector.
    const auto sheetSize = packFrames(placed);
    Picture page(sheetSize.first, sheetSize.second);
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        page.blit(glyphs[i].picture, placed[i].x, placed[i].y);

    const std::string pageName = fontPageName(entry.name);
    const std::string faceName = entry.name.substr(0, entry.name.size() - 4);
    char line[256];
    std::string fnt;
    std::snprintf(line, sizeof line,
                  "info face=\"%s\" size=%d bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                  "padding=0,0,0,0 spacing=2,2 outline=%d\n",
                  faceName.c_str(), entry.fontSize, static_cast<int>(outline));
    fnt += line;
    std::snprintf(line, sizeof line, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0\n",
                  lineHeight, base, page.width, page.height);
    fnt += line;
    fnt += "page id=0 file=\"" + pageName + "\"\n";
    fnt += "chars count=" + std::to_string(glyphs.size()) + "\n";
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        std::snprintf(line, sizeof line,
                      "char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15\n",
                      glyphs[i].code, placed[i].x, placed[i].y, placed[i].width, placed[i].height, glyphs[i].xoffset,
                      glyphs[i].yoffset, glyphs[i].xadvance);
        fnt += line;
    }
    fnt += "kernings count=0\n";
    // The page is written first; if that fails, the text file naming it is not written.
    if (!writePng(outDir + "/" + pageName, page) || !writeTextFile(outDir + "/" + entry.name, fnt))
        return false;
    out.files.push_back(entry.name);
    out.files.push_back(pageName);
    // Moving the page empties it, so this must follow its last use.
    out.pictures.emplace_back(pageName, std::move(page));
    return true;
}

} // namespace respack
