// LevelCgLayer: the mission briefing, shown between choosing a level and playing it: a briefing
// picture for GameLevel_Index and a turning loading sign, then, 200 frames in, a go button. The
// map's go button, the level-cleared screen's next button and the failure screen's retry put it
// over the running scene; nothing under it can be touched. Go fades into the level, or, while the
// tutorial is due (enterHelp), puts the help pages in its place.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

class LevelCgLayer : public engine::Layer {
public:
    static constexpr int kFramesToGo = 200;   // frames before the go button appears

    static LevelCgLayer* create();

    void onGo(engine::Node* sender);

    // Every frame: counts frames and shows the go button on the 200th.
    void update(float dt) override;

protected:
    friend struct engine::Factory;
    LevelCgLayer();

private:
    void build();

    int frames_ = 0;
    engine::Sprite* loadingSign_ = nullptr;
};
