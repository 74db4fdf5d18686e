/*
 * Keeps observers in registration order and calls the matching ones synchronously inside post().
 */
#include "engine/core/Notifications.h"

#include <algorithm>

namespace engine {

Notifications& Notifications::shared()
{
    static Notifications notifications;
    return notifications;
}

int Notifications::observe(const std::string& name, Observer observer)
{
    // Ids count up from 1 and are not reused, so removing one twice does nothing.
    entries_.push_back({nextId_, name, std::move(observer)});
    return nextId_++;
}

void Notifications::remove(int id)
{
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }),
                   entries_.end());
}

void Notifications::post(const std::string& name)
{
    posted_.push_back(name);
    // Observers may register or remove others while being called: walk a copy.
    const std::vector<Entry> entries = entries_;
    // An observer removed during this post is still called; one added waits for the next.
    for (const Entry& entry : entries)
        if (entry.name == name)
            entry.observer(name);
}

} // namespace engine
