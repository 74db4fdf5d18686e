// Every button a player can press, on every screen: a touch area of at least 48 × 48 design
// points, and no two areas of one screen overlapping where their pictures do not.
#include "support/GameFixture.h"

#include "app/Screens.h"
#include "battle/GameLayer.h"
#include "engine/Engine.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "state/GameState.h"
#include "state/Global.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Walks the game's screens through a table of cases and checks the geometry of the buttons found
// on each. A case holds a function that builds a scene and the steps that lead from it to the
// screen under test; the fixture starts the scene, then each step taps a frame or calls code and
// lets some frames pass. The running scene's tree is then flattened into a list of buttons, which
// is checked one by one for size and pair by pair for overlap. The cases share one engine, so each
// ends by resuming it and putting an empty scene in place.
struct Button {
    std::string name;
    engine::Rect picture;
    engine::Rect area;
};

// A step towards a screen: tap the node showing a frame, or run some code, then wait.
struct Step {
    const char* tap;               // a frame name, or null
    // With tap null and this empty the step only waits, as the first step of each case does.
    std::function<void()> act;     // when tap is null
    int wait;
};

struct ScreenCase {
    const char* name;
    std::function<engine::Scene*()> scene;
    std::vector<Step> steps;
};

// A node counts as visible only if it and all its ancestors are. The climb ends at the node
// without a parent; null gives true.
bool visibleToTheRoot(const engine::Node* node)
{
    for (; node; node = node->parent())
        if (!node->isVisible())
            return false;
    return true;
}

std::string describe(const engine::Rect& r)
{
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f) %.1f x %.1f", r.minX(), r.minY(), r.size.width, r.size.height);
    return text;
}

// The buttons of every shown, touchable menu of the running scene, as a player meets them.
void collect(const engine::Node* node, std::vector<Button>& out)
{
    // A hidden node ends the walk here, so buttons inside a hidden panel are not collected.
    if (!node->isVisible())
        return;
    // A disabled menu adds no buttons of its own, yet the walk still goes down into its children
    // below.
    if (const auto* menu = dynamic_cast<const engine::Menu*>(node); menu && menu->isEnabled() && menu->isTouchEnabled()) {
        for (const engine::Ref<engine::Node>& child : menu->children()) {
            const auto* item = dynamic_cast<const engine::MenuItem*>(child.get());
            if (!item || !item->isVisible() || !visibleToTheRoot(item))
                continue;
            const engine::Rect area = menu->touchArea(item);
            if (area.size.width <= 0 || area.size.width >= 10 * engine::kDesignWidth)
                continue;   // no picture, or a touch wall
            const engine::Rect picture = item->worldBoundingBox();
            out.push_back({"the button at " + describe(picture), picture, area});
        }
    }
    for (const engine::Ref<engine::Node>& child : node->children())
        collect(child.get(), out);
}

class TouchAreaTest : public game_test::GameFixture {};

TEST_F(TouchAreaTest, EveryButtonOfEveryScreenTakesTouchesOverAtLeast48By48AndNoneOverlaps)
{
    const auto preparation = [] {
        GameLevel_Index = 0;
        return screens::preparationScene();
    };
    const auto level = [] {
        GameLevel_Index = 0;
        GameDifficulty = 0;
        return screens::levelScene();
    };
    // The layer is looked up when the step runs, because the table is built before the level
    // exists.
    const auto down = [] { Global::instance()->gameLayer->hurtPlayer(2); };
    const std::vector<ScreenCase> cases = {
        {"main menu", screens::mainMenuScene, {{nullptr, {}, 90}}},
        {"settings", screens::mainMenuScene, {{nullptr, {}, 90}, {"m_mount.png", {}, 45}}},
        {"quit dialog", screens::mainMenuScene, {{nullptr, {}, 90}, {"m_exit.png", {}, 30}}},
        {"help", screens::mainMenuScene, {{nullptr, {}, 90}, {"m_help.png", {}, 20}}},
        {"prize wheel", screens::mainMenuScene, {{nullptr, {}, 90}, {"m_play.png", {}, 120}}},
        {"preparation", preparation, {{nullptr, {}, 60}}},
        {"gun shop", preparation, {{nullptr, {}, 60}, {"mission_start.png", {}, 45}}},
        {"gun shop dialog", preparation, {{nullptr, {}, 60}, {"mission_start.png", {}, 45}, {"shop_setjs.png", {}, 10}}},
        {"equipment shop", preparation, {{nullptr, {}, 60}, {"lev_zb.png", {}, 45}}},
        {"equipment dialog", preparation, {{nullptr, {}, 60}, {"lev_zb.png", {}, 45}, {"shop_setjs.png", {}, 10}}},
        {"slot machine", preparation, {{nullptr, {}, 60}, {"MenuTiger_Button.png", {}, 60}}},
        {"map", screens::mapScene, {{nullptr, {}, 60}}},
        {"map, second page", screens::mapScene, {{nullptr, {}, 60}, {"zuo.png", {}, 30}}},
        {"briefing", screens::mapScene, {{nullptr, {}, 60}, {"go_2.png", {}, 205}}},
        {"level", level, {{nullptr, {}, 150}}},
        {"pause panel", level, {{nullptr, {}, 150}, {"pause_menu.png", {}, 5}}},
        {"revive panel", level, {{nullptr, {}, 150}, {nullptr, down, 3}}},
        {"failure", level, {{nullptr, {}, 150}, {nullptr, down, 3}, {"fh_exit.png", {}, 40}}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.scene);
        for (const Step& step : c.steps) {
            // A tap that fails ends the whole test, so the cases after it do not run either.
            if (step.tap)
                ASSERT_TRUE(tapFrame(step.tap));
            else if (step.act)
                step.act();
            advance(step.wait);
        }
        std::vector<Button> buttons;
        collect(engine().runningScene(), buttons);
        // Without this a screen where the walk found nothing would pass, since the loops below
        // would have nothing to check.
        EXPECT_FALSE(buttons.empty());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const Button& a = buttons[i];
            // The tolerance of 0.001 absorbs float rounding: 47.9995 passes, 47.9 does not.
            EXPECT_GE(a.area.size.width, engine::Menu::kMinTouchSize - 1e-3f) << a.name << " " << describe(a.area);
            EXPECT_GE(a.area.size.height, engine::Menu::kMinTouchSize - 1e-3f) << a.name << " " << describe(a.area);
            for (std::size_t j = i + 1; j < buttons.size(); ++j) {
                const Button& b = buttons[j];
                // Both conditions must hold to fail. Two areas in a row spanning 0 to 48 and 40 to
                // 88 fail when their pictures span 10 to 38 and 50 to 78, but pass when the
                // pictures overlap too.
                EXPECT_FALSE(a.area.intersects(b.area) && !a.picture.intersects(b.picture))
                    << a.name << " " << describe(a.area) << " and " << b.name << " " << describe(b.area);
            }
        }
        engine().resume();   // the pause panel's case leaves the engine paused
        // The frame after the change lets the empty scene take over before the next case starts.
        engine().replaceScene(engine::Scene::create());
        advance(1);
    }
}

} // namespace
