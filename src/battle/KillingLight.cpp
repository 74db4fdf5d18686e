#include "battle/KillingLight.h"

#include "battle/BattleLinks.h"
#include "battle/FireLayer.h"
#include "app/Screens.h"
#include "engine/render/FrameCache.h"

namespace {

constexpr int kButtonPriority = 0;

// The centre of a button whose lower-left corner is at corner: by its atlas frame's size, or the
// generated pack's when no atlas is loaded (a key may be asked about before the level is).
engine::Point centreOf(const char* frameName, const engine::Point& corner, const engine::Size& packSize)
{
    engine::Size size = packSize;
    if (const engine::SpriteFrame* frame = engine::FrameCache::shared().find(frameName))
        size = frame->rect().size;
    return {corner.x + size.width / 2, corner.y + size.height / 2};
}

} // namespace

engine::Point screens::breathButtonCentre()
{
    return centreOf(kBreathFrame, kBreathButtonPlace, {120, 120});
}

engine::Point screens::fireButtonCentre()
{
    return centreOf(kFireFrame, kFireButtonPlace, {152, 152});
}

bool ScopeButton::initWithFrame(const std::string& frameName)
{
    showFrame(frameName);
    setTargeted(true, kButtonPriority, true);
    setTouchEnabled(true);
    return true;
}

void ScopeButton::showFrame(const std::string& frameName)
{
    // A name the frame cache does not know leaves the current picture in place.
    if (engine::SpriteFrame* frame = engine::FrameCache::shared().find(frameName))
        setDisplayFrame(frame);
}

bool ScopeButton::touchBegan(const engine::Touch& touch)
{
    if (!containsWorldPoint(touch.location))
        return false;
    // A second finger on a held button is swallowed too, so it never reaches the battlefield.
    if (heldTouch_ >= 0)
        return true;
    heldTouch_ = touch.id;
    engine::Ref<ScopeButton> keep(this);
    pressed();
    return true;
}

void ScopeButton::touchEnded(const engine::Touch& touch)
{
    // Only the finger that pressed the button releases it; the end of a second, swallowed one is
    // ignored.
    if (touch.id != heldTouch_)
        return;
    heldTouch_ = -1;
    engine::Ref<ScopeButton> keep(this);
    let();
}

void ScopeButton::touchCancelled(const engine::Touch& touch)
{
    // A cancelled touch counts as a release, otherwise the breath would stay held.
    touchEnded(touch);
}

KillingLight* KillingLight::KillingLightWithBatchNode(const std::string& frameName)
{
    KillingLight* button = engine::makeAutoreleased<KillingLight>();
    button->initWithFrame(frameName);
    return button;
}

void KillingLight::pressed()
{
    if (FireLayer* fire = liveFireLayer())
        fire->bt_HuxiDonw();
}

void KillingLight::let()
{
    if (FireLayer* fire = liveFireLayer())
        fire->bt_HuxiUp();
}

KillingLightS* KillingLightS::KillingLightWithBatchNode(const std::string& frameName)
{
    KillingLightS* button = engine::makeAutoreleased<KillingLightS>();
    button->initWithFrame(frameName);
    return button;
}

void KillingLightS::pressed()
{
    if (FireLayer* fire = liveFireLayer())
        fire->bt_FireDown();
}
