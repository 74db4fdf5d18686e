// ResultShake: the stamp that drops onto a result screen and the 20 frames of shaking after it
// lands, shared by the failure and the success screens.
#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "state/Sound.h"

#include <string>

// The level's panorama at the normal zoom, the background of both result screens.
void addResultBackground(engine::Layer* layer);
// The stamp frame at place, three times its size, scaling down to its size in 0.1 s; then the
// layer's zdkOver runs. Plays the result cue.
template <class L>
engine::Sprite* dropStamp(L* layer, const std::string& frame, const engine::Point& place);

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
