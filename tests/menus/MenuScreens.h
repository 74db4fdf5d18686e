// What the front-end tests share: the main menu's points, and the places where a picture shows.
#pragma once

#include "support/GameFixture.h"

#include "app/GameOpenInit.h"
#include "app/Screens.h"

#include "engine/Engine.h"
#include "engine/core/Geometry.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <string>
#include <vector>

namespace menus_test {

struct Shown {
    engine::Point centre;   // world centre of the picture
    float width;            // drawn width in design points
};

// Every visible sprite of the running scene that shows the atlas frame, in drawing order.
inline void collectFrame(engine::Node* node, const engine::SpriteFrame* frame, std::vector<Shown>& out)
{
    if (!node->isVisible())
        return;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
        if (sprite->isDisplayingFrame(frame) && sprite->displayedOpacity() > 0 && sprite->hasInverse()) {
            const engine::Size s = sprite->contentSize();
            const engine::Point left = sprite->convertToWorld({0, s.height / 2});
            const engine::Point right = sprite->convertToWorld({s.width, s.height / 2});
            out.push_back({sprite->convertToWorld({s.width / 2, s.height / 2}), right.x - left.x});
        }
    for (const engine::Ref<engine::Node>& child : node->children())
        collectFrame(child.get(), frame, out);
}

inline std::vector<Shown> framesShown(const std::string& name)
{
    std::vector<Shown> out;
    const engine::SpriteFrame* frame = engine::FrameCache::shared().find(name);
    engine::Scene* running = engine::Engine::shared().runningScene();
    if (frame && running)
        collectFrame(running, frame, out);
    return out;
}

// The lines of log whose call (the second word) is call, e.g. "effect fire_1.mp3".
inline std::vector<std::string> linesWith(const std::vector<std::string>& log, const std::string& what)
{
    std::vector<std::string> out;
    for (const std::string& line : log)
        if (line.find(what) != std::string::npos)
            out.push_back(line);
    return out;
}

} // namespace menus_test

namespace menus_test {

// The game fixture with the front end's habits: the main menu as the first scene, the holes it
// shows and the lines of the logs that matter here.
class MenuFixture : public game_test::GameFixture {
protected:
    // Frames from the start until the entry decoration has placed its last hole.
    static constexpr int kEntryFrames = 40;

    void startMenu(const std::string& language = "en")
    {
        setLanguage(language);
        start(screens::mainMenuScene);
    }
    void startMenuAndSettle(const std::string& language = "en")
    {
        startMenu(language);
        advance(kEntryFrames);
    }
    // The layer that holds the visible play button: picture, button, menu, layer.
    engine::Node* menuLayerShown() const
    {
        engine::Node* picture = findShowing("m_play.png");
        return picture ? picture->parent()->parent()->parent() : nullptr;
    }
    static std::vector<Shown> holes() { return framesShown("kong.png"); }
    std::vector<std::string> hostLines(const std::string& what) const { return linesWith(hostCommands(), what); }
    std::vector<std::string> audioWith(const std::string& what) const { return linesWith(audioLines(), what); }
    static unsigned long frame() { return engine::Engine::shared().frameNumber(); }
    static std::string at(unsigned long f, const std::string& rest) { return std::to_string(f) + " " + rest; }
};

} // namespace menus_test
