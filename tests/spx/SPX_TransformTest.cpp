/*
 * Checks the lookup of combined orientation codes against a small model that applies a code to a
 * point. A code is a mix of mirrors and an axis swap, so two applied in turn equal one code again,
 * which the model finds by its effect on (1, 0) and (0, 1). Fixed values then guard against the
 * model and the lookup being wrong in the same way.
 */
#include "spx/SPX_Result.h"
#include "spx/SPX_Transform.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace {

using P = std::pair<int, int>;

// What each code does to a point of the file's downward-y space.
P Apply(int code, P p)
{
    // Bit 0 negates y, bit 1 negates x, and bit 2 swaps the two afterwards. Code 5 takes (3, 4) to
    // (-4, 3); swapping first would give code 6's result instead.
    const auto [x, y] = p;
    switch (code) {
    case 0: return {x, y};
    case 1: return {x, -y};
    case 2: return {-x, y};
    case 3: return {-x, -y};
    case 4: return {y, x};
    case 5: return {-y, x};
    case 6: return {y, -x};
    default: return {-y, -x};
    }
}

// The code whose effect is the given one on two independent points.
int CodeOf(P a, P b)
{
    // The codes are linear, so their effect on the two unit points decides their effect
    // everywhere.
    for (int code = 0; code < SPX_TRANS_COUNT; ++code)
        if (Apply(code, {1, 0}) == a && Apply(code, {0, 1}) == b)
            return code;
    return -1;
}

TEST(SPX_Transform, CompositionIsFirstThenSecondOnPoints)
{
    for (int first = 0; first < SPX_TRANS_COUNT; ++first) {
        for (int second = 0; second < SPX_TRANS_COUNT; ++second) {
            // -1 is no code, so a result left unwritten is caught.
            SPX_Transform out = -1;
            ASSERT_EQ(SPX_GetTransform(first, second, out), SPX_OK);
            EXPECT_EQ(out, CodeOf(Apply(second, Apply(first, {1, 0})), Apply(second, Apply(first, {0, 1}))))
                << first << " then " << second;
        }
    }
}

TEST(SPX_Transform, StepsAreCompositionsWithTheElementaryCodes)
{
    // Anticlockwise is (y, -x), clockwise (-y, x), then the two mirrors.
    const std::array<int, SPX_ROTATE_OP_COUNT> stepCode {6, 5, 2, 1};
    for (int t = 0; t < SPX_TRANS_COUNT; ++t) {
        for (int op = 0; op < SPX_ROTATE_OP_COUNT; ++op) {
            SPX_Transform rotated = -1, composed = -1;
            ASSERT_EQ(SPX_GetRotate(t, op, rotated), SPX_OK);
            SPX_GetTransform(t, stepCode[static_cast<std::size_t>(op)], composed);
            EXPECT_EQ(rotated, composed) << t << " op " << op;
        }
    }
}

TEST(SPX_Transform, KnownValuesAndCycles)
{
    SPX_Transform out = 0;
    SPX_GetTransform(5, 5, out);
    EXPECT_EQ(out, 3);
    // Order matters: 2 then 5 is 7, while 5 then 2 is 4.
    SPX_GetTransform(2, 5, out);
    EXPECT_EQ(out, 7);
    SPX_GetTransform(5, 2, out);
    EXPECT_EQ(out, 4);

    SPX_Transform t = 0;
    std::array<int, 4> seen {};
    for (int& code : seen) {
        // t is input and output at once, so the lookup must finish reading it before writing.
        SPX_GetRotate(t, SPX_ROTATE_CLOCKWISE, t);
        code = t;
    }
    EXPECT_EQ(seen, (std::array<int, 4>{5, 3, 6, 0}));

    for (int start = 0; start < SPX_TRANS_COUNT; ++start) {
        for (int op : {SPX_ROTATE_MIRROR_HORIZONTAL, SPX_ROTATE_MIRROR_VERTICAL}) {
            SPX_Transform m = start;
            SPX_GetRotate(m, op, m);
            SPX_GetRotate(m, op, m);
            EXPECT_EQ(m, start);
        }
    }
}

TEST(SPX_Transform, OutOfRangeGivesFourAndLeavesTheOutputAlone)
{
    // Each pair has one valid value, so both arguments are shown to be checked on their own.
    const std::array<std::pair<int, int>, 4> badPairs {{{8, 0}, {0, 8}, {-1, 3}, {3, -1}}};
    for (const auto& [a, b] : badPairs) {
        SPX_Transform out = 42;
        EXPECT_EQ(SPX_GetTransform(a, b, out), SPX_ERR_NOT_FOUND);
        EXPECT_EQ(out, 42);
    }
    const std::array<std::pair<int, int>, 4> badSteps {{{8, 0}, {-1, 0}, {0, 4}, {0, -1}}};
    for (const auto& [t, op] : badSteps) {
        SPX_Transform out = 42;
        EXPECT_EQ(SPX_GetRotate(t, op, out), SPX_ERR_NOT_FOUND);
        EXPECT_EQ(out, 42);
    }
}

} // namespace
