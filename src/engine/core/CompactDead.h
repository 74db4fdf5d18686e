// compactDead: drops the entries marked dead from a list of the frame loop (running actions,
// scheduled steps and timers), keeping the order of the rest.
#pragma once

#include <utility>
#include <vector>

namespace engine {

// The dead entries go into graveyard first and are released last, with running raised meanwhile:
// a release may destroy a node whose destructor reaches back into the list's owner, which then
// marks entries dead without compacting under this walk. graveyard is kept, so that steady frames
// allocate nothing.
template <class Entry>
void compactDead(std::vector<Entry>& list, std::vector<Entry>& graveyard, int& running)
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].dead)
            graveyard.push_back(std::move(list[i]));
        else if (out++ != i)
            list[out - 1] = std::move(list[i]);
    }
    list.resize(out);
    ++running;
    graveyard.clear();
    --running;
}

} // namespace engine
