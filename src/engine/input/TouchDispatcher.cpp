#include "engine/input/TouchDispatcher.h"

#include "engine/scene/Layer.h"

#include <algorithm>

namespace engine {

namespace {

// Ranks every node of the scene in drawing order (negative z before the parent's own picture).
void collectDrawOrder(const Node* node, std::vector<const Node*>& out)
{
    const auto& children = node->children();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->zOrder() < 0; ++i)
        collectDrawOrder(children[i].get(), out);
    out.push_back(node);
    for (; i < children.size(); ++i)
        collectDrawOrder(children[i].get(), out);
}

} // namespace

void TouchDispatcher::addTouchHandler(Layer* layer)
{
    for (Handler& h : touchHandlers_)
        if (h.layer == layer && !h.dead)
            return;
    touchHandlers_.push_back({layer, false, 0});
}

void TouchDispatcher::addTiltHandler(Layer* layer)
{
    for (Handler& h : tiltHandlers_)
        if (h.layer == layer && !h.dead)
            return;
    tiltHandlers_.push_back({layer, false, 0});
}

void TouchDispatcher::remove(Layer* layer)
{
    for (auto* list : {&touchHandlers_, &tiltHandlers_})
        for (Handler& h : *list)
            if (h.layer == layer)
                h.dead = true;
    for (Claim& c : claims_)
        if (c.layer == layer)
            c.layer = nullptr;
    if (!dispatching_)
        prune();
}

bool TouchDispatcher::isRegistered(const Layer* layer) const
{
    return alive(layer);
}

bool TouchDispatcher::alive(const Layer* layer) const
{
    for (const Handler& h : touchHandlers_)
        if (h.layer == layer && !h.dead)
            return true;
    for (const Handler& h : tiltHandlers_)
        if (h.layer == layer && !h.dead)
            return true;
    return false;
}

void TouchDispatcher::prune()
{
    for (auto* list : {&touchHandlers_, &tiltHandlers_})
        list->erase(std::remove_if(list->begin(), list->end(), [](const Handler& h) { return h.dead; }), list->end());
    claims_.erase(std::remove_if(claims_.begin(), claims_.end(), [](const Claim& c) { return c.layer == nullptr; }),
                  claims_.end());
}

void TouchDispatcher::rank(Node* scene)
{
    drawOrder_.clear();
    if (scene)
        collectDrawOrder(scene, drawOrder_);
    const auto rankOf = [&](const Layer* layer) -> unsigned long {
        for (std::size_t i = 0; i < drawOrder_.size(); ++i)
            if (drawOrder_[i] == layer)
                return i;
        return 0;
    };
    for (auto* list : {&touchHandlers_, &tiltHandlers_})
        for (Handler& h : *list)
            h.order = rankOf(h.layer);
}

void TouchDispatcher::sortFrontToBack(std::vector<Layer*>& out, const std::vector<Handler>& from, bool targeted)
{
    out.clear();
    for (const Handler& h : from)
        if (!h.dead && h.layer->isRunning() && h.layer->isTouchEnabled() == true && h.layer->isTargeted() == targeted)
            out.push_back(h.layer);
    const auto orderOf = [&](const Layer* l) {
        for (const Handler& h : from)
            if (h.layer == l && !h.dead)
                return h.order;
        return 0UL;
    };
    // Draw ranks are unique among running layers, so a plain sort (which allocates nothing) is exact.
    std::sort(out.begin(), out.end(), [&](const Layer* a, const Layer* b) {
        if (targeted && a->touchPriority() != b->touchPriority())
            return a->touchPriority() < b->touchPriority();
        return orderOf(a) > orderOf(b);
    });
}

void TouchDispatcher::dispatch(TouchPhase phase, const Touch* touches, std::size_t count, Node* runningScene)
{
    ++dispatching_;
    rank(runningScene);
    holds_.clear();
    rest_.clear();

    // Targeted handlers, one touch at a time.
    sortFrontToBack(order_, touchHandlers_, true);
    for (Layer* layer : order_)
        holds_.emplace_back(layer);
    for (std::size_t t = 0; t < count; ++t) {
        const Touch& touch = touches[t];
        bool swallowed = false;
        if (phase == TouchPhase::Began) {
            for (Layer* layer : order_) {
                if (!alive(layer) || !layer->isRunning() || !layer->isTouchEnabled())
                    continue;
                if (layer->touchBegan(touch)) {
                    const bool swallows = layer->swallowsTouches();
                    claims_.push_back({touch.id, layer, swallows});
                    if (swallows) {
                        swallowed = true;
                        break;
                    }
                }
            }
        } else {
            for (std::size_t c = 0; c < claims_.size(); ++c) {
                const Claim claim = claims_[c];
                if (claim.touchId != touch.id)
                    continue;
                swallowed = swallowed || claim.swallowed;
                Layer* layer = claim.layer;
                if (!layer || !alive(layer))
                    continue;
                Ref<Layer> hold = layer;
                if (phase == TouchPhase::Moved)
                    layer->touchMoved(touch);
                else if (phase == TouchPhase::Ended)
                    layer->touchEnded(touch);
                else
                    layer->touchCancelled(touch);
            }
            if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled)
                claims_.erase(std::remove_if(claims_.begin(), claims_.end(),
                                             [&](const Claim& c) { return c.touchId == touch.id; }),
                              claims_.end());
        }
        if (!swallowed)
            rest_.push_back(touch);
    }

    // Multi-touch layers get what no one swallowed, as one set.
    if (!rest_.empty()) {
        sortFrontToBack(order_, touchHandlers_, false);
        for (Layer* layer : order_)
            holds_.emplace_back(layer);
        for (Layer* layer : order_) {
            if (!alive(layer) || !layer->isRunning() || !layer->isTouchEnabled())
                continue;
            switch (phase) {
            case TouchPhase::Began: layer->touchesBegan(rest_); break;
            case TouchPhase::Moved: layer->touchesMoved(rest_); break;
            case TouchPhase::Ended: layer->touchesEnded(rest_); break;
            case TouchPhase::Cancelled: layer->touchesCancelled(rest_); break;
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
    for (const Handler& h : tiltHandlers_)
        if (!h.dead && h.layer->isRunning())
            order_.push_back(h.layer);
    for (Layer* layer : order_)
        holds_.emplace_back(layer);
    for (Layer* layer : order_)
        if (alive(layer) && layer->isRunning() && layer->isAccelerometerEnabled())
            layer->accelerated(x, y, z);
    --dispatching_;
    if (!dispatching_) {
        prune();
        holds_.clear();
    }
}

void TouchDispatcher::cancelAll()
{
    claims_.clear();
}

void TouchDispatcher::clear()
{
    touchHandlers_.clear();
    tiltHandlers_.clear();
    claims_.clear();
    holds_.clear();
}

} // namespace engine
