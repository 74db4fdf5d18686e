/*
 * Builds the list of pack entries and derives file names from entry names. packTable runs the
 * section functions in a fixed order on first use, and they append entries made with picture and
 * atlas.
 */
#include "PackTable.h"

#include "app/LanguageVariant.h"

namespace respack {

namespace {

// Cuts at the last dot, so "a/b.plist" becomes "a/b.png"; without a dot the extension is appended.
std::string replaceExtension(const std::string& name, const std::string& ext)
{
    const std::size_t dot = name.rfind('.');
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ext;
}

} // namespace

std::string variantName(const std::string& name, bool english)
{
    // The leading :: is needed: an unqualified call would find this two-argument function and not
    // compile.
    return english ? ::variantName(name) : name;
}

std::string atlasImageName(const std::string& atlasName) { return replaceExtension(atlasName, ".png"); }
std::string fontPageName(const std::string& fontName) { return replaceExtension(fontName, ".png"); }
std::string spriteImageName(const std::string& spriteName) { return replaceExtension(spriteName, ".png"); }

Entry picture(const std::string& name, Kind kind, int w, int h, bool localized, DrawFn draw)
{
    Entry e;
    e.name = name;
    e.kind = kind;
    e.width = w;
    e.height = h;
    e.localized = localized;
    e.draw = std::move(draw);
    return e;
}

// Width and height stay 0, as packing decides the sheet's size.
Entry atlas(const std::string& name, bool localized, std::vector<FrameEntry> frames)
{
    Entry e;
    e.name = name;
    e.kind = Kind::Atlas;
    e.localized = localized;
    e.frames = std::move(frames);
    return e;
}

const Table& packTable()
{
    static const Table table = [] {
        Table t;
        addFrontEnd(t);
        addBattle(t);
        addScenery(t);
        addCampaign(t);
        addRewards(t);
        addNotices(t);
        addCaptions(t);
        addFonts(t);
        addSounds(t);
        addSprites(t);
        return t;
    }();
    return table;
}

} // namespace respack
