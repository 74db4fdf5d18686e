// Points, sizes, rectangles, colours and 2D affine transforms in design points.
#pragma once

#include <cstdint>

namespace engine {

// The design area every host stretches to its whole surface.
constexpr float kDesignWidth = 800;
constexpr float kDesignHeight = 480;

struct Point {
    float x = 0;
    float y = 0;
    Point() = default;
    constexpr Point(float x_, float y_) : x(x_), y(y_) {}
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    Point operator*(float s) const { return {x * s, y * s}; }
    bool operator==(Point o) const { return x == o.x && y == o.y; }
    bool operator!=(Point o) const { return !(*this == o); }
};

// The middle of the design area.
constexpr Point kDesignCentre {kDesignWidth / 2, kDesignHeight / 2};

struct Size {
    float width = 0;
    float height = 0;
    Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool operator==(Size o) const { return width == o.width && height == o.height; }
    bool operator!=(Size o) const { return !(*this == o); }
};

struct Rect {
    Point origin;
    Size size;
    Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float minX() const { return origin.x; }
    float minY() const { return origin.y; }
    float maxX() const { return origin.x + size.width; }
    float maxY() const { return origin.y + size.height; }
    // Closed on the low edges, open on the high ones, so adjacent rectangles never share a point.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    bool intersects(const Rect& o) const
    {
        return minX() < o.maxX() && o.minX() < maxX() && minY() < o.maxY() && o.minY() < maxY();
    }
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine identity() { return {}; }
    static Affine translation(float x, float y) { Affine t; t.tx = x; t.ty = y; return t; }
    static Affine scaling(float sx, float sy) { Affine t; t.a = sx; t.d = sy; return t; }
    static Affine rotationClockwise(float degrees);

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ other: applies other first, then this.
    Affine operator*(const Affine& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float determinant() const { return a * d - b * c; }
    bool invertible() const { return determinant() != 0; }
    Affine inverse() const;   // identity when singular; check invertible() first
};

} // namespace engine
