/*
 * Tracks one touch at a time across a set of buttons. A touch that begins on a usable item is
 * claimed; moves shift the pressed state between items, and the end either activates the item or
 * just releases it. The tracked touch id and the held item are the shared state: move, end and
 * cancel ignore other ids, and end, cancel and exit clear both.
 */
#include "engine/scene/Menu.h"

#include "engine/scene/MenuItem.h"

namespace engine {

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

MenuItem* Menu::itemAt(const Point& world) const
{
    // Front to back: the item drawn last is asked first.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world))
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
    // The press is cleared before the callback runs, so a callback that removes the menu leaves
    // onExit nothing to unselect.
    trackedTouch_ = -1;
    Ref<MenuItem> item = std::move(selected_);
    selected_.reset();
    if (!item)
        return;
    item->unselected();
    // Activation only when the finger lifts inside the same item, and only if the menu could
    // still claim it now: disabling or hiding during the press takes the press back.
    if (enabled_ && isRunning() && visibleToTheRoot() && item->parent() == this && item->isVisible()
        && item->isEnabled() && item->containsWorldPoint(touch.location)) {
        // The callback may drop the last other reference to the menu.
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
