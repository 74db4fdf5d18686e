// ExitLayer: the quit dialog. The main menu's quit button hides its six buttons and adds the
// dialog to itself; the dialog dims the screen and pops in. Yes ends the application; no hides
// the dialog and brings the menu's buttons back (the hidden dialog stays, and the next quit adds a
// new one). It has no touch wall: touches beside its buttons reach the menu under the dimming.
// Its pictures are frames of the menu atlas, which the main menu has loaded.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Node;
}

class ExitLayer : public engine::Layer {
public:
    static ExitLayer* create();

    void ExitYes(engine::Node* sender);   // ends the engine, then host command 300
    void ExitNo(engine::Node* sender);    // back to the menu's buttons

protected:
    friend struct engine::Factory;
    ExitLayer();
    ~ExitLayer() override;

private:
    void build();
};
