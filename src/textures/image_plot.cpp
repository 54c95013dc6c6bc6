// Points, lines and circles, whose pixels replace those of the image.
#include "textures/image.h"
#include "textures/pixel_types.h"
#include "utils/numbers.h"

using namespace zorvik;

namespace {

// Calls `draw(plot)`, where `plot(x, y)` sets a pixel to the colour if it lies in the image.
void drawPoints(Image* image, Color color, auto draw)
{
    if (!image || isEmpty(*image)) return;
    visitPixels(image->data, image->format, [&]<typename Pixel>(Pixel* pixels) {
        draw([pixels, ink = Pixel::encode(color), width = image->width, height = image->height](int64_t x, int64_t y) {
            if (x >= 0 && x < width && y >= 0 && y < height) pixels[y * width + x] = ink;
        });
    });
}

/// A point in the axes of a line: the one along which it runs further, and the other.
struct LinePoint {
    int64_t major, minor;
};

// Takes only the steps from 0 up to `majorSize`, however far outside the image the ends lie.
// It always walks upwards, so that a line is the same from either end.
void traceLine(LinePoint start, LinePoint end, int majorSize, auto plot)
{
    if (start.major > end.major) std::swap(start, end);
    const uint64_t run = std::max<int64_t>(end.major - start.major, 1), rise = std::abs(end.minor - start.minor);
    const int64_t last = std::min<int64_t>(end.major, majorSize - 1);
    for (int64_t major = std::max<int64_t>(start.major, 0); major <= last; major++) {
        const auto risen = static_cast<int64_t>(((major - start.major) * rise + run / 2) / run);
        plot(major, end.minor < start.minor ? start.minor - risen : start.minor + risen);
    }
}

// How far the pixels from 0 up to `size` lie from `center` at most.
int64_t reachFrom(int64_t center, int size) { return std::max(center, size - 1 - center); }

} // namespace

void ImageDrawPixel(Image* dst, int x, int y, Color color)
{
    drawPoints(dst, color, [=](auto plot) { plot(x, y); });
}

void ImageDrawPixelV(Image* dst, Vector2 position, Color color)
{
    ImageDrawPixel(dst, toInt(position.x), toInt(position.y), color);
}

void ImageDrawLine(Image* dst, int startX, int startY, int endX, int endY, Color color)
{
    drawPoints(dst, color, [=](auto plot) {
        if (std::abs(int64_t{endX} - startX) >= std::abs(int64_t{endY} - startY))
            traceLine({startX, startY}, {endX, endY}, dst->width, plot);
        else
            traceLine({startY, startX}, {endY, endX}, dst->height, [=](int64_t y, int64_t x) { plot(x, y); });
    });
}

void ImageDrawLineV(Image* dst, Vector2 start, Vector2 end, Color color)
{
    ImageDrawLine(dst, toInt(start.x), toInt(start.y), toInt(end.x), toInt(end.y), color);
}

void ImageDrawCircle(Image* dst, int centerX, int centerY, int radius, Color color)
{
    drawPoints(dst, color, [=](auto plot) {
        // All eight points lie at least x from the centre along both axes, so past this they miss the image.
        const int64_t reach = std::min(reachFrom(centerX, dst->width), reachFrom(centerY, dst->height));
        for (int64_t x = 0, y = radius, error = 3 - 2 * y; x <= y && x <= reach;) {
            for (const int signX : {1, -1}) {
                for (const int signY : {1, -1}) {
                    plot(centerX + signX * x, centerY + signY * y);
                    plot(centerX + signX * y, centerY + signY * x);
                }
            }
            x++;
            if (error > 0) {
                y--;
                error += 4 * (x - y) + 10;
            } else {
                error += 4 * x + 6;
            }
        }
    });
}

void ImageDrawCircleV(Image* dst, Vector2 center, int radius, Color color)
{
    ImageDrawCircle(dst, toInt(center.x), toInt(center.y), radius, color);
}
