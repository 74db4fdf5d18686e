// Palette: reduces a picture to at most 256 colours where the reduction keeps its look.
#pragma once

#include "ImageFile.h"

#include <array>
#include <cstdint>
#include <vector>

namespace respack {

struct PalettePicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> indices;                 // one a pixel, rows top to bottom
    std::vector<std::array<uint8_t, 4>> colours;  // straight-alpha RGBA; the translucent ones first
};

// The reduction's quality floor on libimagequant's 0-100 scale: below it a gradient shows steps.
constexpr int kPaletteMinQuality = 85;
// The quality the palette aims for; fewer colours where they reach it.
constexpr int kPaletteTargetQuality = 95;
// Nearest colours without error diffusion where they reach this quality: no step can be seen.
constexpr int kPaletteCleanQuality = 95;

// True, with out filled, when the picture reduces within kPaletteMinQuality; false keeps it exact.
// The same pixels give the same palette on any machine.
bool reduceToPalette(const Picture& picture, PalettePicture& out);

} // namespace respack
