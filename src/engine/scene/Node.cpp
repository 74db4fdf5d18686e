/*
 * Keeps a tree of nodes in drawing order and derives from it the transforms, the lifecycle calls
 * and the drawing. A parent owns its children through Refs while a child points back with a plain
 * pointer, which is cleared when the child is detached or the parent dies. Tree and lifecycle are
 * tied together: adding to a running parent enters the child, and detaching makes it leave, clean
 * up and only then lose its parent. Timers, actions and touches live in services reached through
 * NodeRuntime, to which a node passes itself as the target. Lifecycle walks go over a copy of the
 * children, since the calls they make can change the list.
 */
#include "engine/scene/Node.h"

#include "engine/actions/ActionManager.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/NodeRuntime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace engine {


Node* Node::create()
{
    return makeAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node()
{
    if (touchEnabled_ && NodeRuntime::installed())
        NodeRuntime::installed()->touches().removeTouchHandler(this);
    // A child held by another Ref outlives this node, and its plain parent pointer would otherwise
    // dangle.
    for (Ref<Node>& child : children_)
        child->parent_ = nullptr;
}

// Hierarchy ---------------------------------------------------------------------------------------

void Node::addChild(Node* child)
{
    if (child)
        addChild(child, child->z_, child->tag_);
}

void Node::addChild(Node* child, int z)
{
    if (child)
        addChild(child, z, child->tag_);
}

void Node::addChild(Node* child, int z, int tag)
{
    // A child that already has a parent is refused, not moved: it must be removed from the old
    // parent first.
    if (!child || child->parent_ || child == this)
        return;
    // The child is linked in before it enters, so its onEnter can already reach its parent and
    // scene.
    insertChild(child, z, tag);
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int z, int tag)
{
    child->z_ = z;
    child->tag_ = tag;
    child->parent_ = this;
    // upper_bound finds the first child with a greater z, so equal z keeps the order of adding:
    // with z values 0, 0, 1 a new 0 goes in at index 2. The search needs a sorted list, which
    // holds because z_ is written only here, just before the child is placed.
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int zValue, const Ref<Node>& n) { return zValue < n->z_; });
    children_.insert(at, Ref<Node>(child));
}

// Returns the number of children when the node is not among them, null included; callers compare
// with size() before using the index.
std::size_t Node::indexOf(const Node* child) const
{
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child)
            return i;
    return children_.size();
}

void Node::detachChild(std::size_t index, bool cleanupChild)
{
    Ref<Node> child = children_[index];
    // The child leaves and is cleaned up while still linked, so its onExit can use its parent; the
    // link is cut only afterwards.
    if (child->running_)
        child->leaveRunningScene();
    if (cleanupChild)
        child->cleanup();
    // onExit may have changed the children: find it again.
    const std::size_t at = indexOf(child.get());
    if (at < children_.size())
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(at));
    child->parent_ = nullptr;
    // Removal never destroys at once: the parent's reference goes to the release pool.
    child->retain();
    child->autorelease();
}

void Node::removeChild(Node* child, bool cleanupChild)
{
    const std::size_t index = indexOf(child);
    if (index < children_.size())
        detachChild(index, cleanupChild);
}

void Node::removeChildByTag(int tag, bool cleanupChild)
{
    if (Node* child = childByTag(tag))
        removeChild(child, cleanupChild);
}

void Node::removeAllChildren(bool cleanupChild)
{
    // The list is read afresh on each turn, from the end, because an onExit may itself add or
    // remove children. The child drawn last leaves first.
    while (!children_.empty())
        detachChild(children_.size() - 1, cleanupChild);
}

void Node::removeFromParent(bool cleanupChild)
{
    if (parent_)
        parent_->removeChild(this, cleanupChild);
}

void Node::reorderChild(Node* child, int z)
{
    const std::size_t index = indexOf(child);
    if (index >= children_.size())
        return;
    // Erasing drops the parent's reference, which may be the last one, so the child is held until
    // it is back in the list. It goes behind the others of its z, even if z is unchanged, and gets
    // no exit or enter calls.
    Ref<Node> keep = children_[index];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    insertChild(child, z, child->tag_);
}

Node* Node::childByTag(int tag) const
{
    for (const Ref<Node>& child : children_)
        if (child->tag_ == tag)
            return child.get();
    return nullptr;
}

// Climbs to the topmost ancestor; the cast gives null when that is not a Scene, as for a subtree
// not yet added to one.
Scene* Node::scene() const
{
    const Node* node = this;
    while (node->parent_)
        node = node->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

// Transforms --------------------------------------------------------------------------------------

// translation(position) · rotation · scaling · translation(−pivot), written out: the same products
// and sums as multiplying the four matrices, without the terms that are 0 or 1. Every node drawn
// takes this once a frame.
Affine Node::nodeToParent() const
{
    Affine t = Affine::translation(position_.x, position_.y);
    if (rotation_ != 0) {
        const Affine turn = Affine::rotationClockwise(rotation_);
        t.a = turn.a;
        t.b = turn.b;
        t.c = turn.c;
        t.d = turn.d;
    }
    if (scaleX_ != 1 || scaleY_ != 1) {
        // a and b are where one unit along the node's own x axis ends up, c and d the same for y.
        // Scaling happens before rotation, so each pair takes its own axis's factor.
        t.a *= scaleX_;
        t.b *= scaleX_;
        t.c *= scaleY_;
        t.d *= scaleY_;
    }
    // The pivot is taken through the turned and scaled axes. With position (100, 50), size (40,
    // 20), anchor (0.5, 0.5) and scale 2, px is -20 and py -10, so tx is 100 - 40 = 60 and ty is
    // 50 - 20 = 30; the centre (20, 10) then lands on (100, 50).
    const float px = -(anchor_.x * contentSize_.width), py = -(anchor_.y * contentSize_.height);
    t.tx = t.a * px + t.c * py + t.tx;
    t.ty = t.b * px + t.d * py + t.ty;
    return t;
}

Affine Node::nodeToWorld() const
{
    Affine t = nodeToParent();
    // The parent's matrix goes on the left, so a point passes through the node's own transform
    // first and the root's last.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParent() * t;
    return t;
}

Affine Node::worldToNode() const
{
    return nodeToWorld().inverse();
}

namespace {

// The axis-aligned box around a content box of size taken through t.
Rect boxThrough(const Affine& t, const Size& size)
{
    // All four corners are needed because rotation can make any of them the extreme one: a 10 by
    // 20 box turned by 90 degrees comes out 20 wide and 10 high.
    const Point corners[4] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({size.width, size.height}),
                              t.apply({0, size.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Point& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

Rect Node::boundingBox() const
{
    return boxThrough(nodeToParent(), contentSize_);
}

Rect Node::worldBoundingBox() const
{
    return boxThrough(nodeToWorld(), contentSize_);
}

bool Node::containsWorldPoint(const Point& world) const
{
    const Affine toWorld = nodeToWorld();
    // The inverse of a singular transform is the identity, which would compare the raw world point
    // with the content box, so a node scaled to 0 has to be ruled out first.
    if (!toWorld.invertible())
        return false;
    const Point local = toWorld.inverse().apply(world);
    return Rect(0, 0, contentSize_.width, contentSize_.height).contains(local);
}

// Lifecycle ---------------------------------------------------------------------------------------

namespace {

// A snapshot of the children, so that a callback may add or remove nodes while its siblings are
// still being told.
std::vector<Ref<Node>> snapshot(const std::vector<Ref<Node>>& children)
{
    // Each copied Ref also keeps its node alive, so a child removed during the walk can still be
    // examined when its turn comes.
    return children;
}

} // namespace

void Node::onEnter()
{
    // Set before the children are told, so a child added during their callbacks is entered by
    // addChild itself.
    running_ = true;
    NodeRuntime& runtime = NodeRuntime::current();
    enterFrame_ = runtime.frameNumber();
    runtime.scheduler().nodeEntered(this, enterFrame_);
    runtime.actions().nodeEntered(this, enterFrame_);
    if (touchEnabled_)
        runtime.touches().addTouchHandler(this);
    // The tests skip a child that an earlier sibling's callback has removed, and one that was
    // removed and added again and so has already entered.
    for (const Ref<Node>& child : snapshot(children_))
        if (child->parent_ == this && !child->running_)
            child->onEnter();
}

void Node::onEnterTransitionDidFinish()
{
    for (const Ref<Node>& child : snapshot(children_))
        if (child->parent_ == this && child->running_)
            child->onEnterTransitionDidFinish();
}

void Node::onExit()
{
    // Cleared first, so a child added during the exit calls is not entered into a scene that is
    // being left.
    running_ = false;
    if (touchEnabled_)
        NodeRuntime::current().touches().removeTouchHandler(this);
    // Children go through leaveRunningScene, not straight to onExit, so that each one's held
    // touches are cancelled before it stops.
    for (const Ref<Node>& child : snapshot(children_))
        if (child->parent_ == this && child->running_)
            child->leaveRunningScene();
}

// Its touches end with a cancel first, so that a held button lets go before the node stops
// running.
void Node::leaveRunningScene()
{
    // The cancel or the exit may drop the last reference to this node, which is still used
    // afterwards.
    Ref<Node> self = this;
    if (touchEnabled_)
        NodeRuntime::current().touches().cancelClaims(this);
    // A cancel may already have removed this node.
    if (running_)
        onExit();
}

void Node::cleanup()
{
    // Before the engine is made nothing can have been scheduled or run: there is nothing to stop.
    if (!NodeRuntime::installed())
        return;
    // Stopping its actions may drop the last reference to this node.
    Ref<Node> self = this;
    stopAllActions();
    unscheduleAll();
    // Children are cleaned whether or not they run, since a node outside the scene can hold timers
    // and actions too.
    for (const Ref<Node>& child : snapshot(children_))
        child->cleanup();
}

void Node::setSuspendedTree(bool suspended)
{
    suspended_ = suspended;
    // No overridable code is called on the way, so the list can be walked directly, without a
    // copy.
    for (const Ref<Node>& child : children_)
        child->setSuspendedTree(suspended);
}

// Touches -----------------------------------------------------------------------------------------

void Node::setTouchEnabled(bool enabled)
{
    if (enabled == touchEnabled_)
        return;
    touchEnabled_ = enabled;
    // Outside the running scene the flag is just remembered; onEnter does the registering later.
    if (!running_)
        return;
    TouchDispatcher& dispatcher = NodeRuntime::current().touches();
    if (enabled) {
        dispatcher.addTouchHandler(this);
    } else {
        // What it holds ends with a cancel, so a held button lets go.
        Ref<Node> self = this;
        dispatcher.cancelClaims(this);
        dispatcher.removeTouchHandler(this);
    }
}

// Stores the values only; the dispatcher is not called, and touches still have to be turned on
// separately.
void Node::setTargeted(bool targeted, int priority, bool swallows)
{
    targeted_ = targeted;
    priority_ = priority;
    swallows_ = swallows;
}

// A targeted handler that does not override this claims no touch.
bool Node::touchBegan(const Touch&) { return false; }
void Node::touchMoved(const Touch&) {}
void Node::touchEnded(const Touch&) {}
void Node::touchCancelled(const Touch&) {}
void Node::touchesBegan(const std::vector<Touch>&) {}
void Node::touchesMoved(const std::vector<Touch>&) {}
void Node::touchesEnded(const std::vector<Touch>&) {}
void Node::touchesCancelled(const std::vector<Touch>&) {}

// Scheduling --------------------------------------------------------------------------------------

void Node::scheduleUpdate()
{
    NodeRuntime::current().scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate()
{
    NodeRuntime::current().scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

// The schedule templates arrive here with once false and the time as a repeat interval, the
// scheduleOnce ones with once true and the time as the delay.
void Node::scheduleCall(const MemberCall& call, float interval, bool once)
{
    NodeRuntime::current().scheduler().schedule(this, call, interval, once);
}

void Node::unscheduleCall(const MemberCall& call)
{
    NodeRuntime::current().scheduler().unschedule(this, call);
}

void Node::unscheduleAll()
{
    NodeRuntime::current().scheduler().unscheduleAll(this);
}

// Actions -----------------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    // The action is handed back as it came, so the caller can keep or tag it in the same
    // expression.
    NodeRuntime::current().actions().add(action, this);
    return action;
}

void Node::stopAllActions()
{
    NodeRuntime::current().actions().removeAll(this);
}

void Node::stopAction(Action* action)
{
    NodeRuntime::current().actions().remove(action);
}

void Node::stopActionByTag(int tag)
{
    NodeRuntime::current().actions().removeByTag(this, tag);
}

Action* Node::actionByTag(int tag) const
{
    return NodeRuntime::current().actions().byTag(this, tag);
}

std::size_t Node::numberOfRunningActions() const
{
    return NodeRuntime::current().actions().count(this);
}

// Drawing -----------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, uint8_t parentOpacity)
{
    // An invisible node hides its whole subtree, and its displayed opacity keeps the value of the
    // last visit that drew it. Returning before pushMatrix keeps push and pop paired.
    if (!visible_)
        return;
    parentOpacity_ = parentOpacity;
    // The product is computed as int, so it cannot overflow, and the division rounds down: 128
    // under 128 gives 16384 / 255 = 64, while a parent at 255 leaves the value unchanged.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    renderer.pushMatrix(nodeToParent());
    // Read after displayedOpacity_ is set, because the default opacityForChildren returns that
    // field.
    const uint8_t inherited = opacityForChildren();
    // One index serves both loops: children are sorted by z, so the negative ones come first. With
    // z values -1, 0, 2 the first child is drawn, then this node, then the other two.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i)
        children_[i]->visit(renderer, inherited);
    draw(renderer);
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, inherited);
    renderer.popMatrix();
}

void Node::draw(Renderer&) {}

// Dump --------------------------------------------------------------------------------------------

namespace {

// The node's class name as the compiler knows it, without its namespace.
std::string className(const Node& node)
{
    const char* mangled = typeid(node).name();
    int status = 0;
    // The demangler returns a buffer from malloc, so it is released with free and not delete. If
    // demangling fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    // Only what follows the last "::" is kept, so engine::Menu becomes Menu.
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

} // namespace

// Writes one line per node, indented by two spaces a level, with children below their parent in
// drawing order. A subclass adds its own fields by overriding dumpFields, which runs before the
// line break.
void Node::dump(std::string& out, int depth) const
{
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += className(*this);
    dumpFields(out);
    out += '\n';
    for (const Ref<Node>& child : children_)
        child->dump(out, depth + 1);
}

void Node::dumpFields(std::string& out) const
{
    char text[256];
    // snprintf cuts the text at 255 characters and always ends it, so very large coordinates
    // shorten the line instead of overrunning the buffer.
    std::snprintf(text, sizeof text, " tag=%d z=%d pos=(%.3f,%.3f) size=(%.3f,%.3f) scale=(%.3f,%.3f) rot=%.3f op=%d%s%s",
                  tag_, z_, position_.x, position_.y, contentSize_.width, contentSize_.height, scaleX_, scaleY_,
                  rotation_, opacity_, visible_ ? "" : " hidden", paused_ ? " paused" : "");
    out += text;
}

} // namespace engine
