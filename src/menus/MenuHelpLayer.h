// MenuHelpLayer: four full-screen help pages, advanced by one next button. The main menu's help
// button opens it in place of the menu, and after the last page a new main menu comes back. The
// same pages are the tutorial before level 1: while enterHelp is set (the map sets it when level 1
// is chosen), the briefing's go button opens them instead of the level, and the last page clears
// enterHelp and fades into the level. There is no back button: the only way out is through all
// four pages.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Sprite;
}

class MenuHelpLayer : public engine::Layer {
public:
    static MenuHelpLayer* create();

    void gameTime(engine::Node* sender);   // the next button: the next page, or the road out
    void onBack(engine::Node* sender);     // a new main menu in place of the pages

protected:
    friend struct engine::Factory;
    MenuHelpLayer();
    ~MenuHelpLayer() override;

private:
    void build();
    void startLevel();

    int pageCounter_ = 0;                  // pages advanced so far
    engine::Ref<engine::Sprite> page_;     // the picture; each page swaps its texture
};
