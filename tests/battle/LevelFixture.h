// LevelFixture: a level scene on the game fixture, and what the battle tests read of it.
//
// The three level layers are reached as the game reaches them, through their Global slots; the
// enemies through the battlefield's enemy array.
#pragma once

#include "support/GameFixture.h"

#include "app/Screens.h"
#include "battle/Enemy.h"
#include "battle/FireLayer.h"
#include "battle/GameLayer.h"
#include "battle/ScreenLayer.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Scene.h"
#include "spx/SPX_Sprite.h"
#include "state/GameState.h"
#include "state/Global.h"
#include "state/NumberLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace battle_test {

constexpr engine::Point kBreathButtonCentre {55, 55};
constexpr engine::Point kFireButtonCentre {729, 71};
constexpr int kZoomFrames = 12;   // 0.2 s
constexpr int kFirstWaveFrame = 61;

class LevelFixture : public game_test::GameFixture {
protected:
    // Starts the level scene of level (0-15) on difficulty, after GameOpenInit; setUp runs
    // between the two, to change the game state the level is built from.
    void startLevel(int level, int difficulty = 0, const std::function<void()>& setUp = {})
    {
        start([=] {
            GameLevel_Index = level;
            GameDifficulty = difficulty;
            if (setUp)
                setUp();
            return screens::levelScene();
        });
    }

    // The level scene goes (an empty scene replaces it), so that the next case of a table starts
    // from a fresh level.
    void leaveLevel()
    {
        engine().replaceScene(engine::Scene::create());
        advance(1);
    }

    static ScreenLayer* screen() { return Global::instance()->screenLayer; }
    static FireLayer* fire() { return Global::instance()->fireLayer; }
    static GameLayer* hud() { return Global::instance()->gameLayer; }
    static const std::vector<engine::Ref<Enemy>>& enemies() { return screen()->getArrayForEnemy(); }

    // Every visible node of the running scene, in the order they are drawn.
    std::vector<const engine::Node*> drawOrder() const
    {
        std::vector<const engine::Node*> out;
        const std::function<void(const engine::Node*)> walk = [&](const engine::Node* node) {
            if (!node->isVisible())
                return;
            const auto& children = node->children();
            std::size_t i = 0;
            for (; i < children.size() && children[i]->zOrder() < 0; ++i)
                walk(children[i].get());
            out.push_back(node);
            for (; i < children.size(); ++i)
                walk(children[i].get());
        };
        walk(engine().runningScene());
        return out;
    }
    // The node showing name is drawn after every number label of the HUD.
    ::testing::AssertionResult drawnOverTheHudNumbers(const std::string& name) const
    {
        const engine::Node* shown = findShowing(name);
        if (shown == nullptr)
            return ::testing::AssertionFailure() << name << " does not show";
        const std::vector<const engine::Node*> order = drawOrder();
        const auto rank = [&](const engine::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
        for (const int tag : {kTagLevelSeconds, kTagLevelKills, kTagLevelRounds, kTagLevelKits})
            if (const engine::Node* label = hud()->childByTag(tag); label != nullptr && rank(label) > rank(shown))
                return ::testing::AssertionFailure() << "the HUD label " << tag << " draws over " << name;
        return ::testing::AssertionSuccess();
    }

    // Advances until the battlefield holds an enemy; false when none came within frames.
    bool waitForWave(int frames = kFirstWaveFrame)
    {
        for (int i = 0; i < frames && enemies().empty(); ++i)
            advance(1);
        return !enemies().empty();
    }
    // Every enemy on the field takes a head shot's damage.
    static void killField()
    {
        for (const engine::Ref<Enemy>& enemy : enemies())
            enemy->takeDamage(15);
    }
    // Advances until the field is empty; the frame of the last departure, or 0 after frames.
    unsigned long waitForEmptyField(int frames = 600)
    {
        for (int i = 0; i < frames; ++i) {
            if (screen() == nullptr || enemies().empty())
                return engine().frameNumber();
            advance(1);
        }
        return 0;
    }

    // The frames at which the audio log played the file.
    std::vector<unsigned long> framesOf(const std::string& file) const
    {
        std::vector<unsigned long> frames;
        for (const std::string& line : audioLines()) {
            std::istringstream in(line);
            unsigned long frame = 0;
            std::string call, name;
            in >> frame >> call >> name;
            if (name == file)
                frames.push_back(frame);
        }
        return frames;
    }
    std::size_t countOf(const std::string& file) const { return framesOf(file).size(); }

    static std::string label(const engine::Node* layer, int tag) { return game_test::labelText(layer, tag); }

    // Zooms the scope onto the battlefield point (panorama coordinates, y up) and waits for the
    // zoom to end.
    void zoomOnto(const engine::Point& panorama)
    {
        tap({panorama.x * 0.8f, panorama.y * 0.8f});
        advance(kZoomFrames);
    }
    // The middle of collide rectangle zone of an enemy's current frame, in panorama coordinates.
    static engine::Point zoneCentre(const Enemy& enemy, int zone)
    {
        const engine::Rect r = enemy.sprite()->GetFrameCollideFromIndex(zone);
        return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
    }
};

// Nodes of type T under node, node itself included.
template <typename T>
int countOf(const engine::Node* node)
{
    int n = dynamic_cast<const T*>(node) ? 1 : 0;
    for (const engine::Ref<engine::Node>& child : node->children())
        n += countOf<T>(child.get());
    return n;
}

} // namespace battle_test
