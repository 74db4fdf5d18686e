// ResultShake: the stamp that drops onto a result screen and the 20 frames of shaking after it
// lands, and the buttons under it, shared by the failure and the success screens.
#pragma once

#include "app/ScreenKit.h"
#include "engine/actions/Action.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "state/Sound.h"

#include <string>

// The level's panorama at the normal zoom, the background of both result screens.
void addResultBackground(engine::Layer* layer);
// The stamp frame at place, three times its size, scaling down to its size in 0.1 s; then the
// layer's zdkOver runs. Plays the result cue.
template <class L>
engine::Sprite* dropStamp(L* layer, const std::string& frame, const engine::Point& place);

// A result screen's button: its pictures and where the middle of its lower edge sits.
struct ResultButton {
    const char* normal;
    const char* pressed;
    engine::Point place;
};
// Adds the button to menu; a press calls handler of layer.
template <class L>
void addResultButton(engine::Menu* menu, L* layer, const ResultButton& b, void (L::*handler)(engine::Node*))
{
    engine::ImageButton* item = kit::button(b.normal, b.pressed, engine::MemberCall(layer, handler));
    item->setAnchorPoint({0.5f, 0});
    item->setPosition(b.place);
    menu->addItem(item);
}

// Frames of shaking left; zdkOver sets 20, the per-frame step lowers it and shakes the layer.
class ResultShake {
public:
    void start() { frames_ = kShakeFrames; }
    void step(engine::Layer& layer);

private:
    static constexpr int kShakeFrames = 20;
    int frames_ = 0;
};

template <class L>
engine::Sprite* dropStamp(L* layer, const std::string& frame, const engine::Point& place)
{
    constexpr float kStampStartScale = 3.0f;
    constexpr double kStampSeconds = 0.1;
    engine::Sprite* stamp = engine::Sprite::createWithFrameName(frame);
    stamp->setPosition(place);
    stamp->setScale(kStampStartScale);
    layer->addChild(stamp);
    creatSound(kCueSuccess);
    stamp->runAction(engine::Sequence::create({
        engine::ScaleTo::create(kStampSeconds, 1.0f),
        engine::Call::create(engine::MemberCall(layer, &L::zdkOver)),
    }));
    return stamp;
}
