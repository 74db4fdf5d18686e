// SPX_Rect: four floats x1, y1, x2, y2, mostly read as two corners. Built from an engine
// rectangle, x2 and y2 hold its width and height instead, and getIRect reads them back that way:
// the collide query works on that form.
#pragma once

#include "engine/core/Geometry.h"

class SPX_Rect {
public:
    SPX_Rect() = default;
    explicit SPX_Rect(const engine::Rect* rect);      // (x, y, width, height); null gives zeros
    SPX_Rect(float a, float b, float c, float d) { SetRect(a, b, c, d); }

    void SetRect(float a, float b, float c, float d);   // the four members
    void SetRect2(float x, float y, float w, float h);  // corners (x, y) and (x + w, y + h)

    float GetX() const;                                 // min(x1, x2)
    float GetY() const;                                 // min(y1, y2)
    float GetWidth() const;                             // |x2 - x1|
    float GetHeight() const;                            // |y2 - y1|
    float GetX1() const { return x1_; }
    float GetY1() const { return y1_; }
    float GetX2() const { return x2_; }
    float GetY2() const { return y2_; }

    bool Equals(const SPX_Rect* other) const;           // all four exactly equal; false for null
    bool IsEmpty() const;                               // x1 = x2 or y1 = y2

    void Translate(float dx, float py);                 // x1 += dx, y1 = py - y1
    void Scale(float sx, float sy);                     // x1, x2 by sx; y1, y2 by sy
    void SetRotation(float degrees);                    // no effect
    void Transform(int code);                           // mirror x, mirror y, swap, by the code's bits
    void Normalize();                                   // x1 <= x2 and y1 <= y2

    bool IntersectTest(const SPX_Rect* other) const;    // false for null
    // Closed ranges, corners in any order: touching edges intersect.
    bool IntersectTest(float a, float b, float c, float d) const;

    engine::Rect getIRect() const;                      // origin (x1, y1), size (x2, y2)

private:
    float x1_ = 0;
    float y1_ = 0;
    float x2_ = 0;
    float y2_ = 0;
};
