// The rotation's sine and cosine: whole quarter turns come off exactly, so right angles are exact
// and every other angle agrees with the plain formula to the float's precision.
#include "engine/core/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using engine::Affine;

TEST(AffineRotation, AgreesWithThePlainFormulaAndIsExactAtRightAngles)
{
    struct Case {
        float degrees;
        bool rightAngle;
    };
    const Case cases[] = {{0, true},     {90, true},    {180, true},  {270, true},   {360, true},  {-90, true},
                          {-450, true},  {1e6f, false}, {30, false},  {45, false},   {44.9f, false},
                          {45.1f, false}, {89.5f, false}, {135, false}, {225.25f, false}, {-30, false},
                          {-135, false}, {725, false},  {359.99f, false}, {-1e5f + 0.5f, false}};
    for (const Case& c : cases) {
        const Affine t = Affine::rotationClockwise(c.degrees);
        const double r = -static_cast<double>(c.degrees) * M_PI / 180.0;
        EXPECT_NEAR(t.a, std::cos(r), 2e-7) << c.degrees;
        EXPECT_NEAR(t.b, std::sin(r), 2e-7) << c.degrees;
        EXPECT_EQ(t.c, -t.b) << c.degrees;
        EXPECT_EQ(t.d, t.a) << c.degrees;
        if (c.rightAngle) {
            // One of the two is exactly zero, the other exactly one in size.
            EXPECT_EQ(std::fabs(t.a) + std::fabs(t.b), 1.0f) << c.degrees;
            EXPECT_EQ(t.a * t.b, 0.0f) << c.degrees;
        }
    }
    // Clockwise: a quarter turn takes +x to -y.
    const engine::Point turned = Affine::rotationClockwise(90).apply({1, 0});
    EXPECT_EQ(turned.x, 0.0f);
    EXPECT_EQ(turned.y, -1.0f);
}

TEST(AffineRotation, AnAngleBeyondReachOrNotANumberGoesInWhole)
{
    const Affine huge = Affine::rotationClockwise(3e9f);
    const double r = -3e9 * M_PI / 180.0;
    EXPECT_NEAR(huge.a, std::cos(r), 2e-7);
    EXPECT_NEAR(huge.b, std::sin(r), 2e-7);
    const Affine nan = Affine::rotationClockwise(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(nan.a) && std::isnan(nan.b));
    const Affine infinite = Affine::rotationClockwise(std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(infinite.a) && std::isnan(infinite.b));
}

} // namespace
