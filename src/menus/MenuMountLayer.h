// MenuMountLayer: the settings screen, with the difficulty (easy, normal, hard), the background
// music switch and the sound-effects switch. The main menu's settings button opens it in place of
// the menu; its back button puts a new main menu back. The difficulty is saved at once; the two
// switches last until the process ends. Its pictures are frames of the menu atlas, which the main
// menu has loaded into the shared frame cache.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Node;
class ToggleButton;
}

class MenuMountLayer : public engine::Layer {
public:
    static MenuMountLayer* create();

    // Buttons: the back button, then the toggles in the order they are added.
    void onBack(engine::Node* sender);
    void onEasy(engine::Node* sender);
    void onNore(engine::Node* sender);
    void onHard(engine::Node* sender);
    void onMusic(engine::Node* sender);
    void onSound(engine::Node* sender);

protected:
    friend struct engine::Factory;
    MenuMountLayer() = default;

private:
    void build();
    void buildUpperPanel();
    void buildLowerPanel();
    void chooseDifficulty(int difficulty);

    engine::Ref<engine::ToggleButton> easy_;
    engine::Ref<engine::ToggleButton> normal_;
    engine::Ref<engine::ToggleButton> hard_;
    engine::Ref<engine::ToggleButton> music_;
    engine::Ref<engine::ToggleButton> sound_;
};
