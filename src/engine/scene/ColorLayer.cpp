/*
 * Draws a rectangle of its content size in one colour, without a texture. The constructor splits
 * the given colour into the node's colour and opacity, and drawing joins them again using the
 * opacity after inheritance.
 */
#include "engine/scene/ColorLayer.h"

#include "engine/render/Renderer.h"

namespace engine {

ColorLayer* ColorLayer::create(const Color4B& color)
{
    return makeAutoreleased<ColorLayer>(color, Size(kDesignWidth, kDesignHeight));
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height)
{
    return makeAutoreleased<ColorLayer>(color, Size(width, height));
}

ColorLayer::ColorLayer(const Color4B& color, const Size& size)
{
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(size);
}

void ColorLayer::draw(Renderer& renderer)
{
    const uint8_t a = displayedOpacity();
    if (a == 0)
        return;
    // The renderer gets colour premultiplied by alpha: red 200 at alpha 128 becomes 200 * 128 /
    // 255 = 100.
    const Color4B c {static_cast<uint8_t>(color().r * a / 255), static_cast<uint8_t>(color().g * a / 255),
                     static_cast<uint8_t>(color().b * a / 255), a};
    const float w = contentSize().width, h = contentSize().height;
    const Vertex corners[4] = {{{0, 0}, 0, 0, c}, {{w, 0}, 0, 0, c}, {{w, h}, 0, 0, c}, {{0, h}, 0, 0, c}};
    renderer.quad(nullptr, corners);
}

uint8_t ColorLayer::opacityForChildren() const
{
    // The fill's alpha is the layer's own: children are drawn under the parent's opacity only.
    return parentDrawnOpacity();
}

} // namespace engine
