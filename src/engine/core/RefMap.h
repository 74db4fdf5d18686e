// RefMap<T>: a string-keyed dictionary that keeps a reference to each object it holds.
#pragma once

#include "engine/core/Ref.h"

#include <map>
#include <string>

namespace engine {

template <class T>
class RefMap {
public:
    T* find(const std::string& key) const        // the object under key, or null
    {
        auto it = items_.find(key);
        return it == items_.end() ? nullptr : it->second.get();
    }
    void set(const std::string& key, T* object) { items_[key] = Ref<T>(object); }
    bool remove(const std::string& key) { return items_.erase(key) > 0; }
    void clear() { items_.clear(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    // Drops every object that nobody but this map holds; returns how many went.
    std::size_t removeUnused()
    {
        std::size_t removed = 0;
        for (auto it = items_.begin(); it != items_.end();) {
            if (it->second->refCount() == 1) {
                it = items_.erase(it);
                ++removed;
            } else {
                ++it;
            }
        }
        return removed;
    }

private:
    std::map<std::string, Ref<T>> items_;
};

} // namespace engine
