// CampaignFixture: the game fixture with what the campaign screens' tests read off the screen:
// the number labels under their tags, the bars cut from an image file, the effects added at a
// drawing order, the audio calls by file.
#pragma once

#include "support/GameFixture.h"

#include "app/LanguageVariant.h"
#include "engine/core/Files.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "state/GameState.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
// Points print as "(x, y)" in failed expectations.
inline std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.x << ", " << p.y << ")"; }
} // namespace engine

namespace campaign_test {

// Two points closer than a hundredth of a point.
inline bool near(const engine::Point& a, const engine::Point& b)
{
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

class CampaignFixture : public game_test::GameFixture {
protected:
    // A fresh game for the next row of a table of cases.
    void restart()
    {
        TearDown();
        std::filesystem::remove(dir.file("settings.txt"));
        SetUp();
        audio.clear();
    }

    // Runs the scene factory makes, with the game state as setup leaves it after GameOpenInit.
    void startAfter(const std::function<void()>& setup, const std::function<engine::Scene*()>& factory)
    {
        start([&] {
            setup();
            return factory();
        });
    }

    // A result screen over an empty scene, as a level leaves it: the level's atlas is loaded.
    void startResult(int level, engine::Layer* (*make)())
    {
        start([=] {
            GameLevel_Index = level;
            engine::FrameCache::shared().addAtlas(localizedName("game_ui.plist"));
            engine::Scene* scene = engine::Scene::create();
            scene->addChild(make());
            return scene;
        });
        advance(30);   // the stamp has landed and shaken
        audio.clear();
    }

    engine::Scene* running() const { return engine().runningScene(); }

    // The topmost layer of the running scene (the screen that was put in last).
    engine::Node* topLayer() const
    {
        const auto& children = running()->children();
        return children.empty() ? nullptr : children.back().get();
    }

    // The text of the first label under tag on node (the running screen unless given).
    std::string label(int tag, engine::Node* node = nullptr) const
    {
        return game_test::labelText(node ? node : topLayer(), tag);
    }

    // Every sprite of the running scene whose texture is the image file name, in drawing order.
    std::vector<engine::Sprite*> spritesOfImage(const std::string& name) const
    {
        std::vector<engine::Sprite*> out;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
                if (sprite->texture() && engine::Files::shared().relativeToRoot(sprite->texture()->path()) == name)
                    out.push_back(sprite);
            for (const auto& child : node->children())
                walk(child.get());
        };
        walk(running());
        return out;
    }

    // Every visible sprite of the running scene showing the atlas frame name, in drawing order.
    std::vector<engine::Sprite*> spritesOfFrame(const std::string& name) const
    {
        std::vector<engine::Sprite*> out;
        const engine::SpriteFrame* frame = engine::FrameCache::shared().find(name);
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (!node->isVisible())
                return;
            if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
                if (frame && sprite->isDisplayingFrame(frame))
                    out.push_back(sprite);
            for (const auto& child : node->children())
                walk(child.get());
        };
        walk(running());
        return out;
    }

    // The shop card whose bottom-left corner is at corner: its picture, and its price when it
    // carries one ("shop_setjs.png 3000"); empty when there is no card there.
    std::string cardAt(const engine::Point& corner) const
    {
        for (const char* picture : {"shop_setyzb.png", "shop_setzb.png", "shop_setjs.png"})
            for (const engine::Sprite* sprite : spritesOfFrame(picture)) {
                const engine::Node* card = sprite->parent();
                if (!card || !near(card->convertToWorld({0, 0}), corner))
                    continue;
                std::string out = picture;
                for (const auto& child : card->children())
                    if (const auto* price = dynamic_cast<const engine::BitmapLabel*>(child.get()))
                        out += " " + price->string();
                return out;
            }
        return {};
    }

    // The children of node drawn at z: where the screens put the lack-of-gold tip (600).
    static int childrenAtZ(const engine::Node* node, int z)
    {
        return static_cast<int>(std::count_if(node->children().begin(), node->children().end(),
                                              [z](const auto& child) { return child->zOrder() == z; }));
    }

    // How many times the audio log played file as an effect.
    int effectsPlayed(const std::string& file) const
    {
        const std::string call = "effect " + file;
        const auto calls = audioCalls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    // The store holds "<type> key value".
    bool storeHas(const std::string& entry) const
    {
        return ("\n" + storeText()).find("\n" + entry + "\n") != std::string::npos;
    }
};

} // namespace campaign_test
