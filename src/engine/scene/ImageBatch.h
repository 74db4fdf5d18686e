// ImageBatch: a node whose children are sprites of one texture, drawn together.
#pragma once

#include "engine/scene/Node.h"
#include "engine/render/Texture.h"

#include <string>

namespace engine {

class ImageBatch : public Node {
public:
    static ImageBatch* create(const std::string& file);   // an empty batch when the file is missing
    static ImageBatch* createWithTexture(Texture* texture);

    Texture* texture() const { return texture_.get(); }

protected:
    friend struct Factory;
    explicit ImageBatch(Texture* texture);

private:
    Ref<Texture> texture_;
};

} // namespace engine
