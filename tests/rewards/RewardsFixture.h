// RewardsFixture: the game fixture with what the prize wheel's and the slot machine's tests read:
// the store's flushed file by key, the layer that shows a picture, the frame counter, and the road
// in to each mini-game as a player takes it.
#pragma once

#include "support/GameFixture.h"

#include "app/LanguageVariant.h"
#include "app/Screens.h"
#include "engine/Engine.h"
#include "engine/scene/BitmapLabel.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

namespace rewards_test {

// Frames from the wheel button's press until the wheel's buttons take touches.
constexpr int kWheelEntryFrames = 120;
// The main menu's entry decoration, before its buttons are pressed.
constexpr int kMenuEntryFrames = 40;

class RewardsFixture : public game_test::GameFixture {
protected:
    static unsigned long frame() { return engine::Engine::shared().frameNumber(); }

    // A fresh game for the next row of a table of cases.
    void restart()
    {
        TearDown();
        std::filesystem::remove(dir.file("settings.txt"));
        SetUp();
        audio.clear();
    }

    // The integer stored under key in the store's file as it stands (what a flush has written).
    std::optional<int> stored(const std::string& key) const
    {
        std::istringstream in(storeText());
        for (std::string line; std::getline(in, line);) {
            std::istringstream fields(line);
            std::string type, name;
            int value = 0;
            if (fields >> type >> name >> value && type == "int" && name == key)
                return value;
        }
        return std::nullopt;
    }

    // The node the frontmost picture of name belongs to, up by levels parents.
    engine::Node* ownerOf(const std::string& name, int levels) const
    {
        engine::Node* node = findShowing(name);
        for (int i = 0; node && i < levels; ++i)
            node = node->parent();
        return node;
    }

    static std::string label(const engine::Node* node, int tag) { return game_test::labelText(node, tag); }
};

} // namespace rewards_test
