/*
 * Zero-duration actions that do their whole work in progress(): one makes a callback, the others
 * set visibility or position on the target. The progress value is ignored throughout.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

Call* Call::create(const MemberCall& call) { return makeAutoreleased<Call>(call); }
Call* Call::create(std::function<void(Node*)> fn) { return makeAutoreleased<Call>(std::move(fn)); }

Call::Call(const MemberCall& call) : Action(0), call_(call), callTarget_(call.target()) {}
Call::Call(std::function<void(Node*)> fn) : Action(0), fn_(std::move(fn)) {}

void Call::progress(double)
{
    // The callback may remove the target or stop this action: keep both, and the object called,
    // alive through it.
    Ref<Node> target = this->target();
    Ref<Action> self = this;
    if (call_) {
        // Holding the object here keeps it alive through the call, and it is null once the object
        // is gone. An object that isn't a node has no running state to test, so it is called
        // whenever it still exists.
        const Ref<Object> object = callTarget_.get();
        const auto* node = dynamic_cast<const Node*>(object.get());
        if (object && (!node || node->isRunning()))
            call_(target.get());
    } else if (fn_) {
        fn_(target.get());
    }
}

Show* Show::create() { return makeAutoreleased<Show>(); }
void Show::progress(double) { target()->setVisible(true); }

Hide* Hide::create() { return makeAutoreleased<Hide>(); }
void Hide::progress(double) { target()->setVisible(false); }

Place* Place::create(const Point& position) { return makeAutoreleased<Place>(position); }
void Place::progress(double) { target()->setPosition(position_); }

} // namespace engine
