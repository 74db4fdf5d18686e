// Buttons of a Menu. Anchor (0.5, 0.5); content size = the normal picture's size.
//
// MenuItem is the base: enabled flag, selected (pressed) state and the callback, a member
// function of its target given the activated item. The item holds that target only while the
// callback runs, so a layer that owns its menu of buttons calling its own member functions is
// freed when it leaves (no reference cycle); the target must outlive the item, as an owner does. ImageButton shows a normal, a pressed and a
// disabled picture; without a disabled picture a disabled button shows its normal one dimmed
// (drawn in kDimmedColour). ToggleButton holds several buttons and shows one; activation advances its
// state first, then runs the callback.
#pragma once

#include "engine/core/MemberCall.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class MenuItem : public Node {
public:
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    virtual void selected();
    virtual void unselected();
    virtual void activate();                     // runs the callback, if any
    void setCallback(const MemberCall& call) { callback_ = call; }

protected:
    friend struct Factory;
    MenuItem();
    explicit MenuItem(const MemberCall& call);
    virtual void stateChanged() {}

private:
    MemberCall callback_;   // does not retain its target
    bool enabled_ = true;
    bool selected_ = false;
};

class ImageButton : public MenuItem {
public:
    static constexpr Color3B kDimmedColour {110, 110, 110};

    // Pictures by file, through the texture cache; an empty name means none.
    static ImageButton* create(const std::string& normal, const std::string& pressed,
                               const MemberCall& call = {});
    static ImageButton* create(const std::string& normal, const std::string& pressed,
                               const std::string& disabled, const MemberCall& call = {});
    // Pictures from sprites (for example made from atlas frames).
    static ImageButton* createWithSprites(Sprite* normal, Sprite* pressed, Sprite* disabled = nullptr,
                                          const MemberCall& call = {});
    // Pictures by atlas frame name.
    static ImageButton* createWithFrames(const std::string& normal, const std::string& pressed,
                                         const MemberCall& call = {});

    Sprite* normalImage() const { return normal_.get(); }
    Sprite* pressedImage() const { return pressed_.get(); }
    Sprite* disabledImage() const { return disabled_.get(); }
    void setNormalImage(Sprite* sprite);
    void setPressedImage(Sprite* sprite);
    void setDisabledImage(Sprite* sprite);

protected:
    friend struct Factory;
    ImageButton(Sprite* normal, Sprite* pressed, Sprite* disabled, const MemberCall& call);
    void stateChanged() override;

private:
    void replaceImage(Ref<Sprite>& slot, Sprite* sprite);

    Ref<Sprite> normal_;
    Ref<Sprite> pressed_;
    Ref<Sprite> disabled_;
};

class ToggleButton : public MenuItem {
public:
    static ToggleButton* create(std::initializer_list<MenuItem*> states, const MemberCall& call = {});

    std::size_t selectedIndex() const { return index_; }
    void setSelectedIndex(std::size_t index);
    MenuItem* selectedState() const;
    void selected() override;
    void unselected() override;
    void activate() override;

protected:
    friend struct Factory;
    ToggleButton(std::vector<Ref<MenuItem>> states, const MemberCall& call);
    void stateChanged() override;

private:
    std::vector<Ref<MenuItem>> states_;
    std::size_t index_ = 0;
};

} // namespace engine
