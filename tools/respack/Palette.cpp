#include "Palette.h"

#include <dlfcn.h>
#include <libimagequant.h>

#include <memory>

namespace respack {

namespace {

struct AttrDeleter {
    void operator()(liq_attr* a) const { liq_attr_destroy(a); }
};
struct ImageDeleter {
    void operator()(liq_image* i) const { liq_image_destroy(i); }
};
struct ResultDeleter {
    void operator()(liq_result* r) const { liq_result_destroy(r); }
};

// libimagequant may run on OpenMP, whose threads add colour sums in an order that depends on their
// number. One thread for the quantiser in the calling thread makes the palette the same on any
// machine; the pack's own workers already use every core.
void quantiseOnOneThread()
{
    using SetThreads = void (*)(int);
    static const auto setThreads = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
    if (setThreads)
        setThreads(1);
}

// Quantises towards the target quality; false when the quantiser cannot reach the floor.
bool quantise(const Picture& picture, PalettePicture& out)
{
    const std::unique_ptr<liq_attr, AttrDeleter> attr(liq_attr_create());
    if (!attr)
        return false;
    liq_set_speed(attr.get(), 1);
    liq_set_quality(attr.get(), kPaletteMinQuality, kPaletteTargetQuality);
    const std::unique_ptr<liq_image, ImageDeleter> image(
        liq_image_create_rgba(attr.get(), picture.rgba.data(), picture.width, picture.height, 0));
    if (!image)
        return false;
    liq_result* raw = nullptr;
    if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK)
        return false;
    const std::unique_ptr<liq_result, ResultDeleter> result(raw);
    out.width = picture.width;
    out.height = picture.height;
    out.indices.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
    // Plain nearest colours where they are as good as exact (they compress far better than
    // dithered ones); error diffusion elsewhere, so that gradients do not show steps.
    liq_set_dithering_level(result.get(), 0.0f);
    if (liq_write_remapped_image(result.get(), image.get(), out.indices.data(), out.indices.size()) != LIQ_OK)
        return false;
    if (liq_get_remapping_quality(result.get()) < kPaletteCleanQuality) {
        liq_set_dithering_level(result.get(), 1.0f);
        if (liq_write_remapped_image(result.get(), image.get(), out.indices.data(), out.indices.size()) != LIQ_OK)
            return false;
    }
    const liq_palette* palette = liq_get_palette(result.get());
    out.colours.clear();
    for (unsigned i = 0; i < palette->count; ++i)
        out.colours.push_back({palette->entries[i].r, palette->entries[i].g, palette->entries[i].b, palette->entries[i].a});
    return true;
}

} // namespace

bool reduceToPalette(const Picture& picture, PalettePicture& out)
{
    if (picture.width <= 0 || picture.height <= 0)
        return false;
    quantiseOnOneThread();
    return quantise(picture, out);
}

} // namespace respack
