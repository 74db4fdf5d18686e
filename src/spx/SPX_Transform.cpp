/*
 * Composes orientation codes by table lookup, checking them first so that an invalid code returns
 * an error before it can index a table.
 */
#include "spx/SPX_Transform.h"

#include "spx/SPX_Result.h"

#include <array>

namespace {

using Row = std::array<SPX_Transform, SPX_TRANS_COUNT>;

// Row = first code, column = second code.
constexpr std::array<Row, SPX_TRANS_COUNT> kCompose {{
    {0, 1, 2, 3, 4, 5, 6, 7},
    {1, 0, 3, 2, 5, 4, 7, 6},
    {2, 3, 0, 1, 6, 7, 4, 5},
    {3, 2, 1, 0, 7, 6, 5, 4},
    {4, 6, 5, 7, 0, 2, 1, 3},
    {5, 7, 4, 6, 1, 3, 0, 2},
    {6, 4, 7, 5, 2, 0, 3, 1},
    {7, 5, 6, 4, 3, 1, 2, 0},
}};

// Row = current code, column = step: anticlockwise, clockwise, mirror left-right, mirror top-bottom.
constexpr std::array<std::array<SPX_Transform, SPX_ROTATE_OP_COUNT>, SPX_TRANS_COUNT> kRotate {{
    {6, 5, 2, 1},
    {7, 4, 3, 0},
    {4, 7, 0, 3},
    {5, 6, 1, 2},
    {1, 2, 5, 6},
    {0, 3, 4, 7},
    {3, 0, 7, 4},
    {2, 1, 6, 5},
}};

} // namespace

// The order of the codes matters: kCompose[5][2] is 4, as (x, y) becomes (-y, x) and then (y, x),
// while kCompose[2][5] is 7.
int SPX_GetTransform(SPX_Transform first, SPX_Transform second, SPX_Transform& out)
{
    if (!SPX_IsTransform(first) || !SPX_IsTransform(second))
        return SPX_ERR_NOT_FOUND;
    out = kCompose[first][second];
    return SPX_OK;
}

// The kRotate columns repeat columns 6, 5, 2 and 1 of kCompose, so a change to one table has to be
// carried into the other.
int SPX_GetRotate(SPX_Transform t, int op, SPX_Transform& out)
{
    if (!SPX_IsTransform(t) || op < 0 || op >= SPX_ROTATE_OP_COUNT)
        return SPX_ERR_NOT_FOUND;
    out = kRotate[t][op];
    return SPX_OK;
}
