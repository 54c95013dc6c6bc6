#include "core/core.h"
#include "textures/image_export.h"

#include <zorvik/zkgl.h>

#include <cstdlib>

using namespace zorvik;

void TakeScreenshot(const char* fileName)
{
    // Without a window there is nothing to read, and the file would show nothing that was drawn.
    bool taken = false;
    if (CORE.ready && fileName) {
        const auto width = static_cast<int>(CORE.render.width), height = static_cast<int>(CORE.render.height);
        unsigned char* pixels = zkReadScreenPixels(width, height);
        taken = pixels && exportImage({pixels, width, height, 1, PIXFMT_R8G8B8A8}, fileName);
        std::free(pixels);
    }
    if (taken)
        TraceLog(LOG_INFO, "SYSTEM: [%s] Screenshot taken successfully", fileName);
    else
        TraceLog(LOG_WARNING, "SYSTEM: [%s] Failed to take screenshot", fileName ? fileName : "");
}
