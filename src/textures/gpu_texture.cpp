// Textures and render textures: CPU images in and out of the GL layer.
#include "textures/image.h"
#include "utils/numbers.h"

#include <zorvik/zkgl.h>

using namespace zorvik;

namespace {

// The float formats can't be read back any more than the compressed ones.
constexpr int kLastReadableFormat = PIXFMT_R8G8B8A8;

void setFilters(unsigned int id, int minifying, int magnifying)
{
    zkTextureParameters(id, GL_TEXTURE_MIN_FILTER, minifying);
    zkTextureParameters(id, GL_TEXTURE_MAG_FILTER, magnifying);
}

} // namespace

// The caller's image keeps its block. Without data or area the result has id 0 but still the
// image's size and format, so only the id shows the failure.
Texture LoadTextureFromImage(Image image)
{
    unsigned int id = 0;
    if (image.data != nullptr && image.width != 0 && image.height != 0)
        id = zkLoadTexture(image.data, image.width, image.height, image.format, image.mipmaps);
    else
        TraceLog(LOG_WARNING, "IMAGE: Data is not valid to load texture");
    return {id, image.width, image.height, image.mipmaps, image.format};
}

Texture LoadTexture(const char* fileName)
{
    // The upload runs before the scope ends, so the CPU copy is freed only after the GL layer has
    // read it.
    const ScopedImage image(LoadImage(fileName));
    if (image.data == nullptr) return {};
    return LoadTextureFromImage(image);
}

RenderTexture LoadRenderTexture(int width, int height)
{
    return zkLoadRenderTexture(width, height, PIXFMT_R8G8B8A8, 24, false);
}

void UnloadTexture(Texture texture)
{
    if (texture.id == 0) return;
    zkDeleteTextures(texture.id);
    TraceLog(LOG_INFO, "TEXTURE: [ID %i] Unloaded texture data from VRAM (GPU)", texture.id);
}

void UnloadRenderTexture(RenderTexture target)
{
    if (target.id != 0) zkDeleteRenderTextures(target);
}

// Needs width x height pixels in the texture's own format, since no length is passed along.
void UpdateTexture(Texture texture, const void* pixels)
{
    zkUpdateTexture(texture.id, 0, 0, texture.width, texture.height, texture.format, pixels);
}

void UpdateTextureRec(Texture texture, Rectangle rec, const void* pixels)
{
    zkUpdateTexture(texture.id, toInt(rec.x), toInt(rec.y), toInt(rec.width), toInt(rec.height), texture.format,
                    pixels);
}

Image GetTextureData(Texture texture)
{
    // Compares by the order of the format values, so a format added to the enum must fall on the
    // right side of this limit.
    if (texture.format > kLastReadableFormat) {
        TraceLog(LOG_WARNING, "TEXTURE: [ID %i] Failed to retrieve compressed pixel data", texture.id);
        return {};
    }
    void* pixels = zkReadTexturePixels(texture);
    if (pixels == nullptr) {
        TraceLog(LOG_WARNING, "TEXTURE: [ID %i] Failed to retrieve pixel data", texture.id);
        return {};
    }
    TraceLog(LOG_INFO, "TEXTURE: [ID %i] Pixel data retrieved successfully", texture.id);
    // The block passes to the caller, who must unload the image. The record counts one level,
    // however many the texture has.
    return {pixels, texture.width, texture.height, 1, texture.format};
}

void GenTextureMipmaps(Texture* texture) { zkGenerateMipmaps(texture); }

void SetTextureFilter(Texture texture, int filterMode)
{
    // OpenGL treats a texture as incomplete if its minifying filter needs levels that it lacks, so
    // the mipmap filters are kept for textures with more than one level.
    const bool mipmapped = texture.mipmaps > 1;
    switch (filterMode) {
    case TEXFILTER_POINT: setFilters(texture.id, mipmapped ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST, GL_NEAREST); break;
    case TEXFILTER_BILINEAR: setFilters(texture.id, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR, GL_LINEAR); break;
    case TEXFILTER_TRILINEAR:
        if (!mipmapped)
            TraceLog(LOG_WARNING, "TEXTURE: [ID %i] No mipmaps available for TRILINEAR texture filtering", texture.id);
        // Without mipmaps this comes to the same filters as TEXFILTER_BILINEAR.
        setFilters(texture.id, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR, GL_LINEAR);
        break;
    // The anisotropic modes pass only the anisotropy parameter, not a minifying or magnifying
    // filter.
    case TEXFILTER_ANISO_4X: zkTextureParameters(texture.id, ANISOTROPY_PARAM, 4); break;
    case TEXFILTER_ANISO_8X: zkTextureParameters(texture.id, ANISOTROPY_PARAM, 8); break;
    case TEXFILTER_ANISO_16X: zkTextureParameters(texture.id, ANISOTROPY_PARAM, 16); break;
    default: break;
    }
}

void SetTextureWrap(Texture texture, int wrapMode)
{
    // wrapMode is the index, so this order must follow the wrap mode values: 1 gives
    // GL_CLAMP_TO_EDGE on both axes. A mode outside the table changes nothing.
    constexpr int kModes[] = {GL_REPEAT, GL_CLAMP_TO_EDGE, GL_MIRRORED_REPEAT, GL_MIRROR_CLAMP_EXT};
    if (wrapMode < 0 || wrapMode >= static_cast<int>(std::size(kModes))) return;
    zkTextureParameters(texture.id, GL_TEXTURE_WRAP_S, kModes[wrapMode]);
    zkTextureParameters(texture.id, GL_TEXTURE_WRAP_T, kModes[wrapMode]);
}
