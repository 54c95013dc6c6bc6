#define _DEFAULT_SOURCE
#ifndef NDEBUG
#define NDEBUG // A bad file must not abort the program in any build.
#endif

#include "deps/stb_vorbis.h"

#include <stdlib.h>

enum { kMaxTableSize = 64 << 20 };

// The sizes come straight from the file, and after an error the decoder frees the entries of half-filled tables.
static void* allocateTable(size_t size) { return size <= kMaxTableSize ? calloc(size, 1) : NULL; }

#define malloc allocateTable
#define fgetc getc_unlocked // It reads byte by byte, and no other thread has its file.
#include <stb/stb_vorbis.h>
