/*
 * Shows the help pages in a single sprite whose texture is swapped, so there is one picture in the
 * layer at a time. Each press of the only button runs gameTime, which counts presses and, past the
 * last page, reads the shared enterHelp flag to choose between a new main menu and the level.
 */
#include "menus/MenuHelpLayer.h"

#include "app/LanguageVariant.h"
#include "app/SceneChange.h"
#include "app/ScreenKit.h"
#include "app/Screens.h"
#include "engine/Engine.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "menus/MenuLayer.h"
#include "state/GameState.h"
#include "state/Global.h"
#include "state/Sound.h"

#include <cstdio>

namespace {

const char* const kFirstPage = "menu_help_0.jpg";
const char* const kPageFormat = "menu_help_%d.jpg";
const char* const kLocalizedPageFormat = "menu_help_%d_y.jpg";
constexpr int kLastPage = 3;
const char* const kNextButton = "help_back.png";
const engine::Point kNextCorner {700, 0};

std::string pageName(int page)
{
    char name[32];
    // Page 2 gives menu_help_2.jpg, or menu_help_2_y.jpg when getLanguageData is set.
    std::snprintf(name, sizeof name, getLanguageData ? kLocalizedPageFormat : kPageFormat, page);
    return name;
}

} // namespace

MenuHelpLayer* MenuHelpLayer::create()
{
    MenuHelpLayer* layer = engine::makeAutoreleased<MenuHelpLayer>();
    layer->build();
    return layer;
}

MenuHelpLayer::MenuHelpLayer()
{
    Global::instance()->menuHelpLayer = this;
}

MenuHelpLayer::~MenuHelpLayer()
{
    Global::release(Global::instance()->menuHelpLayer, this);
}

void MenuHelpLayer::build()
{
    page_ = engine::Sprite::create(localizedName(kFirstPage));
    page_->setAnchorPoint({0, 0});
    page_->setPosition(0, 0);
    addChild(page_.get());

    const std::string next = localizedName(kNextButton);
    engine::ImageButton* button =
        kit::button(next, next, engine::MemberCall(this, &MenuHelpLayer::gameTime), kit::Click::Silent);
    button->setAnchorPoint({0, 0});
    button->setPosition(kNextCorner);
    engine::Menu* menu = engine::Menu::create({button});
    menu->setPosition(0, 0);
    addChild(menu);
}

void MenuHelpLayer::gameTime(engine::Node* sender)
{
    // The first three presses find the counter at 0, 1 and 2 and load pages 1, 2 and 3. The fourth
    // finds 3, keeps the picture, raises the counter to 4 and goes on to the way out.
    if (pageCounter_ < kLastPage)
        page_->setTexture(engine::TextureCache::shared().get(pageName(pageCounter_ + 1)));
    ++pageCounter_;
    if (pageCounter_ <= kLastPage)
        return;
    if (!enterHelp)
        onBack(sender);
    else
        startLevel();
}

void MenuHelpLayer::onBack(engine::Node*)
{
    // The button is created silent, so this road plays its own click.
    creatSound(kCueButton);
    engine::Engine::shared().runningScene()->addChild(MenuLayer::create());
    // Removal comes last because it may drop the final reference to this layer; no member may be
    // touched after it.
    removeFromParent(true);
}

void MenuHelpLayer::startLevel()
{
    // Cleared first, so the level never sees the tutorial due.
    enterHelp = false;
    screenCreatID(screens::levelScene());
}

namespace screens {

engine::Layer* helpLayer()
{
    return MenuHelpLayer::create();
}

} // namespace screens
