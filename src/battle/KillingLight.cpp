#include "battle/KillingLight.h"

#include "battle/BattleLinks.h"
#include "battle/FireLayer.h"
#include "engine/render/FrameCache.h"

const char* const kBreathFrame = "huxi_0.png";
const char* const kBreathHeldFrame = "huxi_1.png";
const char* const kFireFrame = "hit_0.png";
const char* const kFireSpentFrame = "hit_1.png";

namespace {

constexpr int kButtonPriority = 0;

// The targeted handler of a scope button: priority 0, swallowing, asked in the button's place in
// the drawing order.
class ButtonTouches : public engine::Layer {
public:
    explicit ButtonTouches(ScopeButton* button) : button_(button)
    {
        setContentSize({0, 0});
        setTargeted(true, kButtonPriority, true);
        setTouchEnabled(true);
    }
    bool touchBegan(const engine::Touch& touch) override { return button_->touchBegan(touch); }
    void touchEnded(const engine::Touch& touch) override { button_->touchEnded(touch); }
    void touchCancelled(const engine::Touch& touch) override { button_->touchCancelled(touch); }

private:
    ScopeButton* button_;   // the parent
};

} // namespace

bool ScopeButton::initWithFrame(const std::string& frameName)
{
    showFrame(frameName);
    return true;
}

void ScopeButton::onEnter()
{
    if (!handler_) {
        handler_ = engine::makeAutoreleased<ButtonTouches>(this);
        addChild(handler_.get());
    }
    engine::Sprite::onEnter();
}

void ScopeButton::showFrame(const std::string& frameName)
{
    if (engine::SpriteFrame* frame = engine::FrameCache::shared().find(frameName))
        setDisplayFrame(frame);
}

bool ScopeButton::touchBegan(const engine::Touch& touch)
{
    if (heldTouch_ >= 0 || !containsWorldPoint(touch.location))
        return false;
    heldTouch_ = touch.id;
    engine::Ref<ScopeButton> keep(this);
    pressed();
    return true;
}

void ScopeButton::touchEnded(const engine::Touch& touch)
{
    if (touch.id != heldTouch_)
        return;
    heldTouch_ = -1;
    engine::Ref<ScopeButton> keep(this);
    let();
}

void ScopeButton::touchCancelled(const engine::Touch& touch)
{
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
