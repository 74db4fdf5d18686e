#include "engine/input/TouchDispatcher.h"

#include "engine/scene/Layer.h"

#include <algorithm>

namespace engine {

namespace {

// Ranks every node of the scene in drawing order (negative z before the parent's own picture).
void collectDrawOrder(const Node* node, std::vector<const Node*>& out)
{
    // Stopping at the first child whose z is not negative relies on children sorted by z. With
    // children at z -2, 0 and 3, the output is the subtree at -2, then the node, then the other
    // two subtrees, so a higher index lies nearer the front.
    const auto& children = node->children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->zOrder() < 0; ++i)
        collectDrawOrder(children[i].get(), out);
    out.push_back(node);
    for (; i < children.size(); ++i)
        collectDrawOrder(children[i].get(), out);
}

} // namespace

// Registration ------------------------------------------------------------------------------------

void TouchDispatcher::addTouchHandler(Node* node)
{
    // A dead entry does not count as registered, so a node removed and added again inside one
    // dispatch gets a fresh live entry beside the dead one.
    if (!alive(node, touchHandlers_))
        touchHandlers_.push_back({node, false, 0});
}

void TouchDispatcher::addTiltHandler(Layer* layer)
{
    if (!alive(layer, tiltHandlers_))
        tiltHandlers_.push_back({layer, false, 0});
}

// Marked dead while touches are being delivered, so that the walk over the handlers stays
// valid; the dead go when it is over.
void TouchDispatcher::removeTouchHandler(Node* node)
{
    // Marking comes before pruning because a dispatch may be under way; from this point canTake
    // refuses the node even if it still waits in order_.
    for (Handler& h : touchHandlers_)
        if (h.node == node)
            h.dead = true;
    // The claims stay in the list with a null node, so a touch this node swallowed remains hidden
    // from the multi-touch handlers.
    dropClaims(node);
    if (!dispatching_)
        prune();
}

void TouchDispatcher::removeTiltHandler(Layer* layer)
{
    for (Handler& h : tiltHandlers_)
        if (h.node == layer)
            h.dead = true;
    if (!dispatching_)
        prune();
}

void TouchDispatcher::remove(Node* node)
{
    removeTouchHandler(node);
    // Comparing as Node pointers lets any node be passed here, including one that was not
    // registered for tilt.
    for (Handler& h : tiltHandlers_)
        if (h.node == node)
            h.dead = true;
    if (!dispatching_)
        prune();
}

bool TouchDispatcher::isRegistered(const Node* node) const
{
    return alive(node, touchHandlers_) || alive(node, tiltHandlers_);
}

bool TouchDispatcher::alive(const Node* node, const std::vector<Handler>& list) const
{
    for (const Handler& h : list)
        if (h.node == node && !h.dead)
            return true;
    return false;
}

bool TouchDispatcher::canTake(const Node* node) const
{
    // Asked again right before a callback, because an earlier callback in the same dispatch may
    // have stopped, disabled or removed the node.
    return node->isRunning() && node->isTouchEnabled() && alive(node, touchHandlers_);
}

// The claims stay without their node: the finger's moves and end reach no one, and a claim that
// swallowed still keeps them from the handlers below.
void TouchDispatcher::dropClaims(const Node* node)
{
    for (Claim& c : claims_)
        if (c.node == node)
            c.node = nullptr;
}

void TouchDispatcher::prune()
{
    // Erasing shifts the entries, so callers do this only with dispatching_ at zero.
    for (auto* list : {&touchHandlers_, &tiltHandlers_})
        list->erase(std::remove_if(list->begin(), list->end(), [](const Handler& h) { return h.dead; }), list->end());
}

// Claims and fingers ------------------------------------------------------------------------------

TouchDispatcher::Finger* TouchDispatcher::finger(int id)
{
    // The pointer refers into fingers_ and goes stale when a finger is added or erased.
    for (Finger& f : fingers_)
        if (f.id == id)
            return &f;
    return nullptr;
}

void TouchDispatcher::cancelClaims(Node* node)
{
    // By index: a cancel may remove other nodes, which cancel their own claims meanwhile.
    for (std::size_t c = 0; c < claims_.size(); ++c) {
        if (claims_[c].node != node)
            continue;
        // Cleared before the callback, so that a nested cancel for the same node finds nothing
        // left to cancel. The entry itself stays to keep its swallow.
        claims_[c].node = nullptr;
        const Finger* f = finger(claims_[c].touchId);
        // Without a finger record the cancel is reported at a default Point.
        const Touch touch {claims_[c].touchId, f ? f->location : Point()};
        // The callback may release the last other reference to the node.
        Ref<Node> hold = node;
        node->touchCancelled(touch);
    }
}

void TouchDispatcher::sceneChanged()
{
    // The records are marked rather than erased; an entry goes when its finger ends, or is made
    // fresh when the same id begins again. Claimers get no callback from here.
    for (Finger& f : fingers_)
        f.forgotten = true;
    claims_.clear();
}

// Delivery ----------------------------------------------------------------------------------------

// Handlers are told front to back as the nodes are drawn; the order is taken from the tree at
// each delivery, since z orders and parents change between frames.
void TouchDispatcher::rank(Node* scene, Node* overlay)
{
    drawOrder_.clear();
    if (scene)
        collectDrawOrder(scene, drawOrder_);
    if (overlay)
        collectDrawOrder(overlay, drawOrder_);
    const auto rankOf = [&](const Node* node) -> unsigned long {
        for (std::size_t i = 0; i < drawOrder_.size(); ++i)
            if (drawOrder_[i] == node)
                return i;
        return 0;
    };
    for (auto* list : {&touchHandlers_, &tiltHandlers_})
        for (Handler& h : *list)
            h.order = rankOf(h.node);
}

void TouchDispatcher::sortFrontToBack(std::vector<Node*>& out, const std::vector<Handler>& from, bool targeted)
{
    out.clear();
    // The dead flag is tested first because handlers are not retained, and a dead entry may point
    // to a node that is gone.
    for (const Handler& h : from)
        if (!h.dead && h.node->isRunning() && h.node->isTouchEnabled() && h.node->isTargeted() == targeted)
            out.push_back(h.node);
    const auto orderOf = [&](const Node* n) {
        for (const Handler& h : from)
            if (h.node == n && !h.dead)
                return h.order;
        return 0UL;
    };
    // Draw ranks are unique among running nodes, so a plain sort (which allocates nothing) is exact.
    std::sort(out.begin(), out.end(), [&](const Node* a, const Node* b) {
        // Priority outweighs drawing order for targeted handlers: -1 is asked before 0 even when
        // drawn behind it. At equal priority, rank 9 is asked before rank 4.
        if (targeted && a->touchPriority() != b->touchPriority())
            return a->touchPriority() < b->touchPriority();
        return orderOf(a) > orderOf(b);
    });
}

void TouchDispatcher::deliverClaimed(TouchPhase phase, const Touch& touch, bool& swallowed)
{
    const bool last = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    // By index: a handler may leave, and cancel or drop other claims, while it is told.
    for (std::size_t c = 0; c < claims_.size(); ++c) {
        if (claims_[c].touchId != touch.id)
            continue;
        // Read before the null test, so a claim whose node has left still swallows the touch.
        swallowed = swallowed || claims_[c].swallowed;
        Node* node = claims_[c].node;
        if (!node)
            continue;
        // An end is the claim's last word: leaving inside touchEnded cancels nothing more.
        if (last)
            claims_[c].node = nullptr;
        Ref<Node> hold = node;
        if (phase == TouchPhase::Moved)
            node->touchMoved(touch);
        else if (phase == TouchPhase::Ended)
            node->touchEnded(touch);
        else
            node->touchCancelled(touch);
    }
    // Erased after the loop, which walks the claims by index.
    if (last)
        claims_.erase(std::remove_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.touchId == touch.id; }),
                      claims_.end());
}

void TouchDispatcher::dispatch(TouchPhase phase, const Touch* touches, std::size_t count, Node* runningScene,
                               Node* overlay)
{
    ++dispatching_;
    rank(runningScene, overlay);
    holds_.clear();
    rest_.clear();

    // Targeted handlers, one touch at a time.
    sortFrontToBack(order_, touchHandlers_, true);
    for (Node* node : order_)
        holds_.emplace_back(node);
    for (std::size_t t = 0; t < count; ++t) {
        const Touch& touch = touches[t];
        bool swallowed = false;
        if (phase == TouchPhase::Began) {
            if (Finger* f = finger(touch.id))
                *f = {touch.id, touch.location, false};
            else
                fingers_.push_back({touch.id, touch.location, false});
            for (Node* node : order_) {
                if (!canTake(node) || !node->touchBegan(touch))
                    continue;
                const bool swallows = node->swallowsTouches();
                // A handler that left inside its own touchBegan holds nothing, but its swallow stands.
                claims_.push_back({touch.id, canTake(node) ? node : nullptr, swallows});
                if (swallows) {
                    swallowed = true;
                    break;
                }
            }
        } else {
            Finger* f = finger(touch.id);
            const bool known = f && !f->forgotten;
            if (f)
                f->location = touch.location;
            if (known)
                deliverClaimed(phase, touch, swallowed);
            else
                swallowed = true;   // nobody in this scene saw it begin
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
                fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                              [&](const Finger& g) { return g.id == touch.id; }),
                               fingers_.end());
        }
        if (!swallowed)
            rest_.push_back(touch);
    }

    // Multi-touch handlers get what no one swallowed, as one set.
    if (!rest_.empty()) {
        sortFrontToBack(order_, touchHandlers_, false);
        for (Node* node : order_)
            holds_.emplace_back(node);
        for (Node* node : order_) {
            if (!canTake(node))
                continue;
            switch (phase) {
            case TouchPhase::Began: node->touchesBegan(rest_); break;
            case TouchPhase::Moved: node->touchesMoved(rest_); break;
            case TouchPhase::Ended: node->touchesEnded(rest_); break;
            case TouchPhase::Cancelled: node->touchesCancelled(rest_); break;
            }
        }
    }
    --dispatching_;
    if (!dispatching_) {
        prune();
        holds_.clear();
    }
}

void TouchDispatcher::dispatchTilt(float x, float y, float z, Node* runningScene)
{
    ++dispatching_;
    rank(runningScene);
    order_.clear();
    holds_.clear();
    // Tilt goes out in registration order, without sorting by rank.
    for (const Handler& h : tiltHandlers_)
        if (!h.dead && h.node->isRunning())
            order_.push_back(h.node);
    for (Node* node : order_)
        holds_.emplace_back(node);
    for (Node* node : order_) {
        auto* layer = static_cast<Layer*>(node);   // only layers register for tilt
        // The live entry is looked up again since an earlier layer's callback may have removed
        // this one.
        if (alive(node, tiltHandlers_) && layer->isRunning() && layer->isAccelerometerEnabled())
            layer->accelerated(x, y, z);
    }
    --dispatching_;
    if (!dispatching_) {
        prune();
        holds_.clear();
    }
}

void TouchDispatcher::clear()
{
    // Claimers are dropped without touchCancelled.
    touchHandlers_.clear();
    tiltHandlers_.clear();
    claims_.clear();
    fingers_.clear();
    holds_.clear();
}

} // namespace engine
