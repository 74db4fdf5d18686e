// PicturesAhead: while a screen is built, the pictures of the screens one touch away from it are
// loaded too, so that they decode on the decoding threads and go up to the device between frames
// before the touch that opens them. A screen is known by the atlas it loads. Only the latest
// screen's followers are held here; what no screen holds then goes at the next scene change.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

#include <string>
#include <vector>

class PicturesAhead {
public:
    PicturesAhead() = default;
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    void start();   // listens to the frame cache's atlases
    void stop();

private:
    void atlasAdded(const std::string& name);

    std::vector<engine::Ref<engine::Texture>> held_;
};
