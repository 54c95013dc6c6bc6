/*
 * Loads the whole input as an .astc file, then copies and converts what was decoded.
 */
#include "input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zorvik::fuzz::useImage(LoadImage(zorvik::fuzz::writeFile({data, size}, ".astc").c_str()));
    return 0;
}
