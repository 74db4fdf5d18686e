// BitmapFont: a font in the AngelCode BMFont text format (.fnt with PNG pages), and the cache of
// loaded fonts.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/RefMap.h"
#include "engine/render/Texture.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

struct Glyph {
    Rect rect;          // in the page's texture pixels, top-left origin, y down
    float xOffset = 0;  // from the pen to the glyph's left edge
    float yOffset = 0;  // from the line's top to the glyph's top edge, y down
    float xAdvance = 0;
    int page = 0;
};

class BitmapFont : public Object {
public:
    // Parses a .fnt by resource name and loads its pages; null when missing or damaged.
    static BitmapFont* load(const std::string& name);

    const Glyph* glyph(uint32_t codepoint) const;   // null for a character the font lacks
    float kerning(uint32_t first, uint32_t second) const;
    float lineHeight() const { return lineHeight_; }
    float base() const { return base_; }
    Texture* page(int index) const;

    // Parses .fnt text; pages are loaded by name relative to folder. Null when damaged: a line
    // that is not a tag and key=value pairs, no common line, a page absent or given twice, or a
    // glyph on no page or outside its page. Unknown tags and keys are ignored.
    static BitmapFont* parse(const std::string& text, const std::string& folder);

private:
    friend struct Factory;
    BitmapFont() = default;

    std::map<uint32_t, Glyph> glyphs_;
    std::map<uint64_t, float> kerning_;
    std::vector<Ref<Texture>> pages_;
    float lineHeight_ = 0;
    float base_ = 0;
};

class FontCache {
public:
    static FontCache& shared();
    BitmapFont* get(const std::string& name);   // loads once; null when missing or damaged
    void clear() { fonts_.clear(); }

private:
    RefMap<BitmapFont> fonts_;
};

} // namespace engine
