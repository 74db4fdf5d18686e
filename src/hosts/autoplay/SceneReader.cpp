/*
 * Answers questions about the screen by walking the node tree depth first, afresh on each call.
 * Pictures are matched by atlas frame or file path, and labels by tag. The walks for pictures
 * collect in tree order, so the last match counts as the frontmost.
 */
#include "hosts/autoplay/SceneReader.h"

#include "engine/core/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Sprite.h"

#include <cstdlib>

namespace hosts {

namespace {

bool spriteShows(const engine::Sprite& sprite, const std::string& name)
{
    // A name may be an atlas frame or a file of its own. A name that isn't a frame, or a frame
    // this sprite doesn't display, falls through to the file test.
    if (const engine::SpriteFrame* frame = engine::FrameCache::shared().find(name))
        if (sprite.isDisplayingFrame(frame))
            return true;
    const engine::Texture* texture = sprite.texture();
    // The size test demands the whole image, so a sprite showing one piece of a sheet doesn't pass
    // for the sheet's file.
    return texture && !texture->path().empty() && engine::Files::shared().relativeToRoot(texture->path()) == name &&
           sprite.picture().size == texture->size();
}

void collect(engine::Node* node, const std::string& name, std::vector<engine::Node*>& out)
{
    // A hidden node hides its whole subtree, so the walk stops here and needs no look at the
    // ancestors of what it finds.
    if (!node->isVisible())
        return;
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node))
        if (sprite->displayedOpacity() > 0 && sprite->hasInverse() && spriteShows(*sprite, name))
            out.push_back(node);
    for (const engine::Ref<engine::Node>& child : node->children())
        collect(child.get(), name, out);
}

// Visible sprites whose picture is the frame, whatever part of it they show, back to front.
void collectParts(engine::Node* node, const engine::SpriteFrame& frame, std::vector<const engine::Sprite*>& out)
{
    if (!node->isVisible())
        return;
    // Texture and frame rectangle identify the picture even when it is cropped; the zero origin
    // admits only crops that start at the frame's corner.
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node))
        if (sprite->texture() == frame.texture() && sprite->picture() == frame.rect() &&
            sprite->pictureRect().origin == engine::Point(0, 0))
            out.push_back(sprite);
    for (const engine::Ref<engine::Node>& child : node->children())
        collectParts(child.get(), frame, out);
}

engine::BitmapLabel* labelWithTag(engine::Node* node, int tag)
{
    if (auto* label = dynamic_cast<engine::BitmapLabel*>(node))
        if (label->tag() == tag && SceneReader::visibleOnScreen(label))
            return label;
    for (const engine::Ref<engine::Node>& child : node->children())
        if (engine::BitmapLabel* found = labelWithTag(child.get(), tag))
            return found;
    return nullptr;
}

} // namespace

engine::Node* SceneReader::showing(const std::string& name) const
{
    const std::vector<engine::Node*> all = allShowing(name);
    return all.empty() ? nullptr : all.back();
}

std::vector<engine::Node*> SceneReader::allShowing(const std::string& name) const
{
    std::vector<engine::Node*> out;
    if (root_)
        collect(root_, name, out);
    return out;
}

bool SceneReader::shownShare(const std::string& name, float& share) const
{
    // The width test also guards the division below. On every false return share keeps the
    // caller's value.
    const engine::SpriteFrame* frame = engine::FrameCache::shared().find(name);
    if (!root_ || !frame || frame->rect().size.width <= 0)
        return false;
    std::vector<const engine::Sprite*> parts;
    collectParts(root_, *frame, parts);
    if (parts.empty())
        return false;
    // A frame 200 wide of which 150 is shown gives 0.75.
    share = parts.back()->pictureRect().size.width / frame->rect().size.width;
    return true;
}

bool SceneReader::labelNumber(int tag, long& out) const
{
    const engine::BitmapLabel* label = root_ ? labelWithTag(root_, tag) : nullptr;
    if (!label || label->string().empty())
        return false;
    char* end = nullptr;
    // Reading stops at the first character that isn't part of the number, so "12/30" gives 12.
    // Text without a leading number returns false, but out has then been set to 0.
    out = std::strtol(label->string().c_str(), &end, 10);
    return end != label->string().c_str();
}

bool SceneReader::visibleOnScreen(const engine::Node* node)
{
    // The loop runs past the root, so a null node counts as visible.
    for (; node; node = node->parent())
        if (!node->isVisible())
            return false;
    return true;
}

engine::Point SceneReader::centreOf(const engine::Node* node)
{
    const engine::Size size = node->contentSize();
    return node->convertToWorld({size.width / 2, size.height / 2});
}

} // namespace hosts
