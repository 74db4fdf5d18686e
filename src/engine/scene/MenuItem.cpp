/*
 * Builds buttons as nodes whose look follows two flags, enabled and selected. A change of either
 * flag, or of a picture, ends in the virtual stateChanged: the picture button answers it by
 * choosing which of its child sprites is visible, the toggle by passing its enabled flag to the
 * state it shows. Activation ends in the base, which tests the flag and the callback and then
 * calls it with the item. Pictures and states are child nodes and are held by Ref members too, so
 * a toggle state stays alive while it is not a child.
 */
#include "engine/scene/MenuItem.h"

#include "engine/render/FrameCache.h"

namespace engine {

// MenuItem ----------------------------------------------------------------------------------------

MenuItem::MenuItem()
{
    setAnchorPoint({0.5f, 0.5f});
}

MenuItem::MenuItem(const MemberCall& call) : callback_(call)
{
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::setEnabled(bool enabled)
{
    // The flag changes before the hook runs, because the overrides of stateChanged read it through
    // isEnabled.
    enabled_ = enabled;
    stateChanged();
}

void MenuItem::selected()
{
    selected_ = true;
    stateChanged();
}

void MenuItem::unselected()
{
    selected_ = false;
    stateChanged();
}

void MenuItem::activate()
{
    if (!enabled_ || !callback_)
        return;
    // The callback may remove this item or its whole screen: both live until it returns.
    Ref<Node> self = this;
    Ref<Object> target = callback_.target();
    // The call runs from a copy, so a callback that uses setCallback on this item does not
    // overwrite the call in progress.
    const MemberCall call = callback_;
    call(this);
}

// ImageButton -------------------------------------------------------------------------------------

namespace {

Sprite* spriteOrNull(const std::string& file)
{
    return file.empty() ? nullptr : Sprite::create(file);
}

Sprite* frameSpriteOrNull(const std::string& frame)
{
    return frame.empty() ? nullptr : Sprite::createWithFrameName(frame);
}

} // namespace

ImageButton* ImageButton::create(const std::string& normal, const std::string& pressed, const MemberCall& call)
{
    return create(normal, pressed, std::string(), call);
}

ImageButton* ImageButton::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                 const MemberCall& call)
{
    return makeAutoreleased<ImageButton>(spriteOrNull(normal), spriteOrNull(pressed), spriteOrNull(disabled), call);
}

ImageButton* ImageButton::createWithSprites(Sprite* normal, Sprite* pressed, Sprite* disabled, const MemberCall& call)
{
    return makeAutoreleased<ImageButton>(normal, pressed, disabled, call);
}

ImageButton* ImageButton::createWithFrames(const std::string& normal, const std::string& pressed,
                                           const MemberCall& call)
{
    return makeAutoreleased<ImageButton>(frameSpriteOrNull(normal), frameSpriteOrNull(pressed), nullptr, call);
}

// Null pictures are accepted: the slot is then already equal to the sprite, and replaceImage
// returns at once.
ImageButton::ImageButton(Sprite* normal, Sprite* pressed, Sprite* disabled, const MemberCall& call) : MenuItem(call)
{
    setNormalImage(normal);
    setPressedImage(pressed);
    setDisabledImage(disabled);
}

// Puts a sprite in one of the three slots and keeps the children in step with it. The new sprite
// must have no parent, since addChild ignores one that has.
void ImageButton::replaceImage(Ref<Sprite>& slot, Sprite* sprite)
{
    if (slot == sprite)
        return;
    if (slot)
        removeChild(slot.get(), true);
    slot = sprite;
    if (sprite) {
        // With anchor and position at zero the picture's lower-left corner sits on the button's
        // origin, so the normal picture fills the content box exactly.
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(0, 0);
        addChild(sprite);
    }
    stateChanged();
}

// The button takes its size from the normal picture alone; clearing that picture keeps the last
// size.
void ImageButton::setNormalImage(Sprite* sprite)
{
    replaceImage(normal_, sprite);
    if (normal_)
        setContentSize(normal_->contentSize());
}

void ImageButton::setPressedImage(Sprite* sprite) { replaceImage(pressed_, sprite); }
void ImageButton::setDisabledImage(Sprite* sprite) { replaceImage(disabled_, sprite); }

// The normal picture's colour is written at each state change, so a tint given to that sprite from
// outside lasts only until the next one.
void ImageButton::stateChanged()
{
    // One picture shows: disabled, pressed or normal, falling back to the normal one, which is
    // dimmed while the button ignores touches, so that no touch is ignored without a sign.
    if (normal_)
        normal_->setColor(!isEnabled() && !disabled_ ? kDimmedColour : Color3B());
    Sprite* shown = normal_.get();
    if (!isEnabled() && disabled_)
        shown = disabled_.get();
    else if (isEnabled() && isSelected() && pressed_)
        shown = pressed_.get();
    // Comparing pointers lets one sprite serve in two slots: it stays visible if either use is the
    // one chosen.
    for (Sprite* s : {normal_.get(), pressed_.get(), disabled_.get()})
        if (s)
            s->setVisible(s == shown);
}

// ToggleButton ------------------------------------------------------------------------------------

ToggleButton* ToggleButton::create(std::initializer_list<MenuItem*> states, const MemberCall& call)
{
    std::vector<Ref<MenuItem>> list;
    // Null entries are dropped here, so the other methods use each stored state unchecked; {a,
    // null, b} gives two states, with b at index 1.
    for (MenuItem* s : states)
        if (s)
            list.emplace_back(s);
    return makeAutoreleased<ToggleButton>(std::move(list), call);
}

ToggleButton::ToggleButton(std::vector<Ref<MenuItem>> states, const MemberCall& call)
    : MenuItem(call), states_(std::move(states))
{
    setSelectedIndex(0);
}

MenuItem* ToggleButton::selectedState() const
{
    return index_ < states_.size() ? states_[index_].get() : nullptr;
}

void ToggleButton::setSelectedIndex(std::size_t index)
{
    if (states_.empty())
        return;
    // An index past the end wraps round: with three states, 3 shows state 0 again.
    index_ = index % states_.size();
    // Removal must come before addChild, which refuses a child that still has a parent; with a
    // single state the same item is taken out and put back.
    removeAllChildren(true);
    MenuItem* state = states_[index_].get();
    state->setAnchorPoint({0, 0});
    state->setPosition(0, 0);
    addChild(state);
    setContentSize(state->contentSize());
}

void ToggleButton::selected()
{
    MenuItem::selected();
    if (MenuItem* s = selectedState())
        s->selected();
}

void ToggleButton::unselected()
{
    MenuItem::unselected();
    if (MenuItem* s = selectedState())
        s->unselected();
}

void ToggleButton::activate()
{
    // The base tests the flag as well, but only after the advance, so a disabled toggle has to
    // stop here to keep its state.
    if (!isEnabled())
        return;
    // The callback thus reads the new index: with two states and index 1, it sees 0. The state
    // advances even when there is no callback.
    setSelectedIndex(index_ + 1);
    MenuItem::activate();
}

void ToggleButton::stateChanged()
{
    if (MenuItem* s = selectedState())
        s->setEnabled(isEnabled());
}

} // namespace engine
