// MotionStreak: a trail of a texture behind a moving node. Each frame the streak takes its
// position (in its parent's space) as a new point when it has moved at least the minimum segment;
// points fade out over the fade time. The trail is drawn as a strip of the given width and colour.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace engine {

class MotionStreak : public Node {
public:
    static MotionStreak* create(float fade, float minSegment, float width, const Color3B& color,
                                const std::string& textureFile);

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, uint8_t parentOpacity) override;
    void reset();                                  // forgets the trail
    std::size_t pointCount() const { return points_.size(); }

protected:
    friend struct Factory;
    MotionStreak(float fade, float minSegment, float width, const Color3B& color, Texture* texture);

private:
    struct TrailPoint {
        Point position;   // parent space
        float age;        // seconds
    };

    float fade_;
    float minSegment_;
    float width_;
    Ref<Texture> texture_;
    std::vector<TrailPoint> points_;
    std::vector<Vertex> strip_;
};

} // namespace engine
