// The framebuffer as an image.
#include <zorvik/zkgl.h>

Image GetScreenData()
{
    const int width = GetScreenWidth(), height = GetScreenHeight();
    return {zkReadScreenPixels(width, height), width, height, 1, PIXFMT_R8G8B8A8};
}
