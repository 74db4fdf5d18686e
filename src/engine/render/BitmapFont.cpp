/*
 * Turns the text of a .fnt into a BitmapFont and keeps loaded fonts by name. On a miss
 * FontCache::get calls BitmapFont::load, which reads the bytes and hands them to parse with the
 * font's folder. There the text is cut at newlines, splitLine breaks each line into a tag and
 * pairs, and page names and glyph lines are gathered first. Textures are fetched once the whole
 * text has been read, and glyphs come last because their rectangles are measured against those
 * textures.
 */
#include "engine/render/BitmapFont.h"

#include "engine/core/Files.h"
#include "engine/render/TextureCache.h"

#include <charconv>
#include <map>
#include <optional>
#include <string_view>

namespace engine {

namespace {

// One line of a .fnt file: a tag, then key=value pairs; a value is a bare word or a quoted text
// that may hold blanks.
struct Line {
    // The views here and in pairs point into the text given to splitLine, so that text must
    // outlive the Line.
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> pairs;

    // Scans in file order, so the first of two equal keys wins.
    std::optional<std::string_view> text(std::string_view key) const
    {
        for (const auto& [k, v] : pairs)
            if (k == key)
                return v;
        return std::nullopt;
    }
    std::optional<int> number(std::string_view key) const
    {
        const auto value = text(key);
        if (!value)
            return std::nullopt;
        int out = 0;
        const char* end = value->data() + value->size();
        const auto result = std::from_chars(value->data(), end, out);
        // The whole value must be a number: "12px" stops at the p and is refused, as is an empty
        // value.
        if (result.ec != std::errc() || result.ptr != end)
            return std::nullopt;
        return out;
    }
};

bool isBlank(char c)
{
    // A carriage return counts as blank because parse cuts at the newline alone; lines ending in
    // CR LF would otherwise keep it in their last value.
    return c == ' ' || c == '\t' || c == '\r';
}

std::optional<Line> splitLine(std::string_view text)
{
    Line line;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text[i]))
            ++i;
    };
    skipBlanks();
    const std::size_t tagStart = i;
    while (i < text.size() && !isBlank(text[i]))
        ++i;
    line.tag = text.substr(tagStart, i - tagStart);
    for (skipBlanks(); i < text.size(); skipBlanks()) {
        const std::size_t keyStart = i;
        while (i < text.size() && text[i] != '=' && !isBlank(text[i]))
            ++i;
        // Refuses an empty key, a key at the end of the line and a blank before the equals sign:
        // "x =3" fails, "x=3" passes.
        if (i == keyStart || i == text.size() || text[i] != '=')
            return std::nullopt;
        const std::string_view key = text.substr(keyStart, i - keyStart);
        ++i;
        std::size_t valueStart = i;
        std::size_t valueEnd;
        if (i < text.size() && text[i] == '"') {
            valueStart = ++i;
            while (i < text.size() && text[i] != '"')
                ++i;
            if (i == text.size())
                return std::nullopt;
            // The closing quote is left out of the value but stepped over, so the next key is
            // looked for after it.
            valueEnd = i++;
        } else {
            while (i < text.size() && !isBlank(text[i]))
                ++i;
            valueEnd = i;
        }
        line.pairs.emplace_back(key, text.substr(valueStart, valueEnd - valueStart));
    }
    return line;
}

uint64_t kerningKey(uint32_t first, uint32_t second)
{
    // Widened before the shift, so first fills the upper 32 bits and second the lower. The pair
    // (1, 2) gives 4294967298 and (2, 1) gives 8589934593, so order matters.
    return uint64_t{first} << 32 | second;
}

// Returns the folder without its slash, "fonts/a.fnt" giving "fonts"; parse puts the slash back
// when the folder is not empty.
std::string folderOf(const std::string& name)
{
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

struct CharLine {
    int id, x, y, width, height, xOffset, yOffset, xAdvance, page;
};

std::optional<CharLine> readChar(const Line& line)
{
    CharLine c{};
    const std::pair<const char*, int*> fields[] = {
        {"id", &c.id},           {"x", &c.x},           {"y", &c.y},
        {"width", &c.width},     {"height", &c.height}, {"xoffset", &c.xOffset},
        {"yoffset", &c.yOffset}, {"xadvance", &c.xAdvance},
    };
    // All eight fields are required; one that is absent or not a whole number fails the line.
    for (const auto& [key, target] : fields) {
        const auto value = line.number(key);
        if (!value)
            return std::nullopt;
        *target = *value;
    }
    // The page may be left out and is then 0, but one that is present and unreadable fails the
    // line.
    c.page = 0;
    if (line.text("page")) {
        const auto page = line.number("page");
        if (!page)
            return std::nullopt;
        c.page = *page;
    }
    // Non-negative x and y let parse subtract them from the page size without overflow. The id and
    // page are left for parse to check.
    if (c.x < 0 || c.y < 0 || c.width < 0 || c.height < 0)
        return std::nullopt;
    return c;
}

} // namespace

BitmapFont* BitmapFont::load(const std::string& name)
{
    Files& files = Files::shared();
    std::vector<uint8_t> bytes;
    if (!files.readAll(name, bytes)) {
        files.reportUnusable(name);
        return nullptr;
    }
    BitmapFont* font = parse(std::string(bytes.begin(), bytes.end()), folderOf(name));
    // parse only returns null on damage, so the report under the font's name is made here.
    if (!font)
        files.reportUnusable(name);
    return font;
}

BitmapFont* BitmapFont::parse(const std::string& text, const std::string& folder)
{
    // A damaged font goes with the pool's reference at the drain.
    Ref<BitmapFont> font = makeAutoreleased<BitmapFont>();
    std::optional<int> pageCount;
    std::map<int, std::string> pageFiles;   // by id; a count in the header allocates nothing
    std::vector<CharLine> chars;
    std::size_t start = 0;
    // The <= gives a text ending in a newline one last empty line, whose empty tag matches no
    // branch. After the final line start is size + 1, which ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const auto line = splitLine(std::string_view(text).substr(start, end - start));
        start = end + 1;
        if (!line)
            return nullptr;
        if (line->tag == "common") {
            if (pageCount)
                return nullptr;   // a second header would renumber the pages
            const auto lineHeight = line->number("lineHeight");
            const auto base = line->number("base");
            pageCount = line->number("pages");
            if (!lineHeight || !base || !pageCount || *pageCount < 1 || *lineHeight < 0)
                return nullptr;
            font->lineHeight_ = static_cast<float>(*lineHeight);
            font->base_ = static_cast<float>(*base);
        } else if (line->tag == "page") {
            const auto id = line->number("id");
            const auto file = line->text("file");
            // The count must be known to check an id, so the common line has to come before the
            // page lines. emplace yields false for an id already present, which refuses a page
            // given twice.
            if (!pageCount || !id || !file || file->empty() || *id < 0 || *id >= *pageCount ||
                !pageFiles.emplace(*id, std::string(*file)).second)
                return nullptr;
        } else if (line->tag == "char") {
            const auto c = readChar(*line);
            if (!c)
                return nullptr;
            chars.push_back(*c);
        } else if (line->tag == "kerning") {
            const auto first = line->number("first");
            const auto second = line->number("second");
            const auto amount = line->number("amount");
            if (!first || !second || !amount || *first < 0 || *second < 0)
                return nullptr;
            // A pair listed again replaces its earlier amount.
            font->kerning_[kerningKey(static_cast<uint32_t>(*first), static_cast<uint32_t>(*second))] =
                static_cast<float>(*amount);
        }
        // info, chars, kernings and any other tag carry nothing the labels use.
    }
    // Ids are distinct and below the count, so every page is named exactly when there are as many.
    if (!pageCount || pageFiles.size() != static_cast<std::size_t>(*pageCount))
        return nullptr;
    // The map runs in ascending id, and the ids are exactly 0 to count - 1, so each texture lands
    // in pages_ at the index equal to its id.
    for (const auto& [id, file] : pageFiles) {
        Texture* page = TextureCache::shared().get(folder.empty() ? file : folder + "/" + file);
        if (!page)
            return nullptr;
        font->pages_.emplace_back(page);
    }
    for (const CharLine& c : chars) {
        if (c.page < 0 || c.page >= *pageCount)
            return nullptr;
        const Texture& page = *font->pages_[static_cast<std::size_t>(c.page)];
        // Subtracting avoids the overflow that x + width could meet. On a page 256 wide, a glyph
        // at x 250 may be at most 6 wide.
        if (c.width > page.width() - c.x || c.height > page.height() - c.y)
            return nullptr;
        // Tested after the page and bounds checks, so a placeholder with a bad rectangle still
        // fails the font.
        if (c.id < 0)
            continue;   // some tools write a placeholder glyph with id -1
        Glyph glyph;
        glyph.rect = Rect(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.width),
                          static_cast<float>(c.height));
        glyph.xOffset = static_cast<float>(c.xOffset);
        glyph.yOffset = static_cast<float>(c.yOffset);
        glyph.xAdvance = static_cast<float>(c.xAdvance);
        glyph.page = c.page;
        // emplace keeps the first glyph of an id given twice, unlike kerning above.
        font->glyphs_.emplace(static_cast<uint32_t>(c.id), glyph);
    }
    // The local Ref ends here, leaving the pool's reference; a caller that keeps the font past the
    // drain needs its own.
    return font.get();
}

const Glyph* BitmapFont::glyph(uint32_t codepoint) const
{
    const auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// A pair without an entry gives 0, so callers can add the result unconditionally.
float BitmapFont::kerning(uint32_t first, uint32_t second) const
{
    const auto it = kerning_.find(kerningKey(first, second));
    return it == kerning_.end() ? 0.0f : it->second;
}

Texture* BitmapFont::page(int index) const
{
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    return index >= 0 && static_cast<std::size_t>(index) < pages_.size() ? pages_[static_cast<std::size_t>(index)].get() : nullptr;
}

FontCache& FontCache::shared()
{
    static FontCache cache;
    return cache;
}

BitmapFont* FontCache::get(const std::string& name)
{
    if (BitmapFont* font = fonts_.find(name))
        return font;
    BitmapFont* font = BitmapFont::load(name);
    // Only a loaded font is stored, so a name that failed is tried again at the next call.
    if (font)
        fonts_.set(name, font);
    return font;
}

} // namespace engine
