// MenuLayer: the main menu, the first screen of the game and the hub of the front end. The
// application runs its scene at launch; the preparation screen's back button and the prize
// wheel's back button return to a new one, and the help and settings screens put a new layer
// back into the running scene when they close. From here the player plays (through the prize
// wheel while today's free spin is unused, else straight to the preparation screen), opens the
// help pages, the settings, the prize wheel or the quit dialog, and sends the host its
// more-games and rate commands. Once it has faded in, five bullet holes land over the title one
// after another; every touch that no button takes leaves another.
//
// Building the layer loads the menu atlas ("menu_button.plist" or its "_y" form) into the shared
// frame cache: the bullet hole, the settings screen and the quit dialog take their frames from it.
#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class Node;
}

class MenuLayer : public engine::Layer {
public:
    static MenuLayer* create();

    // Buttons, in the order they are added.
    void onPlay(engine::Node* sender);       // preparation, or the prize wheel; host command 203
    void onMount(engine::Node* sender);      // settings in place of the menu
    void onHelp(engine::Node* sender);       // help pages in place of the menu
    void onQuit(engine::Node* sender);       // quit dialog over the menu; host commands 300, 206
    void onMorey(engine::Node* sender);      // host command 208
    void onRatey(engine::Node* sender);      // host command 209
    void onChouJiang(engine::Node* sender);  // the prize wheel over the menu

    // The quit dialog's "no" brings the six main buttons back.
    void showMainButtons();
    // The quit button, for a phone's back key (hidden with the other five while a dialog shows).
    const engine::Node* quitButton() const { return quitButton_; }

    void onEnterTransitionDidFinish() override;
    void touchesBegan(const std::vector<engine::Touch>& touches) override;

    // Timer, every 0.1 s from the end of the entry until the fifth hole.
    void holeStep(float dt);

protected:
    friend struct engine::Factory;
    MenuLayer();
    ~MenuLayer() override;

private:
    void build();
    void buildBackground();
    void buildMainButtons();
    void buildPrizeWheelButton();

    int holeCountdown_;
    engine::Ref<engine::Menu> mainButtons_;
    engine::Node* quitButton_ = nullptr;     // one of mainButtons_' items
    int continue_ = 0;                       // "continue" as onPlay last read it
};
