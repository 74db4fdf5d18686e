/*
 * Keeps a list of running actions paired with their nodes and steps each live one by a fixed
 * frame. Removal marks an entry dead and stops its action; compact() later takes the entry out,
 * only while running_ is zero, so indices hold when callbacks add or remove actions during
 * advance(). running_ is a count because the release of dead entries raises it too.
 */
#include "engine/actions/ActionManager.h"

#include "engine/core/CompactDead.h"
#include "engine/core/FrameTime.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeRuntime.h"

namespace engine {

void ActionManager::add(Action* action, Node* target)
{
    if (!action || !target)
        return;
    Entry entry;
    entry.action = action;
    entry.target = target;
    // With frame number 10 the entry gets 11, so advance(10) skips it.
    entry.activeFrom = NodeRuntime::current().frameNumber() + 1;
    entries_.push_back(std::move(entry));
    // Started at once, so that actions that set a value the moment they are run (fades) show it
    // in the first drawn frame.
    entries_.back().started = true;
    // The entry is listed before this call, so byTag() and remove() already find the action if
    // start() reaches back here.
    action->start(target);
}

void ActionManager::remove(Action* action)
{
    for (Entry& e : entries_)
        if (!e.dead && e.action == action) {
            e.dead = true;
            e.action->stop();
        }
    if (!running_)
        compact();
}

void ActionManager::removeAll(Node* target)
{
    for (Entry& e : entries_)
        if (!e.dead && e.target == target) {
            e.dead = true;
            e.action->stop();
        }
    if (!running_)
        compact();
}

// Ends at the first live match, the one run earliest; another action with the same tag on this
// node keeps running.
void ActionManager::removeByTag(Node* target, int tag)
{
    for (Entry& e : entries_)
        if (!e.dead && e.target == target && e.action->tag() == tag) {
            e.dead = true;
            e.action->stop();
            break;
        }
    if (!running_)
        compact();
}

Action* ActionManager::byTag(const Node* target, int tag) const
{
    for (const Entry& e : entries_)
        if (!e.dead && e.target.get() == target && e.action->tag() == tag)
            return e.action.get();
    return nullptr;
}

std::size_t ActionManager::count(const Node* target) const
{
    std::size_t n = 0;
    for (const Entry& e : entries_)
        if (!e.dead && e.target.get() == target)
            ++n;
    return n;
}

// Moves activeFrom later, never earlier: in frame 10 an entry with 8 gets 11, and one with 12
// keeps it.
void ActionManager::nodeEntered(Node* target, unsigned long frame)
{
    for (Entry& e : entries_)
        if (e.target == target && e.activeFrom < frame + 1)
            e.activeFrom = frame + 1;
}

void ActionManager::advance(unsigned long frame)
{
    ++running_;
    // Actions added by callbacks land past this count and wait for a later advance.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.dead || frame < e.activeFrom || !e.target->canAdvance())
            continue;
        Ref<Action> action = e.action;
        Ref<Node> target = e.target;
        action->advance(kFrameSeconds);
        // The callback may have stopped it, or run more actions (the vector may have moved).
        Entry& after = entries_[i];
        if (action->isDone() && !after.dead)
            after.dead = true;
    }
    --running_;
    if (!running_)
        compact();
}

void ActionManager::compact()
{
    compactDead(entries_, graveyard_, running_);
}

void ActionManager::clear()
{
    std::vector<Entry> entries;
    // Emptied first, so a stop() that reaches back into the manager finds no entries and cannot
    // disturb the loop.
    entries.swap(entries_);
    for (Entry& e : entries)
        if (!e.dead)
            e.action->stop();
}

} // namespace engine
