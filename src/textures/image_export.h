#pragma once

#include <zorvik/zorvik.h>

namespace zorvik {

/// ExportImage(), which also answers whether the whole file was written.
bool exportImage(const Image& image, const char* fileName);

} // namespace zorvik
