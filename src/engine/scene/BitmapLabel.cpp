/*
 * Turns a UTF-8 string and a bitmap font into one textured quad per drawn glyph and hands the
 * quads to the renderer. Layout runs at construction and again when the text changes, and it also
 * sets the node's content size; drawing only reads the stored quads and adds texture coordinates
 * and colour. Without a font the size is zero and no quads exist.
 */
#include "engine/scene/BitmapLabel.h"

#include "engine/core/Utf8.h"
#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {

BitmapLabel* BitmapLabel::create(const std::string& text, const std::string& fontFile)
{
    return makeAutoreleased<BitmapLabel>(FontCache::shared().get(fontFile), text);
}

BitmapLabel::BitmapLabel(BitmapFont* font, const std::string& text) : font_(font), text_(text)
{
    setAnchorPoint({0.5f, 0.5f});
    layout();
}

void BitmapLabel::setString(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    layout();
}

void BitmapLabel::layout()
{
    quads_.clear();
    if (!font_) {
        setContentSize({0, 0});
        return;
    }
    // Lay out with the first line's top at y = 0, y down; flip into the node's space afterwards.
    const float lineHeight = font_->lineHeight();
    float penX = 0, widest = 0;
    int lines = 1;
    // Left neighbour for kerning; 0 means none, as at the start of a line.
    uint32_t previous = 0;
    for (std::size_t i = 0; i < text_.size();) {
        // decodeUtf8 moves i past the character it read, which is why the loop header has no
        // increment.
        const uint32_t cp = decodeUtf8(text_, i);
        if (cp == '\n') {
            widest = std::max(widest, penX);
            penX = 0;
            ++lines;
            previous = 0;
            continue;
        }
        // A character the font lacks takes no width and leaves previous alone, so its neighbours
        // kern with each other.
        const Glyph* glyph = font_->glyph(cp);
        if (!glyph)
            continue;
        if (previous)
            penX += font_->kerning(previous, cp);
        const float top = static_cast<float>(lines - 1) * lineHeight + glyph->yOffset;
        quads_.push_back({Rect(penX + glyph->xOffset, top, glyph->rect.size.width, glyph->rect.size.height),
                          glyph->rect, glyph->page});
        penX += glyph->xAdvance;
        previous = cp;
    }
    widest = std::max(widest, penX);
    const float height = static_cast<float>(lines) * lineHeight;
    // The height is known only after the last line, so y is flipped here. With line height 20 and
    // two lines, a glyph 10 high at top 23 gets y = 40 - 23 - 10 = 7.
    for (Quad& q : quads_)
        q.rect.origin.y = height - q.rect.origin.y - q.rect.size.height;
    setContentSize({widest, height});
}

void BitmapLabel::draw(Renderer& renderer)
{
    if (!font_ || quads_.empty() || displayedOpacity() == 0)
        return;
    const uint8_t a = displayedOpacity();
    // Premultiplied by alpha, in integers that round down.
    const Color4B c {static_cast<uint8_t>(color().r * a / 255), static_cast<uint8_t>(color().g * a / 255),
                     static_cast<uint8_t>(color().b * a / 255), a};
    for (const Quad& q : quads_) {
        const Texture* page = font_->page(q.page);
        if (!page || page->width() <= 0 || page->height() <= 0)
            continue;
        const float tw = static_cast<float>(page->width()), th = static_cast<float>(page->height());
        const float u0 = q.source.minX() / tw, u1 = q.source.maxX() / tw;
        const float vTop = q.source.minY() / th, vBottom = q.source.maxY() / th;
        const Rect& r = q.rect;
        // The texture's y grows downward, so the lower edge of the quad takes vBottom.
        const Vertex corners[4] = {{{r.minX(), r.minY()}, u0, vBottom, c}, {{r.maxX(), r.minY()}, u1, vBottom, c},
                                   {{r.maxX(), r.maxY()}, u1, vTop, c}, {{r.minX(), r.maxY()}, u0, vTop, c}};
        renderer.quad(page, corners);
    }
}

void BitmapLabel::dumpFields(std::string& out) const
{
    Node::dumpFields(out);
    out += " text=\"";
    out += text_;
    out += '"';
}

} // namespace engine
