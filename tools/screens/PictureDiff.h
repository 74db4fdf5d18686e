// PictureDiff: a drawn screen against its reference picture, channel by channel. A pixel counts
// as different when one of its channels is off by more than the tolerance; the drawing of a
// screen on the same code and machine kind is exact, so any such pixel means it was drawn
// differently (a moved, recoloured or missing picture, another word or number).
#pragma once

#include "engine/render/Image.h"

#include <string>

namespace screens {

// Channel levels (of 255) a pixel may be off and still match.
constexpr int kChannelTolerance = 8;

struct PictureDiff {
    bool sameSize = true;
    long differing = 0;   // pixels with a channel off by more than the tolerance
    int largest = 0;      // the largest channel difference

    bool matches() const { return sameSize && differing == 0; }
};

PictureDiff comparePictures(const engine::Image& reference, const engine::Image& drawn,
                            int tolerance = kChannelTolerance);
// Where they differ: the reference dimmed to grey, each differing pixel red (brighter the more it
// is off). Of the reference's size; pixels outside the drawn picture count as differing.
engine::Image differencePicture(const engine::Image& reference, const engine::Image& drawn,
                                int tolerance = kChannelTolerance);

// Reads a PNG or JPEG file; false when it is missing or does not decode.
bool loadPicture(const std::string& path, engine::Image& out);

} // namespace screens
