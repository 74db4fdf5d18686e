#!/usr/bin/env python3
"""Writes the hand-made seed files of the sprite parser fuzzer into seeds/."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def header(version=10):
    return b"SPX3" + struct.pack(">B", version)


def s16(*values):
    return struct.pack(">" + "h" * len(values), *values)


def bitmaps(*ids):
    return s16(len(ids)) + b"".join(s16(i, 64, 32) for i in ids)


def tile_list(bitmap_id, tiles):
    out = struct.pack(">B", 2) + s16(bitmap_id, len(tiles))
    for t in tiles:
        out += s16(*t)
    return out


def grid(bitmap_id):
    return struct.pack(">B", 1) + s16(bitmap_id, 8, 8, 2, 3)


def frame(elements, collides):
    out = struct.pack(">i", 7) + s16(-8, -16, 8, 0) + s16(len(elements))
    for tile_set, tile, transform, x, y in elements:
        out += struct.pack(">BihhBhh", 1, 0, tile_set, tile, transform, x, y)
    out += s16(len(collides))
    for c in collides:
        out += s16(*c)
    return out


def action(name, timed, items):
    out = struct.pack(">B", len(name)) + name + struct.pack(">B", 1 if timed else 0)
    out += s16(0, 0, 10, 20) + s16(len(items))
    for f, delay in items:
        out += s16(f) + (struct.pack(">i", delay) if timed else b"")
    return out


def sprite(bms, sets, frames, actions, version=10):
    return (header(version) + bms + s16(len(sets)) + b"".join(sets) + s16(len(frames)) + b"".join(frames)
            + s16(len(actions)) + b"".join(actions))


SEEDS = {
    "empty.sprite": header() + s16(0, 0, 0, 0),
    "soldier.sprite": sprite(
        bitmaps(0),
        [tile_list(0, [(4, 2, 20, 10), (0, 0, 8, 8)])],
        [frame([(0, 0, t, 10 + t, 20), (0, 1, 7 - t, 0, 0)], [(10, 20, 30, 60), (0, 0, 4, 4)]) for t in range(8)],
        [action(b"walk", True, [(i, 100) for i in range(8)]), action(b"stand", False, [(0, 0), (3, 0)])]),
    "two-bitmaps.sprite": sprite(
        bitmaps(0, 1),
        [tile_list(1, [(0, 0, 16, 16)]), grid(0)],
        [frame([(0, 0, 2, 0, 0), (1, 5, 0, 3, 3)], [])],
        [action(b"idle", True, [(0, 40)])], version=12),
}

os.makedirs(os.path.join(HERE, "seeds"), exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(HERE, "seeds", name), "wb") as f:
        f.write(data)
