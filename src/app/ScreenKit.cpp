/*
 * Builds the buttons, shades and menus that screens share, and takes payments in gold. The button
 * makers turn picture names into sprites through picture() and end in a ClickingButton, which
 * plays its cue and then runs the callback. The dialog helpers all start from the same shade,
 * while the touch wall is a ClickingButton without pictures or sound.
 */
#include "app/ScreenKit.h"

#include "app/Screens.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "state/GameState.h"
#include "state/Sound.h"

namespace kit {

namespace {

// An image button that plays its click before its callback.
class ClickingButton : public engine::ImageButton {
public:
    static ClickingButton* create(engine::Sprite* normal, engine::Sprite* pressed, engine::Sprite* disabled,
                                  const engine::MemberCall& call, Click click)
    {
        return engine::makeAutoreleased<ClickingButton>(normal, pressed, disabled, call, click);
    }

    void activate() override
    {
        // Returns before the cue, so that a disabled button is silent as well as without effect.
        if (!isEnabled())
            return;
        const int cue = clickCue(click_);
        if (cue >= 0)
            creatSound(cue);
        ImageButton::activate();
    }

protected:
    friend struct engine::Factory;
    ClickingButton(engine::Sprite* normal, engine::Sprite* pressed, engine::Sprite* disabled,
                   const engine::MemberCall& call, Click click)
        : ImageButton(normal, pressed, disabled, call), click_(click)
    {
    }

private:
    Click click_;
};

// The picture of a name: the atlas frame when the frame cache holds it, else the image file.
engine::Sprite* picture(const std::string& name)
{
    // An empty name gives a null sprite, which is how the button() without a disabled picture
    // leaves that one out.
    if (name.empty())
        return nullptr;
    if (engine::FrameCache::shared().find(name))
        return engine::Sprite::createWithFrameName(name);
    return engine::Sprite::create(name);
}

const engine::Color4B kShadeColour {0, 0, 0, kDialogShadeOpacity};

} // namespace

int clickCue(Click click)
{
    switch (click) {
    case Click::Cue51:
        return kCueButton;
    case Click::Cue551:
        return kCueRepair;
    case Click::Silent:
        break;
    }
    return -1;
}

engine::ImageButton* button(const std::string& normal, const std::string& pressed, const engine::MemberCall& call,
                            Click click)
{
    return button(normal, pressed, std::string(), call, click);
}

engine::ImageButton* button(const std::string& normal, const std::string& pressed, const std::string& disabled,
                            const engine::MemberCall& call, Click click)
{
    return ClickingButton::create(picture(normal), picture(pressed), picture(disabled), call, click);
}

// A hidden parent hides the button without changing the button's own flag, so the whole chain of
// parents is walked. The centre is taken in the button's own space, (50, 20) for a size of 100 by
// 40, and then converted to world coordinates.
std::optional<engine::Point> centreWhileShowing(const engine::Node* button)
{
    if (!button || !button->isRunning())
        return std::nullopt;
    for (const engine::Node* n = button; n; n = n->parent())
        if (!n->isVisible())
            return std::nullopt;
    const engine::Size& size = button->contentSize();
    return button->convertToWorld({size.width / 2, size.height / 2});
}

engine::Menu* oneButtonMenu(const std::string& normal, const std::string& pressed, const engine::MemberCall& call,
                            Click click)
{
    engine::ImageButton* item = button(normal, pressed, call, click);
    item->setPosition(0, 0);
    return engine::Menu::create({item});
}

engine::ColorLayer* dialogShade()
{
    return engine::ColorLayer::create(kShadeColour);
}

void addVeil(engine::Node* dialog)
{
    engine::ColorLayer* veil = dialogShade();
    // A child is placed from the dialog's lower left corner, so the veil is moved back by that
    // corner's place in the parent. With the corner at (200, 140) the veil goes to (-200, -140),
    // which lands on the parent's origin.
    const engine::Point corner = dialog->boundingBox().origin;
    veil->setPosition(-corner.x, -corner.y);
    dialog->addChild(veil, kVeilZ);
}

engine::Menu* touchWall()
{
    engine::ImageButton* wall = ClickingButton::create(nullptr, nullptr, nullptr, {}, Click::Silent);
    // With no picture to give it a size, the button needs one set here; scaling zero would still
    // cover nothing.
    wall->setContentSize({engine::kDesignWidth, engine::kDesignHeight});
    wall->setPosition(engine::kDesignCentre);
    wall->setScale(kTouchWallScale);
    return engine::Menu::create({wall});
}

bool spendGold(int price, engine::Node* tipParent)
{
    // A price equal to the gold held is paid and leaves 0. Without a tipParent the refusal is the
    // same, only no tip shows.
    if (GameMoney < price) {
        if (tipParent)
            tipParent->addChild(screens::effect(screens::effect_type::kNoGold, {kNoGoldTipX, kNoGoldTipY}, 1), kNoGoldTipZ);
        return false;
    }
    GameMoney -= price;
    return true;
}

} // namespace kit
