// TouchDispatcher: routes touches to nodes and tilt to layers.
//
// Any node with touch enabled is a handler while it is in the running scene. Targeted handlers
// see one touch at a time, asked by priority (lower first) and, among equal priority, front to
// back (the node drawn later in the running scene first). A handler claims a touch by returning
// true from touchBegan; the touch's moves and end then go to its claimers, and a swallowing
// claimer keeps it from everyone after it. The touches no one swallowed then go, as a set, to
// every multi-touch handler (usually a layer), front to back.
//
// A claimer that leaves the running scene gets touchCancelled for each touch it holds as it
// exits, before its onExit, and so does one that turns its touches off; the touch stays
// swallowed if it was. When the running scene changes, every finger then down is
// forgotten: the new scene never sees moves or ends of a finger it did not see begin, and a move
// or end of a finger whose beginning nobody was given (during a transition) reaches no one.
#pragma once

#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

#include <vector>

namespace engine {

class Layer;
class Node;

class TouchDispatcher {
public:
    void addTouchHandler(Node* node);
    void removeTouchHandler(Node* node);   // its claims end with no callback
    void addTiltHandler(Layer* layer);
    void removeTiltHandler(Layer* layer);
    void remove(Node* node);               // both kinds
    bool isRegistered(const Node* node) const;

    // The node leaves the running scene: each touch it holds is cancelled to it now.
    void cancelClaims(Node* node);
    // The running scene changed: the fingers down now are never delivered again.
    void sceneChanged();

    // One host event: a set of touches in one phase. The overlay's nodes count as drawn after
    // every node of the running scene.
    void dispatch(TouchPhase phase, const Touch* touches, std::size_t count, Node* runningScene,
                  Node* overlay = nullptr);
    void dispatchTilt(float x, float y, float z, Node* runningScene);
    void clear();

private:
    struct Handler {
        Node* node;                 // not retained: a handler is removed as it leaves or dies
        bool dead;
        unsigned long order;        // front-to-back rank, computed per dispatch
    };
    struct Claim {
        int touchId;
        Node* node;                 // null once cancelled or finished; the swallow still holds
        bool swallowed;
    };
    struct Finger {
        int id;
        Point location;             // the latest, for a cancel
        bool forgotten;             // began before the running scene, or went to no one
    };
    void rank(Node* scene, Node* overlay = nullptr);
    void sortFrontToBack(std::vector<Node*>& out, const std::vector<Handler>& from, bool targeted);
    void prune();
    bool alive(const Node* node, const std::vector<Handler>& list) const;
    bool canTake(const Node* node) const;
    void dropClaims(const Node* node);
    Finger* finger(int id);
    void deliverClaimed(TouchPhase phase, const Touch& touch, bool& swallowed);

    std::vector<Handler> touchHandlers_;
    std::vector<Handler> tiltHandlers_;
    std::vector<Claim> claims_;
    std::vector<Finger> fingers_;
    std::vector<Node*> order_;       // scratch, reused
    std::vector<Ref<Node>> holds_;   // keeps the handlers of one dispatch alive
    std::vector<Touch> rest_;        // scratch: touches for the multi-touch handlers
    std::vector<const Node*> drawOrder_;
    int dispatching_ = 0;
};

} // namespace engine
