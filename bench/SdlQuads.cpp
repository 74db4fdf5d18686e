/*
 * Draws the quad field through an SDL_Renderer that must run on SDL's GLES2 driver. create hands
 * out a finished object or null with an error; on an early return the destructor releases whatever
 * was already made. drawFrame places the quads by one of two SDL calls, turning the field's upward
 * y into SDL's downward rows, and readFrame fetches the whole picture for comparison. Both calls
 * share the texture and its premultiplied blend mode.
 */
#include "SdlQuads.h"

#include "QuadField.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace bench {

namespace {

constexpr int kWidth = 800, kHeight = 480;

} // namespace

std::unique_ptr<SdlQuads> SdlQuads::create(SDL_Window* window, const engine::Image& straight, std::string& error)
{
    // SDL reads these hints while creating the renderer, so they must be set before it.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");   // naming the driver would turn batching off
    std::unique_ptr<SdlQuads> made(new SdlQuads());
    made->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // The driver hint is a preference and SDL may fall back to another back end, so the name of
    // the one it made is checked.
    SDL_RendererInfo info {};
    if (!made->renderer_ || SDL_GetRendererInfo(made->renderer_, &info) != 0 ||
        std::strcmp(info.name, "opengles2") != 0) {
        error = std::string("SDL makes no GLES2 renderer: ") + SDL_GetError();
        return nullptr;
    }

    // Uses the same rounding as RawQuads, so both programs upload equal bytes.
    std::vector<uint8_t> premultiplied(straight.rgba);
    for (std::size_t i = 0; i + 3 < premultiplied.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            premultiplied[i + c] = static_cast<uint8_t>((premultiplied[i + c] * premultiplied[i + 3] + 127) / 255);
    made->texture_ = SDL_CreateTexture(made->renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       straight.width, straight.height);
    // Gives source + destination * (1 - source alpha) for colour and alpha alike. SDL's standard
    // blend mode would multiply the colour by alpha again.
    const SDL_BlendMode premultipliedBlend =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (!made->texture_ ||
        SDL_UpdateTexture(made->texture_, nullptr, premultiplied.data(), straight.width * 4) != 0 ||
        SDL_SetTextureScaleMode(made->texture_, SDL_ScaleModeLinear) != 0 ||
        SDL_SetTextureBlendMode(made->texture_, premultipliedBlend) != 0) {
        error = std::string("SDL's renderer takes no premultiplied texture: ") + SDL_GetError();
        return nullptr;
    }
    made->vertices_.reserve(std::size_t(kQuads) * 4);
    made->indices_.reserve(std::size_t(kQuads) * 6);
    // The indices are the same for every frame, so they are filled once: quad 1 gets 4, 5, 6, 4,
    // 6, 7. This relies on drawFrame adding four corners a quad, going round the square.
    for (int i = 0; i < kQuads; ++i)
        for (const int corner : {0, 1, 2, 0, 2, 3})
            made->indices_.push_back(i * 4 + corner);
    return made;
}

SdlQuads::~SdlQuads()
{
    // The texture goes first, because destroying the renderer also frees its textures and would
    // leave this pointer dangling.
    if (texture_)
        SDL_DestroyTexture(texture_);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
}

void SdlQuads::drawFrame(long frame, float side, Call call)
{
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const float half = side / 2;
    // SDL's rows run top to bottom, the field's y up: a quad at y stands at kHeight - y. Both turn
    // clockwise on the screen.
    if (call == Call::CopyEx) {
        for (int i = 0; i < kQuads; ++i) {
            const QuadPlace p = placeOf(i, frame);
            // SDL wants the upper left corner and, given no centre, turns about the middle of the
            // rectangle. With y = 100 and side = 64 the top row is 480 - 100 - 32 = 348, so the
            // middle stays at 380.
            const SDL_FRect to {p.x - half, kHeight - p.y - half, side, side};
            SDL_RenderCopyExF(renderer_, texture_, nullptr, &to, p.degrees, nullptr, SDL_FLIP_NONE);
        }
    } else {
        vertices_.clear();
        for (int i = 0; i < kQuads; ++i) {
            const QuadPlace p = placeOf(i, frame);
            const float rad = p.degrees * 3.14159265f / 180;
            const float c = std::cos(rad), s = std::sin(rad);
            const auto at = [&](float dx, float dy, float u, float v) {
                // The corner is turned in the field's upward y first and flipped afterwards;
                // flipping before the turn would reverse its direction.
                return SDL_Vertex {{p.x + c * dx + s * dy, kHeight - (p.y - s * dx + c * dy)},
                                   {255, 255, 255, 255},
                                   {u, v}};
            };
            vertices_.insert(vertices_.end(), {at(-half, -half, 0, 1), at(half, -half, 1, 1), at(half, half, 1, 0),
                                               at(-half, half, 0, 0)});
        }
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    // Batched commands stay queued until something flushes them; the read does so, which puts the
    // drawing cost inside this call.
    uint32_t pixel = 0;
    const SDL_Rect one {0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    SDL_RenderPresent(renderer_);
}

bool SdlQuads::readFrame(std::vector<uint8_t>& rgba)
{
    // Sized before the read, so even a failed one leaves 800 * 480 * 4 bytes in the vector.
    rgba.assign(std::size_t(kWidth) * kHeight * 4, 0);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), kWidth * 4) == 0;
}

} // namespace bench
