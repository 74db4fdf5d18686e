/*
 * Turns one table entry into files under outDir and reports their names, the drawn pictures and an
 * error text through Written. writeEntry chooses by kind: single pictures are drawn and encoded at
 * once, atlases go through writeAtlas, and fonts, sounds and sprites go to their own writers. An
 * atlas draws its frames first, has packFrames place them, copies them onto one sheet and then
 * describes the places in a plist.
 */
#include "Pack.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace respack {

Picture drawPicture(int width, int height, const DrawFn& draw, bool english)
{
    Canvas canvas(width, height);
    Lang lang;
    lang.english = english;
    // Calling an empty std::function would throw, so an entry without one gets the canvas undrawn.
    if (draw)
        draw(canvas, lang);
    return canvas.picture();
}

bool writeTextFile(const std::string& path, const std::string& text)
{
    if (!makeParentDirs(path))
        return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose is tested first so that the file is closed even after a short write. Its result
    // counts too, because buffered bytes may fail only when flushed.
    return std::fclose(f) == 0 && ok;
}

// Sets x and y in place and leaves the order of the vector alone: the sorting is done on pointers,
// and writeAtlas needs each index to go on matching its picture.
std::pair<int, int> packFrames(std::vector<PackedFrame>& frames)
{
    constexpr int kPad = 2;
    std::vector<PackedFrame*> order;
    long long area = 0;
    int widest = 0;
    for (auto& f : frames) {
        order.push_back(&f);
        area += static_cast<long long>(f.width + kPad) * (f.height + kPad);
        widest = std::max(widest, f.width + 2 * kPad);
    }
    // Tallest first, so the first frame of a shelf sets its height. The name breaks ties, which
    // keeps the layout independent of the table's order.
    std::stable_sort(order.begin(), order.end(), [](const PackedFrame* a, const PackedFrame* b) {
        if (a->height != b->height)
            return a->height > b->height;
        return a->name < b->name;
    });
    // Frames of 100 x 50 and 60 x 50 have a padded area of 8528, so the width is 107, rounded to
    // 112. The second frame does not fit beside the first, opens a shelf at y 54, and the sheet
    // becomes 112 x 106.
    int shelfWidth = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)) * 1.15));
    // A frame wider than the estimate must still fit on a shelf of its own, margins included.
    shelfWidth = std::max(shelfWidth, widest);
    shelfWidth = (shelfWidth + 15) / 16 * 16;
    int x = kPad, y = kPad, shelfHeight = 0, used = 0;
    for (PackedFrame* f : order) {
        if (x + f->width + kPad > shelfWidth) {
            x = kPad;
            y += shelfHeight + kPad;
            shelfHeight = 0;
        }
        f->x = x;
        f->y = y;
        x += f->width + kPad;
        shelfHeight = std::max(shelfHeight, f->height);
        used = std::max(used, x);
    }
    return {shelfWidth, y + shelfHeight + kPad};
}

std::string atlasPlist(const std::string& imageFile, const std::vector<PackedFrame>& frames)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    out += "<key>image</key><string>" + imageFile + "</string>\n";
    out += "<key>frames</key>\n<dict>\n";
    std::vector<const PackedFrame*> sorted;
    for (const auto& f : frames)
        sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(), [](const PackedFrame* a, const PackedFrame* b) { return a->name < b->name; });
    for (const PackedFrame* f : sorted) {
        // One line a frame: the indentation of a nested layout would be a third of the file.
        char buf[320];
        std::snprintf(buf, sizeof buf,
                      "<key>%s</key><dict><key>x</key><integer>%d</integer><key>y</key><integer>%d</integer>"
                      "<key>width</key><integer>%d</integer><key>height</key><integer>%d</integer></dict>\n",
                      f->name.c_str(), f->x, f->y, f->width, f->height);
        out += buf;
    }
    out += "</dict>\n</dict>\n</plist>\n";
    return out;
}

namespace {

std::string baseName(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeAtlas(const Entry& entry, bool english, const std::string& outDir, Written& out)
{
    std::vector<PackedFrame> placed;
    std::vector<Picture> pictures;
    for (const FrameEntry& frame : entry.frames) {
        placed.push_back({frame.name, 0, 0, frame.width, frame.height});
        pictures.push_back(drawPicture(frame.width, frame.height, frame.draw, english));
    }
    const auto size = packFrames(placed);
    Picture sheet(size.first, size.second);
    for (std::size_t i = 0; i < placed.size(); ++i)
        sheet.blit(pictures[i], placed[i].x, placed[i].y);
    const std::string plistName = variantName(entry.name, english);
    // The image name comes from the plist's language form, so the two forms of a localized atlas
    // do not overwrite each other.
    const std::string imageName = atlasImageName(plistName);
    if (!writePng(outDir + "/" + imageName, sheet))
        return false;
    if (!writeTextFile(outDir + "/" + plistName, atlasPlist(baseName(imageName), placed)))
        return false;
    out.files.push_back(plistName);
    out.files.push_back(imageName);
    // The pictures are moved out here, after blit has copied their pixels.
    for (std::size_t i = 0; i < placed.size(); ++i)
        out.pictures.emplace_back(plistName + " : " + placed[i].name, std::move(pictures[i]));
    return true;
}

} // namespace

Written writeEntry(const Entry& entry, bool english, const std::string& outDir)
{
    Written out;
    bool ok = false;
    const std::string name = variantName(entry.name, english);
    switch (entry.kind) {
    case Kind::Png:
    case Kind::Jpeg: {
        Picture p = drawPicture(entry.width, entry.height, entry.draw, english);
        const std::string path = outDir + "/" + name;
        ok = entry.kind == Kind::Png ? writePng(path, p) : writeJpeg(path, p, entry.jpegQuality);
        out.files.push_back(name);
        // p is given away, so this has to follow the write above.
        out.pictures.emplace_back(name, std::move(p));
        break;
    }
    case Kind::Atlas: ok = writeAtlas(entry, english, outDir, out); break;
    case Kind::Font: ok = writeFont(entry, outDir, out); break;
    case Kind::Sound: ok = writeSound(entry, outDir, out); break;
    case Kind::Sprite: ok = writeSprite(entry, outDir, out); break;
    }
    if (!ok)
        out.error = "cannot write " + name;
    return out;
}

} // namespace respack
