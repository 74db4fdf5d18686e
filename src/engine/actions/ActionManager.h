// ActionManager: the running actions of every node, advanced in step 3 of each frame in the order
// they were run. A running action retains its target.
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Node;

class ActionManager {
public:
    void add(Action* action, Node* target);
    void remove(Action* action);
    void removeAll(Node* target);
    void removeByTag(Node* target, int tag);
    Action* byTag(const Node* target, int tag) const;
    std::size_t count(const Node* target) const;
    void nodeEntered(Node* target, unsigned long frame);

    void advance(unsigned long frame);
    void clear();

private:
    struct Entry {
        Ref<Action> action;
        Ref<Node> target;
        unsigned long activeFrom = 0;
        bool started = false;
        bool dead = false;
    };
    void compact();

    std::vector<Entry> entries_;
    std::vector<Entry> graveyard_;   // reused, so that steady frames allocate nothing
    int running_ = 0;
};

} // namespace engine
