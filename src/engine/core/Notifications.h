// Notifications: named events posted to the observers that registered for them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Notifications {
public:
    using Observer = std::function<void(const std::string& name)>;

    static Notifications& shared();

    int observe(const std::string& name, Observer observer);   // returns an id for remove()
    void remove(int id);
    void post(const std::string& name);                        // calls every observer of name
    const std::vector<std::string>& posted() const { return posted_; }   // every name posted

private:
    struct Entry {
        int id;
        std::string name;
        Observer observer;
    };
    std::vector<Entry> entries_;
    std::vector<std::string> posted_;
    int nextId_ = 1;
};

} // namespace engine
