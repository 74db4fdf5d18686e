#include "engine/scene/Menu.h"

#include "engine/scene/MenuItem.h"

#include <algorithm>

namespace engine {

namespace {

// The design-space box of a node's content box; empty when it has no size or is scaled by 0.
Rect pictureBox(const Node* node)
{
    const Size size = node->contentSize();
    if (size.width <= 0 || size.height <= 0 || !node->hasInverse())
        return {};
    return node->worldBoundingBox();
}

// box grown about its centre to the minimum touch size each way.
Rect grown(const Rect& box)
{
    const float w = std::max(box.size.width, Menu::kMinTouchSize);
    const float h = std::max(box.size.height, Menu::kMinTouchSize);
    return {box.minX() + (box.size.width - w) / 2, box.minY() + (box.size.height - h) / 2, w, h};
}

// Stops area halfway across the gap between picture and the neighbour's picture, along the axis
// on which they lie apart the most, when area and the neighbour's grown area overlap.
void yieldTo(Rect& area, const Rect& picture, const Rect& neighbour)
{
    if (neighbour.size.width <= 0 || !area.intersects(grown(neighbour)) || picture.intersects(neighbour))
        return;
    const float gapX = std::max(neighbour.minX() - picture.maxX(), picture.minX() - neighbour.maxX());
    const float gapY = std::max(neighbour.minY() - picture.maxY(), picture.minY() - neighbour.maxY());
    float x0 = area.minX(), x1 = area.maxX(), y0 = area.minY(), y1 = area.maxY();
    if (gapX >= gapY) {
        if (neighbour.minX() >= picture.maxX())
            x1 = std::min(x1, (picture.maxX() + neighbour.minX()) / 2);
        else
            x0 = std::max(x0, (neighbour.maxX() + picture.minX()) / 2);
    } else {
        if (neighbour.minY() >= picture.maxY())
            y1 = std::min(y1, (picture.maxY() + neighbour.minY()) / 2);
        else
            y0 = std::max(y0, (neighbour.maxY() + picture.minY()) / 2);
    }
    area = {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

Menu* Menu::create()
{
    return makeAutoreleased<Menu>();
}

Menu* Menu::create(std::initializer_list<MenuItem*> items)
{
    Menu* menu = create();
    for (MenuItem* item : items)
        if (item)
            menu->addItem(item);
    return menu;
}

Menu::Menu()
{
    setTargeted(true, kPriority, true);
    setTouchEnabled(true);
}

void Menu::addItem(MenuItem* item, int z, int tag)
{
    addChild(item, z, tag);
}

bool Menu::visibleToTheRoot() const
{
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible())
            return false;
    return true;
}

Rect Menu::touchArea(const MenuItem* item) const
{
    const Rect picture = pictureBox(item);
    if (picture.size.width <= 0)
        return {};
    Rect area = grown(picture);
    if (area == picture)
        return area;
    for (const Ref<Node>& child : children())
        if (child.get() != item && child->isVisible() && dynamic_cast<const MenuItem*>(child.get()))
            yieldTo(area, picture, pictureBox(child.get()));
    return area;
}

// The picture itself, exactly (a rotated one too), or the margin grown around it.
bool Menu::takesTouchAt(const MenuItem* item, const Point& world) const
{
    if (item->containsWorldPoint(world))
        return true;
    const Rect picture = pictureBox(item);
    return picture.size.width > 0 && !(grown(picture) == picture) && touchArea(item).contains(world);
}

MenuItem* Menu::itemAt(const Point& world) const
{
    // Front to back: the item drawn last is asked first; a picture before another's margin.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world))
            return item;
    }
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && takesTouchAt(item, world))
            return item;
    }
    return nullptr;
}

bool Menu::touchBegan(const Touch& touch)
{
    // A second finger is refused while the first is tracked; -1 means no touch.
    if (!enabled_ || trackedTouch_ != -1 || !visibleToTheRoot())
        return false;
    MenuItem* item = itemAt(touch.location);
    if (!item)
        return false;
    selected_ = item;
    trackedTouch_ = touch.id;
    item->selected();
    return true;
}

// An item taken out of the menu during the press is unselected and let go before the move is
// compared with it.
void Menu::forgetLostItem()
{
    if (selected_ && selected_->parent() != this) {
        selected_->unselected();
        selected_.reset();
    }
}

void Menu::touchMoved(const Touch& touch)
{
    if (touch.id != trackedTouch_)
        return;
    forgetLostItem();
    MenuItem* item = itemAt(touch.location);
    if (selected_ == item)
        return;
    if (selected_)
        selected_->unselected();
    // May become null: the touch stays tracked, so sliding onto another item selects that one.
    selected_ = item;
    if (selected_)
        selected_->selected();
}

void Menu::touchEnded(const Touch& touch)
{
    if (touch.id != trackedTouch_)
        return;
    trackedTouch_ = -1;
    Ref<MenuItem> item = std::move(selected_);
    selected_.reset();
    if (!item)
        return;
    item->unselected();
    // Activation only when the finger lifts inside the same item, and only if the menu could
    // still claim it now: disabling or hiding during the press takes the press back.
    if (enabled_ && isRunning() && visibleToTheRoot() && item->parent() == this && item->isVisible()
        && item->isEnabled() && takesTouchAt(item.get(), touch.location)) {
        Ref<Menu> self = this;
        item->activate();
    }
}

void Menu::touchCancelled(const Touch& touch)
{
    if (touch.id != trackedTouch_)
        return;
    trackedTouch_ = -1;
    if (selected_)
        selected_->unselected();
    selected_.reset();
}

void Menu::onExit()
{
    if (selected_)
        selected_->unselected();
    selected_.reset();
    trackedTouch_ = -1;
    Layer::onExit();
}

} // namespace engine
