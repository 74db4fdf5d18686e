// TX: the game's short-lived visual effects (blood splashes, impact bursts, the ejected shell,
// kill captions, medal pop-ups, the tips for lack of gold and of ammunition, floating amounts).
//
// creatTx(type, point, value) builds one kind, picked by its type number, and starts its motion;
// the caller adds the node where it shows, with the drawing order it wants. The node sits at its
// parent's origin and draws nothing itself, so point is in the parent's space. value is a scale,
// a medal number or nothing, depending on the kind. An unknown type gives an empty node.
//
// Ends: splashes and bursts (0, 10) leave the battlefield layer after their last frame and the
// shell (1) leaves the fire-control layer when it lands; those that fade out (4, 5, 7, 11, 12,
// 13, 15, 16) leave their parent at the end of their last action; the cartridge marker (2) and
// the bullet hole (8) stay until their parent removes them. Nothing reads a Global slot whose
// layer has gone: an effect outliving its layer does nothing.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {
class Action;
class Sprite;
}

struct EffectKind;   // one row of the table of kinds, in TX.cpp

class TX : public engine::Node {
public:
    // A new effect of the given type, handed to the release pool; never null.
    static TX* creatTx(int type, const engine::Point& point, float value);
    // Builds the kind's children and starts their actions; always true.
    virtual bool txInit(int type, const engine::Point& point, float value);
    // End of a splash or burst: leaves the battlefield layer, with cleanup.
    virtual void tx_animateOver();
    // The shell's flight, one step a frame (scheduled for type 1 only).
    void update(float dt) override;


protected:
    friend struct engine::Factory;
    TX() = default;

private:
    void buildFrames(const EffectKind& kind, const engine::Point& point, float value);
    void buildShell(const EffectKind& kind, const engine::Point& point);
    void buildStill(const EffectKind& kind, const engine::Point& point, float value);
    void buildPop(const EffectKind& kind, const engine::Point& point, float value);
    void buildBlink(const EffectKind& kind, const engine::Point& point);
    void buildDrift(const EffectKind& kind, const engine::Point& point);
    void buildPrize(const EffectKind& kind, const engine::Point& point);
    void addDriftLabel(const std::string& text, const engine::Point& point, float scale, bool last);
    // motion, then the node leaves its parent: for the kinds that fade out.
    engine::Action* leaveAfter(engine::Action* motion);
    void leave();

    engine::Sprite* shell_ = nullptr;   // type 1: the picture that flies (a child)
    float speedX_ = 0;                  // type 1: points per frame
    float speedY_ = 0;
};
