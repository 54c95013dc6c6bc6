/*
 * Keeps the names from the latest drop in CORE.droppedFiles, which the window callback refills and
 * the public functions query, lend out and clear.
 */
#include "core/core.h"

using namespace zorvik;

void zorvik::WindowDropCallback(GLFWwindow*, int count, const char** paths)
{
    CORE.droppedFiles.clear();
    for (int i = 0; i < count; i++) CORE.droppedFiles.add(paths[i]);
}

bool IsFileDropped() { return CORE.droppedFiles.count() > 0; }

char** GetDroppedFiles(int* count)
{
    *count = CORE.droppedFiles.count();
    return CORE.droppedFiles.lend();
}

void ClearDroppedFiles() { CORE.droppedFiles.clear(); }
