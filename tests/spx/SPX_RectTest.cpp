/*
 * Pins down integer rectangles whose second pair of values is read either as the opposite corner
 * or as a width and height, depending on the methods used. Where an engine rectangle is loaded for
 * the collide path, the pair is a size; the other tests use corners.
 */
#include "spx/SPX_Rect.h"

#include <gtest/gtest.h>

namespace {

TEST(SPX_Rect, EngineRectangleRoundTripThroughTheCollidePath)
{
    // Scaling gives (20, 120, 40, 80). Translate then adds x but subtracts y from its argument,
    // 300 - 120 = 180, and leaves the size alone.
    const engine::Rect stored(10, 60, 20, 40);
    SPX_Rect r(&stored);
    r.Transform(0);
    r.Scale(2, 2);
    r.Translate(100, 300);
    EXPECT_EQ(r.GetX1(), 120);
    EXPECT_EQ(r.GetY1(), 180);
    EXPECT_EQ(r.GetX2(), 40);
    EXPECT_EQ(r.GetY2(), 80);
    EXPECT_EQ(r.getIRect(), engine::Rect(120, 180, 40, 80));

    const SPX_Rect none(static_cast<const engine::Rect*>(nullptr));
    const SPX_Rect zero;
    EXPECT_TRUE(none.Equals(&zero));
}

TEST(SPX_Rect, TransformBits)
{
    struct Case {
        int code;
        SPX_Rect expected;
    };
    // Bit 1 turns x into -(x + width), here -(10 + 20) = -30; bit 0 negates y without using the
    // height; bit 2 then swaps x with y and width with height. Code 6 thus gives (60, -30, 40,
    // 20).
    const engine::Rect stored(10, 60, 20, 40);
    const Case cases[] = {
        {0, {10, 60, 20, 40}},
        {1, {10, -60, 20, 40}},
        {2, {-30, 60, 20, 40}},
        {3, {-30, -60, 20, 40}},
        {4, {60, 10, 40, 20}},
        {5, {-60, 10, 40, 20}},
        {6, {60, -30, 40, 20}},
        {7, {-60, -30, 40, 20}},
    };
    for (const Case& c : cases) {
        SPX_Rect r(&stored);
        r.Transform(c.code);
        EXPECT_TRUE(r.Equals(&c.expected)) << "code " << c.code << ": " << r.GetX1() << ", " << r.GetY1()
                                           << ", " << r.GetX2() << ", " << r.GetY2();
    }
}

TEST(SPX_Rect, CornersSizesAndNormalize)
{
    SPX_Rect r;
    r.SetRect2(5, 6, 10, 20);
    EXPECT_EQ(r.GetX2(), 15);
    EXPECT_EQ(r.GetY2(), 26);
    r.SetRect(15, 26, 5, 6);
    EXPECT_EQ(r.GetX(), 5);
    EXPECT_EQ(r.GetY(), 6);
    EXPECT_EQ(r.GetWidth(), 10);
    EXPECT_EQ(r.GetHeight(), 20);
    r.SetRotation(90);
    r.Normalize();
    EXPECT_EQ(r.GetX1(), 5);
    EXPECT_EQ(r.GetY1(), 6);
    EXPECT_EQ(r.GetX2(), 15);
    EXPECT_EQ(r.GetY2(), 26);
    EXPECT_FALSE(r.IsEmpty());
    EXPECT_TRUE(SPX_Rect(3, 1, 3, 9).IsEmpty());
    EXPECT_TRUE(SPX_Rect(1, 4, 9, 4).IsEmpty());
}

TEST(SPX_Rect, IntersectionIsClosedAndOrderFree)
{
    const SPX_Rect a(0, 0, 10, 10);
    // edge shares just the line x = 10 with a, and corner just the point (10, 10); touching counts
    // as meeting.
    const SPX_Rect edge(10, 0, 20, 10);
    const SPX_Rect corner(20, 20, 10, 10);   // corners given the other way round
    const SPX_Rect apart(11, 0, 20, 10);
    EXPECT_TRUE(a.IntersectTest(&edge));
    EXPECT_TRUE(a.IntersectTest(&corner));
    EXPECT_FALSE(a.IntersectTest(&apart));
    EXPECT_TRUE(a.IntersectTest(5, 5, 6, 6));
    EXPECT_FALSE(a.IntersectTest(nullptr));
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_FALSE(a.Equals(&edge));
}

} // namespace
