// ColorLayer: a layer filled with one colour. Its opacity is the fill's alpha only and does not
// pass to its children.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class ColorLayer : public Layer {
public:
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, float width, float height);

    void draw(Renderer& renderer) override;
    uint8_t opacityForChildren() const override;

protected:
    friend struct Factory;
    ColorLayer(const Color4B& color, const Size& size);
};

} // namespace engine
