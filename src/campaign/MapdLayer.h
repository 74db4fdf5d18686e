// MapdLayer: the level map. Sixteen level buttons on two sliding boards and a third board of
// coming-soon tiles; locked levels are greyed and ignore touches, each button shows its stars, and
// one level at a time is marked as picked (level 1 until another is). One gets here from the
// preparation screen's start button (this layer replaces it) and from the level-cleared screen's
// next button (a new map scene with the briefing over it). The go button puts the briefing of the
// picked level in its place; the back button puts the preparation screen back.
#pragma once

#include "engine/scene/Layer.h"
#include "state/GameState.h"

#include <array>

namespace engine {
class Menu;
class Scene;
class Sprite;
}

class MapdLayer : public engine::Layer {
public:
    static constexpr int kPageCount = 3;
    static constexpr int kArrowCount = 4;

    static MapdLayer* create();
    static engine::Scene* scene();   // a new scene holding a new MapdLayer

    // The level buttons, level k calling OnLevel<k>.
    void OnLevel1(engine::Node* sender);
    void OnLevel2(engine::Node* sender);
    void OnLevel3(engine::Node* sender);
    void OnLevel4(engine::Node* sender);
    void OnLevel5(engine::Node* sender);
    void OnLevel6(engine::Node* sender);
    void OnLevel7(engine::Node* sender);
    void OnLevel8(engine::Node* sender);
    void OnLevel9(engine::Node* sender);
    void OnLevel10(engine::Node* sender);
    void OnLevel11(engine::Node* sender);
    void OnLevel12(engine::Node* sender);
    void OnLevel13(engine::Node* sender);
    void OnLevel14(engine::Node* sender);
    void OnLevel15(engine::Node* sender);
    void OnLevel16(engine::Node* sender);
    // The page arrows: page 1 to 2, page 2 to 3, page 2 to 1, page 3 to 2.
    void OnZuo1(engine::Node* sender);
    void OnZuo2(engine::Node* sender);
    void OnYou1(engine::Node* sender);
    void OnYou2(engine::Node* sender);
    void OnGameLayer(engine::Node* sender);   // go: the briefing of the picked level
    void OnBack(engine::Node* sender);        // back to the preparation screen

    // Called once when the first board has landed: the go, back and arrow buttons start pulsing.
    void Menu_Show();

protected:
    friend struct engine::Factory;
    MapdLayer() = default;

private:
    void build();
    void addBoards();
    void addPageIndicator();
    void addGoAndBack();
    void addArrows();
    void addLevelButtons();
    void addComingSoonTiles();
    void pickLevel(int level);
    void turnPage(const std::array<float, kPageCount>& boardXs, int page);
    bool boardsMoving() const;
    void replaceWith(engine::Node* layer);

    int selectedLevel_ = 1;   // one-based
    std::array<engine::Sprite*, kPageCount> pages_ {};
    std::array<engine::Sprite*, kPageCount> dots_ {};
    std::array<engine::Menu*, kArrowCount> arrows_ {};
    engine::Menu* go_ = nullptr;
    engine::Menu* back_ = nullptr;
    std::array<engine::Sprite*, kLevelCount> markers_ {};
};
