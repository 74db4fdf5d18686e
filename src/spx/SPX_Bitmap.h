// SPX_Bitmap: one image a sprite's tiles are cut from, and the texture helpers it loads through.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"

struct SPX_Bitmap {
    int id = 0;                               // tile sets name their bitmap by this id
    int valueA = 0;                           // kept from the file, never read
    int valueB = 0;                           // kept from the file, never read
    engine::Ref<engine::Texture> texture;     // from the engine's texture cache; null until loaded
};

// The cached texture of an image (loaded on first use, linear filtering); null when missing.
engine::Texture* SPX_CreateTexture(const char* imageFile);
// Drops the texture cache's hold on the texture; it goes once nobody else holds it. Null is ignored.
void SPX_DeleteTexture(engine::Texture* texture);
