#pragma once

#include "external/zkobj_loader/storage.h"

#include <zorvik/zkobj_loader.h>

namespace zkobj {

void freeStrings(const zkobj_material& material);

using Materials = Array<zkobj_material, freeStrings>;

/// Fills an empty array with a file's materials; false, and none, if it cannot be read.
bool readMaterials(Materials& materials, const char* fileName);

} // namespace zkobj
