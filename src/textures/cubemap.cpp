// A cube map from one image that holds its six faces in a strip or a cross.
#include "textures/channels.h"
#include "textures/image.h"

#include <zorvik/zkgl.h>

#include <array>

using namespace zorvik;

namespace {

constexpr int kFaces = 6;
constexpr Color kUnfilledFace{255, 0, 255, 255};
// Wide images at least this many times their height are taken for panoramas.
constexpr float kPanoramaAspect = 1.85f;

struct FaceCell {
    int column, row;
};
using FaceCells = std::array<FaceCell, kFaces>;

// Where each face lies in the image, in the GL layer's order +x, -x, +y, -y, +z, -z.
constexpr FaceCells kVerticalStrip{{{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}};
constexpr FaceCells kHorizontalStrip{{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}};
constexpr FaceCells kCross3x4{{{1, 1}, {1, 3}, {1, 0}, {1, 2}, {0, 1}, {2, 1}}};
constexpr FaceCells kCross4x3{{{2, 1}, {0, 1}, {1, 0}, {1, 2}, {1, 1}, {3, 1}}};

int detectLayout(int width, int height)
{
    if (width > height) {
        if (width / 6 == height) return CUBELAYOUT_STRIP_HORIZONTAL;
        if (width / 4 == height / 3) return CUBELAYOUT_CROSS_4X3;
        if (width >= static_cast<int>(static_cast<float>(height) * kPanoramaAspect)) return CUBELAYOUT_PANORAMA;
    } else if (height > width) {
        if (height / 6 == width) return CUBELAYOUT_STRIP_VERTICAL;
        if (width / 3 == height / 4) return CUBELAYOUT_CROSS_3X4;
    }
    return CUBELAYOUT_AUTO;
}

int faceSize(int layout, int width, int height)
{
    switch (layout) {
    case CUBELAYOUT_STRIP_VERTICAL: return width;
    case CUBELAYOUT_STRIP_HORIZONTAL: return height;
    case CUBELAYOUT_CROSS_3X4: return height / 4;
    case CUBELAYOUT_CROSS_4X3: return height / 3;
    case CUBELAYOUT_PANORAMA: return width / 4;
    default: return 0;
    }
}

const FaceCells& cellsOf(int layout)
{
    switch (layout) {
    case CUBELAYOUT_STRIP_HORIZONTAL: return kHorizontalStrip;
    case CUBELAYOUT_CROSS_3X4: return kCross3x4;
    case CUBELAYOUT_CROSS_4X3: return kCross4x3;
    default: return kVerticalStrip;
    }
}

// The six faces one below the other, as the GL layer takes them. A vertical strip is one already, when it is
// tall enough: the GL layer reads six whole faces.
Image faceColumn(const Image& image, int layout, int size)
{
    if (layout == CUBELAYOUT_STRIP_VERTICAL && image.height / kFaces >= size) return ImageCopy(image);
    Image faces = GenImageColor(size, kFaces * size, kUnfilledFace);
    ImageFormat(&faces, image.format);
    return faces;
}

} // namespace

TextureCubemap LoadTextureCubemap(Image image, int layout)
{
    if (layout == CUBELAYOUT_AUTO) layout = detectLayout(image.width, image.height);
    if (layout < CUBELAYOUT_STRIP_VERTICAL || layout > CUBELAYOUT_PANORAMA) {
        TraceLog(LOG_WARNING, "IMAGE: Failed to detect cubemap image layout");
        return {};
    }
    const int size = faceSize(layout, image.width, image.height);
    // A panorama would need a projection onto the faces; the rest need a face of at least a pixel.
    if (layout == CUBELAYOUT_PANORAMA || size <= 0 || isEmpty(image)) {
        TraceLog(LOG_WARNING, "IMAGE: Failed to load cubemap image");
        return {0, size, size, 0, 0};
    }

    ScopedImage faces(faceColumn(image, layout, size));
    const float side = static_cast<float>(size);
    for (int i = 0; i < kFaces; i++) {
        const FaceCell cell = cellsOf(layout)[i];
        const Rectangle source{static_cast<float>(cell.column) * side, static_cast<float>(cell.row) * side, side, side};
        ImageDraw(&faces, image, source, {0, static_cast<float>(i) * side, side, side}, kWhite);
    }
    const unsigned int id = zkLoadTextureCubemap(faces.data, size, faces.format);
    if (id == 0) TraceLog(LOG_WARNING, "IMAGE: Failed to load cubemap image");
    return {id, size, size, 0, 0};
}
