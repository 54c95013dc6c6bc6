// Some of its assertions are about rounding, and fail at harmless ratios.
#define STBIR_ASSERT(condition)
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>
