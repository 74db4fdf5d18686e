/*
 * Asks whether to buy a spin and hands the answer to the wheel. Both buttons first take the dialog
 * out of the running scene, then look the wheel up through Global. Yes tries to take the price,
 * records the outcome with setPaidSpin and shows a tip; the spin itself begins in the wheel when
 * that tip ends. No only gives the wheel its buttons back.
 */
#include "rewards/ChouJiangShopLayer.h"

#include "app/LanguageVariant.h"
#include "app/ScreenKit.h"
#include "engine/Engine.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "rewards/ChouJiangLayer.h"
#include "state/DailySpin.h"
#include "state/Global.h"

namespace {

const char* const kDialog = "choujiang/buycoujiang.png";
const char* const kYes = "choujiang/coujiang_yes.png";
const char* const kNo = "choujiang/coujiang_no.png";

const engine::Point kYesPoint {84, 31};   // in the dialog's own space
const engine::Point kNoPoint {213, 31};

constexpr int kPaidSpinPrice = 200;
// These numbers must match Show_font_ts, which tests for 1 and treats the rest as a lack of gold.
constexpr int kPaidTip = 1;
constexpr int kNoGoldTip = 2;

// The wheel under the dialog, while it is in the running scene.
ChouJiangLayer* wheel()
{
    ChouJiangLayer* layer = Global::instance()->chouJiangLayer;
    return layer && layer->isRunning() ? layer : nullptr;
}

} // namespace

ChouJiangShopLayer* ChouJiangShopLayer::create()
{
    ChouJiangShopLayer* layer = engine::makeAutoreleased<ChouJiangShopLayer>();
    layer->build();
    return layer;
}

void ChouJiangShopLayer::build()
{
    addChild(kit::dialogShade());

    engine::Sprite* dialog = engine::Sprite::create(localizedName(kDialog));
    dialog->setPosition(engine::kDesignCentre);
    addChild(dialog);

    // Yes plays nothing: the tip that follows is its answer.
    engine::Menu* yes = kit::oneButtonMenu(localizedName(kYes), localizedName(kYes),
                                           engine::MemberCall(this, &ChouJiangShopLayer::OnNext), kit::Click::Silent);
    yes->setPosition(kYesPoint);
    dialog->addChild(yes);

    engine::Menu* no = kit::oneButtonMenu(localizedName(kNo), localizedName(kNo),
                                          engine::MemberCall(this, &ChouJiangShopLayer::OnBack));
    no->setPosition(kNoPoint);
    dialog->addChild(no);
}

void ChouJiangShopLayer::close()
{
    // Works by tag, so the dialog must have been added to the running scene under kTag, as
    // OnChouJiang does.
    engine::Engine::shared().runningScene()->removeChildByTag(kTag, true);
}

void ChouJiangShopLayer::OnNext(engine::Node*)
{
    // The scene lets go of the dialog here, so the code below uses no member of it.
    close();
    ChouJiangLayer* layer = wheel();
    if (!layer)
        return;
    // The wheel shows its own tip for a lack of gold, so the kit's tip is not asked for.
    if (!kit::spendGold(kPaidSpinPrice, nullptr)) {
        layer->setPaidSpin(ChouJiangLayer::PaidSpin::Refused);
        layer->Show_font_ts(kNoGoldTip);
        return;
    }
    layer->setPaidSpin(ChouJiangLayer::PaidSpin::Bought);
    layer->Show_font_ts(kPaidTip);
    // Runs before the tip's 1.46 s are over, so the grant is in place when startSpin marks the
    // spin.
    grantPaidSpin();
}

void ChouJiangShopLayer::OnBack(engine::Node*)
{
    close();
    // OnChouJiang disabled the buttons, and with no tip to follow nothing else would enable them.
    if (ChouJiangLayer* layer = wheel())
        layer->enableButtons(true);
}
