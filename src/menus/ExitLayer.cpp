/*
 * Builds a shaded, centred dialog with a yes and a no button and lets it pop in. The new layer
 * puts itself in Global's exitLayer slot, and create then runs build on it. After that the two
 * button handlers do the work: yes stops the engine and tells the host, while no hides the layer
 * and hands control back to the menu that holds it.
 */
#include "menus/ExitLayer.h"

#include "app/HostBridge.h"
#include "app/ScreenKit.h"
#include "engine/Engine.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "menus/MenuLayer.h"
#include "state/Global.h"

namespace {

const char* const kDialog = "sys_exit_bg.png";
constexpr double kPopSeconds = 0.2;
constexpr int kButtonsZ = 1;
constexpr float kButtonY = 50;
constexpr float kButtonInset = 25;   // from the fifths of the dialog's width

const char* const kYes = "sys_exit_yes.png";
const char* const kYesPressed = "sys_exit_yes_1.png";
const char* const kNo = "sys_exit_no.png";
const char* const kNoPressed = "sys_exit_no_1.png";

} // namespace

ExitLayer* ExitLayer::create()
{
    ExitLayer* layer = engine::makeAutoreleased<ExitLayer>();
    layer->build();
    return layer;
}

ExitLayer::ExitLayer()
{
    Global::instance()->exitLayer = this;
}

ExitLayer::~ExitLayer()
{
    Global::release(Global::instance()->exitLayer, this);
}

void ExitLayer::build()
{
    addChild(kit::dialogShade());

    engine::Sprite* dialog = engine::Sprite::createWithFrameName(kDialog);
    dialog->setPosition(engine::kDesignCentre);
    // The buttons sit in the dialog's own space, mirrored about its middle: a width of 400 puts
    // yes at 400 / 5 + 25 = 105 and no at 320 - 25 = 295.
    const float width = dialog->contentSize().width;
    engine::ImageButton* yes = kit::button(kYes, kYesPressed, engine::MemberCall(this, &ExitLayer::ExitYes), kit::Click::Silent);
    yes->setPosition(width / 5 + kButtonInset, kButtonY);
    engine::ImageButton* no = kit::button(kNo, kNoPressed, engine::MemberCall(this, &ExitLayer::ExitNo), kit::Click::Silent);
    no->setPosition(4 * width / 5 - kButtonInset, kButtonY);
    engine::Menu* buttons = engine::Menu::create({yes, no});
    buttons->setPosition(0, 0);
    dialog->addChild(buttons, kButtonsZ);
    addChild(dialog);

    // Scaling the dialog also scales the menu inside it, so picture and buttons grow together; the
    // shade is a sibling and keeps its size.
    dialog->setScale(0);
    dialog->runAction(engine::ScaleTo::create(kPopSeconds, 1));
    setVisible(true);
}

void ExitLayer::ExitYes(engine::Node*)
{
    engine::Engine::shared().end();
    setSMS(kHostQuit);
}

void ExitLayer::ExitNo(engine::Node*)
{
    // The menu is found through the parent, so under a parent of another type the cast gives null
    // and the dialog only hides.
    if (auto* menu = dynamic_cast<MenuLayer*>(parent()))
        menu->showMainButtons();
    setVisible(false);
}
