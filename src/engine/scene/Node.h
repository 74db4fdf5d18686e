// Node: the scene graph's element. Every node kind derives from it.
//
// Space: a node's own space has its origin at the lower-left corner of its content box; its
// position is in the parent's space; the anchor (0..1 in each axis) is the point of the content
// box that sits at the position, and scale and rotation (degrees, clockwise) pivot on it.
// Children draw in increasing z, equal z in the order they were added; negative z before the
// parent's own picture. Opacity passes down (drawn opacity = own · parent's drawn / 255).
//
// Lifecycle: onEnter, then onEnterTransitionDidFinish, go to a node and then to its descendants in
// drawing order when it joins the running scene (a node added to a running parent gets both at
// once); onExit the same way when it leaves. A node removed before it ever entered gets no onExit.
// Only a running node advances its steps, timers and actions; whatever becomes active in frame N
// first advances in frame N + 1. removeFromParent(true) also stops the subtree's actions and
// callbacks, pending ones included, and a removed subtree gets no further callback that frame.
// Removal never destroys at once: the parent's reference goes to the release pool, drained at the
// end of the frame, so a callback can finish after removing its own node.
//
// Touches: any node can be a touch handler while it is in the running scene (setTouchEnabled).
// A targeted handler (setTargeted: a priority, lower asked first, and a swallow flag) sees one
// touch at a time and claims it by returning true from touchBegan; among equal priority the node
// drawn later is asked first. The others (layers, by default) get the sets of touches no targeted
// handler swallowed. A node that holds a claimed touch as it leaves the running scene gets
// touchCancelled for it before its onExit; turning its touches off cancels it the same way.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/MemberCall.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scene;

class Node : public Object {
public:
    static Node* create();

    // Hierarchy.
    void addChild(Node* child);                         // keeps the child's z and tag
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int z);
    Node* childByTag(int tag) const;                    // the first in drawing order
    const std::vector<Ref<Node>>& children() const { return children_; }   // drawing order
    Node* parent() const { return parent_; }
    Scene* scene() const;                               // the scene this node is in, if any

    // Properties.
    const Point& position() const { return position_; }
    void setPosition(const Point& p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    const Point& anchorPoint() const { return anchor_; }
    void setAnchorPoint(const Point& a) { anchor_ = a; }
    const Size& contentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& s) { contentSize_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    const Color3B& color() const { return color_; }
    void setColor(const Color3B& c) { color_ = c; }
    int zOrder() const { return z_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Transforms.
    Affine nodeToParent() const;
    Affine nodeToWorld() const;                  // through every ancestor to design space
    Affine worldToNode() const;                  // identity when singular; see hasInverse()
    bool hasInverse() const { return nodeToWorld().invertible(); }
    Point convertToWorld(const Point& p) const { return nodeToWorld().apply(p); }
    Point convertToNode(const Point& world) const { return worldToNode().apply(world); }
    Rect boundingBox() const;                    // the content box in the parent's space
    Rect worldBoundingBox() const;               // the content box in design space
    // The point (world) lies in the content box, in the node's own space; never for a singular
    // transform.
    bool containsWorldPoint(const Point& world) const;

    // Lifecycle.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Leaves the running scene: cancels the touches this node holds, then onExit (which passes
    // the same on to its descendants). The engine and removal call it, not game code.
    void leaveRunningScene();
    bool isRunning() const { return running_; }
    virtual void cleanup();                      // stops actions and callbacks of the subtree

    // Per-frame step and timers (target: this node).
    void scheduleUpdate();                       // update(dt) every frame, after actions
    void unscheduleUpdate();
    virtual void update(float dt);
    template <class T>
    void schedule(void (T::*fn)(float), float interval = 0) { scheduleCall(MemberCall(static_cast<T*>(this), fn), interval, false); }
    template <class T>
    void schedule(void (T::*fn)(), float interval = 0) { scheduleCall(MemberCall(static_cast<T*>(this), fn), interval, false); }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) { scheduleCall(MemberCall(static_cast<T*>(this), fn), delay, true); }
    template <class T>
    void scheduleOnce(void (T::*fn)(), float delay) { scheduleCall(MemberCall(static_cast<T*>(this), fn), delay, true); }
    template <class T>
    void unschedule(void (T::*fn)(float)) { unscheduleCall(MemberCall(static_cast<T*>(this), fn)); }
    template <class T>
    void unschedule(void (T::*fn)()) { unscheduleCall(MemberCall(static_cast<T*>(this), fn)); }
    void scheduleCall(const MemberCall& call, float interval, bool once);
    void unscheduleCall(const MemberCall& call);
    void unscheduleAll();                        // timers and the per-frame step

    // Touch handling (see the header comment). Off by default; multi-touch unless targeted.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTargeted(bool targeted, int priority = 0, bool swallows = true);
    bool isTargeted() const { return targeted_; }
    int touchPriority() const { return priority_; }
    bool swallowsTouches() const { return swallows_; }
    // Targeted handlers.
    virtual bool touchBegan(const Touch& touch);
    virtual void touchMoved(const Touch& touch);
    virtual void touchEnded(const Touch& touch);
    virtual void touchCancelled(const Touch& touch);
    // Multi-touch handlers.
    virtual void touchesBegan(const std::vector<Touch>& touches);
    virtual void touchesMoved(const std::vector<Touch>& touches);
    virtual void touchesEnded(const std::vector<Touch>& touches);
    virtual void touchesCancelled(const std::vector<Touch>& touches);

    // Node pause: stops this node's own steps, timers and actions (not its children's).
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // Actions.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // Drawing: visit() draws the subtree, draw() this node's own picture in its own space.
    virtual void visit(Renderer& renderer, uint8_t parentOpacity);
    virtual void draw(Renderer& renderer);
    uint8_t displayedOpacity() const { return displayedOpacity_; }   // as of the last visit
    uint8_t parentDrawnOpacity() const { return parentOpacity_; }     // as of the last visit
    // The opacity the children are drawn under (a colour layer's fill does not pass down).
    virtual uint8_t opacityForChildren() const { return displayedOpacity_; }

    // Engine internals.
    bool canAdvance() const { return running_ && !paused_ && !suspended_; }
    void setSuspendedTree(bool suspended);       // a scene fading out stops stepping
    bool isSuspended() const { return suspended_; }
    unsigned long enterFrame() const { return enterFrame_; }   // frame whose work made it running
    // A text dump of the subtree (class, tag, position, ...) for tests and determinism checks.
    void dump(std::string& out, int depth = 0) const;

protected:
    friend struct Factory;
    Node();
    ~Node() override;
    virtual void dumpFields(std::string& out) const;

private:
    void insertChild(Node* child, int z, int tag);
    void detachChild(std::size_t index, bool cleanup);
    std::size_t indexOf(const Node* child) const;

    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    Point position_;
    Point anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    uint8_t parentOpacity_ = 255;
    Color3B color_;
    int z_ = 0;
    int tag_ = -1;
    bool running_ = false;
    bool paused_ = false;
    bool suspended_ = false;
    bool touchEnabled_ = false;
    bool targeted_ = false;
    bool swallows_ = true;
    int priority_ = 0;
    unsigned long enterFrame_ = 0;
};

} // namespace engine
