// Any bytes given to the image decoder: a picture within the size limit, or false and no pixels.
#include "engine/render/Image.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    engine::Image image;
    const bool ok = engine::decodeImage(data, size, image);
    if (ok != !image.empty() || image.rgba.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        std::abort();
    if (ok)
        engine::premultiplyAlpha(image);
    return 0;
}
