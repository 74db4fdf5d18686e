/*
 * Records where the node has been and draws the record as a fading ribbon. The update ages the
 * points, drops the expired ones and adds the current position if it is far enough from the last;
 * visit turns the points into triangles. It replaces the base visit, so neither draw nor the
 * children's visit is called. Points are kept oldest first.
 */
#include "engine/scene/MotionStreak.h"

#include "engine/render/TextureCache.h"

#include <cmath>

namespace engine {

MotionStreak* MotionStreak::create(float fade, float minSegment, float width, const Color3B& color,
                                   const std::string& textureFile)
{
    return makeAutoreleased<MotionStreak>(fade, minSegment, width, color, TextureCache::shared().get(textureFile));
}

// fade_ must be above zero because visit divides by it.
MotionStreak::MotionStreak(float fade, float minSegment, float width, const Color3B& color, Texture* texture)
    : fade_(fade > 0 ? fade : 0.01f), minSegment_(minSegment), width_(width), texture_(texture)
{
    setColor(color);
    points_.reserve(256);
    strip_.reserve(256 * 6);
}

void MotionStreak::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::reset()
{
    points_.clear();
}

void MotionStreak::update(float dt)
{
    std::size_t kept = 0;
    for (TrailPoint& p : points_) {
        p.age += dt;
        // Survivors move to the front in their old order; kept never passes the point being read.
        if (p.age < fade_)
            points_[kept++] = p;
    }
    points_.resize(kept);
    const Point head = position();
    if (points_.empty()) {
        points_.push_back({head, 0});
        return;
    }
    const Point d = head - points_.back().position;
    if (std::sqrt(d.x * d.x + d.y * d.y) >= minSegment_)
        points_.push_back({head, 0});
}

void MotionStreak::visit(Renderer& renderer, uint8_t parentOpacity)
{
    // A ribbon needs two points, and n - 1 below would be zero with one.
    if (!isVisible() || points_.size() < 2)
        return;
    // The trail lies in the parent's space, which is the top of the stack here.
    const float opacity = static_cast<float>(this->opacity()) * parentOpacity / 255.0f;
    const std::size_t n = points_.size();
    strip_.clear();
    const auto edge = [&](std::size_t i, Vertex& left, Vertex& right) {
        // The direction at a point runs from its previous to its next neighbour; an end point
        // stands in for the neighbour it lacks.
        const Point a = points_[i == 0 ? 0 : i - 1].position;
        const Point b = points_[i + 1 < n ? i + 1 : n - 1].position;
        Point dir = b - a;
        const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        // Coinciding neighbours give no direction, so the x axis is used.
        dir = len > 0 ? dir * (1.0f / len) : Point(1, 0);
        const Point normal {-dir.y * width_ * 0.5f, dir.x * width_ * 0.5f};
        const float life = 1.0f - points_[i].age / fade_;
        // At age 0.25 with fade 1 and opacity 255, alpha is lround(191.25) = 191.
        const auto alpha = static_cast<uint8_t>(std::lround(std::max(0.0f, life) * opacity));
        const Color4B c {static_cast<uint8_t>(color().r * alpha / 255), static_cast<uint8_t>(color().g * alpha / 255),
                         static_cast<uint8_t>(color().b * alpha / 255), alpha};
        const float u = static_cast<float>(i) / static_cast<float>(n - 1);
        left = {points_[i].position + normal, u, 0, c};
        right = {points_[i].position - normal, u, 1, c};
    };
    Vertex l0, r0, l1, r1;
    edge(0, l0, r0);
    for (std::size_t i = 1; i < n; ++i) {
        edge(i, l1, r1);
        // Two triangles per segment, sharing the diagonal from l0 to r1.
        strip_.insert(strip_.end(), {l0, r0, r1, l0, r1, l1});
        l0 = l1;
        r0 = r1;
    }
    renderer.triangles(texture_.get(), strip_.data(), strip_.size(), BlendMode::Premultiplied);
}

} // namespace engine
