// PackNotices: a file of the pack that cannot be used (missing or damaged: a picture, an atlas, a
// font) is told once, naming it: on standard error at once, and to the player through the notice
// layer from the next frame on, since a picture may be found damaged while a frame is drawn, when
// no node may be added. The game goes on without the file.
#pragma once

#include "engine/scene/Node.h"

#include <set>
#include <string>
#include <vector>

class PackNotices : public engine::Node {
public:
    // At launch, before the first screen is built: watches the pack's files from now on, for as
    // long as the engine's overlay lasts.
    static void watch();
    ~PackNotices() override;

protected:
    friend struct engine::Factory;
    PackNotices();

private:
    void unusable(const std::string& name);
    void tell(float dt);

    std::set<std::string> told_;
    std::vector<std::string> waiting_;   // told on standard error, not yet to the player
};
