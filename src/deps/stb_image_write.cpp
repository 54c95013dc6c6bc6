#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "deps/stb_image_write.h"
