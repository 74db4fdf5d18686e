// TouchDispatcher: routes touches and tilt to layers.
//
// Targeted handlers see one touch at a time, asked by priority (lower first) and, among equal
// priority, front to back (the layer drawn later in the running scene first). A claimed touch's
// moves and end go to its claimers; a swallowing claimer keeps it from everyone after it. The
// touches no one swallowed then go, as a set, to every multi-touch layer, front to back.
#pragma once

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

#include <vector>

namespace engine {

class Layer;
class Node;

class TouchDispatcher {
public:
    void addTouchHandler(Layer* layer);
    void addTiltHandler(Layer* layer);
    void remove(Layer* layer);      // both kinds
    bool isRegistered(const Layer* layer) const;

    // One host event: a set of touches in one phase.
    void dispatch(TouchPhase phase, const Touch* touches, std::size_t count, Node* runningScene);
    void dispatchTilt(float x, float y, float z, Node* runningScene);
    void cancelAll();               // forget every claim (a scene changed under the fingers)
    void clear();

private:
    struct Handler {
        Layer* layer;               // not retained: a layer leaves before it can die
        bool dead;
        unsigned long order;        // front-to-back rank, computed per dispatch
    };
    struct Claim {
        int touchId;
        Layer* layer;
        bool swallowed;
    };
    void rank(Node* scene);
    void sortFrontToBack(std::vector<Layer*>& out, const std::vector<Handler>& from, bool targeted);
    void prune();
    bool alive(const Layer* layer) const;

    std::vector<Handler> touchHandlers_;
    std::vector<Handler> tiltHandlers_;
    std::vector<Claim> claims_;
    std::vector<Layer*> order_;      // scratch, reused
    std::vector<Ref<Layer>> holds_;  // keeps the handlers of one dispatch alive
    std::vector<Touch> rest_;        // scratch: touches for the multi-touch layers
    std::vector<const Node*> drawOrder_;
    int dispatching_ = 0;
};

} // namespace engine
