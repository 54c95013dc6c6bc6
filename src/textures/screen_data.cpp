// The framebuffer as an image. Apart, since it asks the window for its size.
#include <zorvik/zkgl.h>

extern "C" {
ZORVIK_API int GetScreenWidth(void);
ZORVIK_API int GetScreenHeight(void);
}

Image GetScreenData()
{
    const int width = GetScreenWidth(), height = GetScreenHeight();
    return {zkReadScreenPixels(width, height), width, height, 1, PIXFMT_R8G8B8A8};
}
