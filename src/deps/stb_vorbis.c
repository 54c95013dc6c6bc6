#define _DEFAULT_SOURCE
#ifndef NDEBUG
#define NDEBUG // A bad file must not abort the program in any build.
#endif

#include "deps/stb_vorbis.h"

#include <stdlib.h>

enum { kMaxTableSize = 64 << 20 };

// The blocks that the decoder allocates while a file opens. On some errors it returns without freeing the
// scratch tables of its setup, so a failed open frees here whatever it left. Files open on any thread, so
// the record is the thread's own.
static __thread struct {
    void** blocks;
    size_t count, capacity;
    int active;
} opening;

static int remember(void* block)
{
    if (opening.count == opening.capacity) {
        const size_t capacity = opening.capacity ? opening.capacity * 2 : 64;
        void** grown = realloc(opening.blocks, capacity * sizeof(void*));
        if (!grown) return 0;
        opening.blocks = grown;
        opening.capacity = capacity;
    }
    opening.blocks[opening.count++] = block;
    return 1;
}

static void forget(void* block)
{
    for (size_t i = opening.count; i-- > 0;)
        if (opening.blocks[i] == block) {
            opening.blocks[i] = opening.blocks[--opening.count];
            return;
        }
}

// The sizes come straight from the file, and after an error the decoder frees the entries of half-filled tables.
static void* allocateTable(size_t size)
{
    void* block = size <= kMaxTableSize ? calloc(size, 1) : NULL;
    if (block && opening.active && !remember(block)) {
        free(block);
        return NULL;
    }
    return block;
}

static void releaseTable(void* block)
{
    if (block && opening.active) forget(block);
    free(block);
}

#define malloc allocateTable
#define free releaseTable
#define fgetc getc_unlocked // It reads byte by byte, and no other thread has its file.
#include <stb/stb_vorbis.h>
#undef free
#undef malloc

stb_vorbis* openVorbisFile(FILE* file)
{
    opening.active = 1;
    stb_vorbis* vorbis = stb_vorbis_open_file(file, 1, NULL, NULL);
    opening.active = 0;
    if (!vorbis)
        for (size_t i = 0; i < opening.count; i++) free(opening.blocks[i]);
    free(opening.blocks);
    opening.blocks = NULL;
    opening.count = opening.capacity = 0;
    return vorbis;
}
