/*
 * Reads an atlas, a property list that names a picture and rectangles in it, and registers each
 * rectangle as a sprite frame under its name. addAtlas works in stages: parseAtlas checks the
 * whole list, the texture cache supplies the picture, and every rectangle is held against its
 * size. Only then does the listener hear the name and are the frames added, so a refused atlas
 * leaves the frames as they were. atlasPicture takes the same path but stops at the picture.
 */
#include "engine/render/FrameCache.h"

#include "engine/core/Files.h"
#include "engine/render/TextureCache.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

namespace engine {

namespace {

struct FrameDef {
    std::string name;
    // As read from the file; insidePicture decides whether they fit.
    int x = 0, y = 0, width = 0, height = 0;
};

struct AtlasDef {
    std::string image;
    std::vector<FrameDef> frames;   // in file order
};

// The key/value pairs of a property-list dict, in order. Empty optional when the dict is
// malformed: a key without a value, an element other than a key where a key belongs, or a key
// given twice.
using Entries = std::vector<std::pair<std::string, pugi::xml_node>>;

std::optional<Entries> dictEntries(pugi::xml_node dict)
{
    Entries entries;
    std::set<std::string> seen;
    pugi::xml_node node = dict.first_child();
    while (node) {
        // Text or other nodes between elements are passed over, here before a key and below before
        // its value.
        if (node.type() != pugi::node_element) {
            node = node.next_sibling();
            continue;
        }
        if (std::strcmp(node.name(), "key") != 0)
            return std::nullopt;
        std::string key = node.child_value();
        pugi::xml_node value = node.next_sibling();
        while (value && value.type() != pugi::node_element)
            value = value.next_sibling();
        // A key followed by another key has no value. The insert comes last and is false for a
        // name already seen.
        if (!value || std::strcmp(value.name(), "key") == 0 || !seen.insert(key).second)
            return std::nullopt;
        // The node is a handle into the document, so entries may be used only while that document
        // lives.
        entries.emplace_back(std::move(key), value);
        node = value.next_sibling();
    }
    return entries;
}

// The text of an <integer> element, whole and in range.
std::optional<int> integerValue(pugi::xml_node node)
{
    if (std::strcmp(node.name(), "integer") != 0)
        return std::nullopt;
    std::string text = node.child_value();
    // from_chars skips no leading blanks, so the text is trimmed first: " 12 " has first 1 and
    // last 2, and the length 2 leaves "12".
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos)
        return std::nullopt;
    text = text.substr(first, last - first + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Leftover characters fail the value: "12.5" stops at the point.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Needs all four integers in the dict and ignores other keys.
std::optional<FrameDef> parseFrame(const std::string& name, pugi::xml_node dict)
{
    if (std::strcmp(dict.name(), "dict") != 0)
        return std::nullopt;
    const auto entries = dictEntries(dict);
    if (!entries)
        return std::nullopt;
    FrameDef frame;
    frame.name = name;
    const std::pair<const char*, int*> fields[] = {
        {"x", &frame.x}, {"y", &frame.y}, {"width", &frame.width}, {"height", &frame.height}};
    for (const auto& [field, target] : fields) {
        bool found = false;
        // dictEntries refuses repeated keys, so at most one entry matches each field.
        for (const auto& [key, value] : *entries) {
            if (key == field) {
                const auto number = integerValue(value);
                if (!number)
                    return std::nullopt;
                *target = *number;
                found = true;
            }
        }
        if (!found)
            return std::nullopt;
    }
    return frame;
}

std::optional<AtlasDef> parseAtlas(const std::vector<uint8_t>& bytes)
{
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_auto))
        return std::nullopt;
    // pugixml returns a null node for a child of a null node, so the one test below covers a
    // missing plist and a missing dict.
    const pugi::xml_node root = document.child("plist").child("dict");
    if (!root)
        return std::nullopt;
    const auto entries = dictEntries(root);
    if (!entries)
        return std::nullopt;
    AtlasDef atlas;
    bool haveImage = false;
    bool haveFrames = false;
    for (const auto& [key, value] : *entries) {
        if (key == "image") {
            if (std::strcmp(value.name(), "string") != 0)
                return std::nullopt;
            atlas.image = value.child_value();
            // An empty image name counts as none and fails the atlas at the end.
            haveImage = !atlas.image.empty();
        } else if (key == "frames") {
            if (std::strcmp(value.name(), "dict") != 0)
                return std::nullopt;
            const auto frames = dictEntries(value);
            if (!frames)
                return std::nullopt;
            // One bad frame fails the whole atlas, while an empty frames dict is accepted and
            // gives no frames.
            for (const auto& [name, frameDict] : *frames) {
                auto frame = parseFrame(name, frameDict);
                if (!frame)
                    return std::nullopt;
                atlas.frames.push_back(std::move(*frame));
            }
            haveFrames = true;
        }
    }
    if (!haveImage || !haveFrames)
        return std::nullopt;
    // The result holds copies of the names and numbers, so no node outlives the document, which
    // ends here.
    return atlas;
}

bool insidePicture(const FrameDef& frame, const Texture& texture)
{
    // x and y are tested first, so the subtractions cannot overflow. In a picture 128 wide, a
    // frame at x 100 may be 28 wide but not 29.
    return frame.x >= 0 && frame.y >= 0 && frame.width >= 1 && frame.height >= 1 &&
           frame.width <= texture.width() - frame.x && frame.height <= texture.height() - frame.y;
}

// Keeps the slash, so the image name can be appended directly: "ui/main.plist" gives "ui/", and a
// name without a folder gives an empty prefix.
std::string folderOf(const std::string& name)
{
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

} // namespace

FrameCache& FrameCache::shared()
{
    static FrameCache cache;
    return cache;
}

bool FrameCache::addAtlas(const std::string& name)
{
    Files& files = Files::shared();
    std::vector<uint8_t> bytes;
    // An unreadable file and a malformed one both end as an empty optional and are reported alike.
    const auto atlas = files.readAll(name, bytes) ? parseAtlas(bytes) : std::nullopt;
    if (!atlas) {
        files.reportUnusable(name);
        return false;
    }
    // A picture that cannot be used was told of by the texture cache: the atlas is only a miss.
    Texture* texture = TextureCache::shared().get(folderOf(name) + atlas->image);
    if (!texture) {
        files.markMissing(name);
        return false;
    }
    // A separate pass before any frame is added; checking inside the adding loop could leave half
    // an atlas in the cache.
    for (const FrameDef& frame : atlas->frames)
        if (!insidePicture(frame, *texture)) {
            files.reportUnusable(name);
            return false;
        }
    // Called before the frames go in, so a listener that looks one up does not yet find what this
    // atlas adds.
    if (listener_)
        listener_(name);
    for (const FrameDef& frame : atlas->frames) {
        const Rect rect(static_cast<float>(frame.x), static_cast<float>(frame.y),
                        static_cast<float>(frame.width), static_cast<float>(frame.height));
        // add skips a name already present, so an atlas loaded again leaves its earlier frames in
        // place.
        add(frame.name, SpriteFrame::create(texture, rect));
    }
    return true;
}

// Makes no report of its own for an atlas it cannot read or parse, and does not call the listener.
Texture* FrameCache::atlasPicture(const std::string& name) const
{
    std::vector<uint8_t> bytes;
    if (!Files::shared().readAll(name, bytes))
        return nullptr;
    const auto atlas = parseAtlas(bytes);
    return atlas ? TextureCache::shared().get(folderOf(name) + atlas->image) : nullptr;
}

void FrameCache::add(const std::string& frameName, SpriteFrame* frame)
{
    // A null frame is ignored. To redefine a name, the cache has to be cleared first.
    if (frame && !frames_.find(frameName))
        frames_.set(frameName, frame);
}

SpriteFrame* FrameCache::find(const std::string& frameName) const
{
    return frames_.find(frameName);
}

// Drops the frames only; the listener stays set.
void FrameCache::clear()
{
    frames_.clear();
}

} // namespace engine
