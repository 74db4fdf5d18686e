/*
 * Holds four floats that its methods read in one of two ways. The getters, IsEmpty, Normalize and
 * IntersectTest take them as two corners, while Transform and Translate take x2 and y2 as a width
 * and height. A caller has to keep to one reading throughout.
 */
#include "spx/SPX_Rect.h"

#include "spx/SPX_Transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

SPX_Rect::SPX_Rect(const engine::Rect* rect)
{
    if (rect)
        SetRect(rect->origin.x, rect->origin.y, rect->size.width, rect->size.height);
}

void SPX_Rect::SetRect(float a, float b, float c, float d)
{
    x1_ = a;
    y1_ = b;
    x2_ = c;
    y2_ = d;
}

void SPX_Rect::SetRect2(float x, float y, float w, float h)
{
    SetRect(x, y, x + w, y + h);
}

float SPX_Rect::GetX() const { return std::min(x1_, x2_); }
float SPX_Rect::GetY() const { return std::min(y1_, y2_); }
float SPX_Rect::GetWidth() const { return std::fabs(x2_ - x1_); }
float SPX_Rect::GetHeight() const { return std::fabs(y2_ - y1_); }

bool SPX_Rect::Equals(const SPX_Rect* other) const
{
    return other && x1_ == other->x1_ && y1_ == other->y1_ && x2_ == other->x2_ && y2_ == other->y2_;
}

bool SPX_Rect::IsEmpty() const
{
    return x1_ == x2_ || y1_ == y2_;
}

// Only the origin moves, since x2 and y2 are sizes here. y1 also turns from downward to upward:
// with py 100, 20 becomes 80.
void SPX_Rect::Translate(float dx, float py)
{
    x1_ += dx;
    y1_ = py - y1_;
}

void SPX_Rect::Scale(float sx, float sy)
{
    x1_ *= sx;
    x2_ *= sx;
    y1_ *= sy;
    y2_ *= sy;
}

void SPX_Rect::SetRotation(float) {}

void SPX_Rect::Transform(int code)
{
    // The new left edge is the negated right edge: x1 10 with width 30 spans 10 to 40, mirrored
    // -40 to -10, so x1 becomes -40.
    if (code & SPX_TRANS_BIT_MIRROR_X)
        x1_ = -x1_ - x2_;
    if (code & SPX_TRANS_BIT_MIRROR_Y)
        y1_ = -y1_;
    if (code & SPX_TRANS_BIT_SWAP) {
        std::swap(x1_, y1_);
        std::swap(x2_, y2_);
    }
}

void SPX_Rect::Normalize()
{
    if (x1_ > x2_)
        std::swap(x1_, x2_);
    if (y1_ > y2_)
        std::swap(y1_, y2_);
}

bool SPX_Rect::IntersectTest(const SPX_Rect* other) const
{
    return other && IntersectTest(other->x1_, other->y1_, other->x2_, other->y2_);
}

bool SPX_Rect::IntersectTest(float a, float b, float c, float d) const
{
    const float left = std::min(a, c), right = std::max(a, c);
    const float bottom = std::min(b, d), top = std::max(b, d);
    // Two closed ranges meet when each starts no later than the other ends; both axes must meet.
    return left <= std::max(x1_, x2_) && std::min(x1_, x2_) <= right
        && bottom <= std::max(y1_, y2_) && std::min(y1_, y2_) <= top;
}

engine::Rect SPX_Rect::getIRect() const
{
    return {x1_, y1_, x2_, y2_};
}
