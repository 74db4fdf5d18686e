// Texture: a picture the renderer can draw, the size of its image (one pixel is one design point).
// It keeps its premultiplied pixels and the file they came from, so that a renderer can upload it
// again after the GL context was lost.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"
#include "engine/render/Image.h"

#include <memory>
#include <string>

namespace engine {

class Texture : public Object {
public:
    // Takes straight-alpha pixels and premultiplies them.
    static Texture* create(Image image, std::string path = {});

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    Size size() const { return {static_cast<float>(image_.width), static_cast<float>(image_.height)}; }
    const std::string& path() const { return path_; }   // the file, empty for generated pictures
    const Image& pixels() const { return image_; }      // premultiplied RGBA
    void replacePixels(Image image);                    // straight alpha; marks the upload stale

    // Renderer-side state: a handle and the context generation it belongs to.
    unsigned deviceHandle = 0;
    unsigned deviceGeneration = 0;
    unsigned version = 1;   // bumped when the pixels change
    std::shared_ptr<void> deviceObject;   // the renderer's record of the upload, dropped with the texture

private:
    friend struct Factory;
    Texture(Image image, std::string path);

    Image image_;
    std::string path_;
};

} // namespace engine
