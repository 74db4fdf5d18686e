// Image: decoded pixels, and the PNG / JPEG codecs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;   // width · height · 4 bytes, rows top to bottom

    bool empty() const { return width <= 0 || height <= 0; }
};

// Decodes PNG or JPEG bytes (told apart by their signature) into straight-alpha RGBA.
// False for anything damaged, cut short (a PNG without its end chunk, a JPEG the decoder warns
// about), over 8192 pixels a side or 2^25 pixels, or of another format; out is then empty.
bool decodeImage(const uint8_t* data, std::size_t size, Image& out);
void premultiplyAlpha(Image& image);
// Writes straight-alpha RGBA as PNG; the same pixels always give the same bytes. False when the
// image is inconsistent or the file cannot be written.
bool writePng(const std::string& path, const Image& image);

} // namespace engine
