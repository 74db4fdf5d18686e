// Menu: a layer of buttons. It is a swallowing targeted touch handler of priority -128, active
// while it is in the running scene. It claims a touch only when it is enabled, it and every
// ancestor are visible, and the touch lies in the touch area of one of its visible, enabled items.
// An item's touch area is its content box (in the item's own space, so an item scaled by 0 covers
// nothing), grown about its centre, where it is smaller, to kMinTouchSize design points each way;
// where the grown areas of two visible items of the menu would overlap, each stops halfway across
// the gap between their pictures. The picture never grows. The item under the finger shows
// its pressed picture; moving off unselects it. An end inside the same item activates it only if,
// at that moment, the menu is still enabled and in the scene and it, its ancestors and the item are
// visible and enabled; otherwise the touch ends unselected, with no callback. A cancel (the menu
// leaving the scene while pressed) unselects. The pressed item is held, never touched once gone.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {


class Menu : public Layer {
public:
    static constexpr int kPriority = -128;
    static constexpr float kMinTouchSize = 48;   // design points, each way

    // The design-space box in which item (one of this menu's) takes touches beyond its picture:
    // its picture's box, grown as above. Empty for an item that has no picture or is scaled by 0.
    Rect touchArea(const MenuItem* item) const;

    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);

    void addItem(MenuItem* item, int z = 0, int tag = -1);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    MenuItem* selectedItem() const { return selected_.get(); }

    bool touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;
    void onExit() override;

protected:
    friend struct Factory;
    Menu();

private:
    MenuItem* itemAt(const Point& world) const;
    bool takesTouchAt(const MenuItem* item, const Point& world) const;
    bool visibleToTheRoot() const;
    void forgetLostItem();

    bool enabled_ = true;
    // The pressed item, held so that an item removed while pressed (by a timer, an action or a
    // callback) is never touched after it is freed; dropped once it has left the menu.
    Ref<MenuItem> selected_;
    int trackedTouch_ = -1;
};

} // namespace engine
