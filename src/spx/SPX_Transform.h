// SPX_Transform: the eight orientation codes of sprite elements and whole sprites, and their
// composition. Read as bits: 2 mirrors x, 1 mirrors y, 4 then swaps the axes.
#pragma once

using SPX_Transform = int;

enum : int {
    SPX_TRANS_NONE = 0,           // (x, y)
    SPX_TRANS_MIRROR_ROT180 = 1,  // (x, -y): mirror top to bottom
    SPX_TRANS_MIRROR = 2,         // (-x, y): mirror left to right
    SPX_TRANS_ROT180 = 3,         // (-x, -y)
    SPX_TRANS_MIRROR_ROT270 = 4,  // (y, x): transpose
    SPX_TRANS_ROT90 = 5,          // (-y, x): 90 degrees clockwise
    SPX_TRANS_ROT270 = 6,         // (y, -x): 90 degrees anticlockwise
    SPX_TRANS_MIRROR_ROT90 = 7,   // (-y, -x)
    SPX_TRANS_COUNT = 8,
};

// The bits of a code.
constexpr int SPX_TRANS_BIT_MIRROR_Y = 1;
constexpr int SPX_TRANS_BIT_MIRROR_X = 2;
constexpr int SPX_TRANS_BIT_SWAP = 4;

// Elementary steps for SPX_GetRotate.
enum : int {
    SPX_ROTATE_ANTICLOCKWISE = 0,
    SPX_ROTATE_CLOCKWISE = 1,
    SPX_ROTATE_MIRROR_HORIZONTAL = 2,
    SPX_ROTATE_MIRROR_VERTICAL = 3,
    SPX_ROTATE_OP_COUNT = 4,
};

constexpr bool SPX_IsTransform(int code) { return code >= 0 && code < SPX_TRANS_COUNT; }

// first, then second; 0, or 4 (out unchanged) for a code outside 0..7.
int SPX_GetTransform(SPX_Transform first, SPX_Transform second, SPX_Transform& out);
// t, then one elementary step op; 0, or 4 (out unchanged) for t or op out of range.
int SPX_GetRotate(SPX_Transform t, int op, SPX_Transform& out);
