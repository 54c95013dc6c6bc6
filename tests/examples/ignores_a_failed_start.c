// Linked into a copy of an example in place of its WindowShouldClose(), so that the copy goes on with its frames
// after a failed start, as a program would that never asks IsWindowReady(). After that the library answers again.
#include <zorvik/zorvik.h>

enum { kFramesAfterAFailedStart = 100 };

bool __real_WindowShouldClose(void);

bool __wrap_WindowShouldClose(void)
{
    static int frames = 0;
    if (frames == kFramesAfterAFailedStart) return __real_WindowShouldClose();
    frames++;
    return false;
}
