// Any text as a .fnt whose pages lie in the fixture folder: a font whose glyphs fit their pages,
// or null.
#include "engine/core/Files.h"
#include "engine/core/ReleasePool.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/TextureCache.h"

#include "support/TempDir.h"
#include "support/TestData.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    // A static initialiser runs on the first call only, so the root stays set for all later
    // inputs.
    static const bool ready = [] {
        engine::Files::shared().setRoots({game_test::fixture("")});
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Null is an accepted result for malformed text, so only a font that was returned has its
    // glyphs checked.
    if (engine::BitmapFont* font = engine::BitmapFont::parse(text, "font")) {
        for (uint32_t c = 0; c < 128; ++c) {
            if (const engine::Glyph* glyph = font->glyph(c)) {
                const engine::Texture* page = font->page(glyph->page);
                // A glyph naming a page the font lacks aborts too, and is tested first so that the
                // sizes are not read through null.
                if (!page || glyph->rect.maxX() > page->width() || glyph->rect.maxY() > page->height())
                    std::abort();
            }
        }
    }
    engine::TextureCache::shared().clear();
    engine::ReleasePool::shared().drain();
    engine::Files::shared().clearRecord();
    return 0;
}
