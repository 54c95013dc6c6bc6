/*
 * Looks up the OpenGL functions by name and keeps them in a table of its own, from which `gl` is
 * filled by copying. Loading replaces that table, copies it, and only then asks the driver for its
 * version, since that query itself goes through `gl`.
 */
#include "zkgl/entry_points.h"

#include <zorvik/zkgl.h>

#include <cstdio>
#include <utility>

namespace zorvik {
namespace {

using Loader = void* (*)(const char* name);

EntryPoints resolved;

template <typename Function>
void resolve(Function& entry, Loader loader, const char* name)
{
    // A name that isn't found leaves the entry as doNothing.
    if (void* address = loader(name)) entry = reinterpret_cast<Function>(address);
}

EntryPoints resolveAll(Loader loader)
{
    EntryPoints table;
#define ZKGL_RESOLVE(name) resolve(table.name, loader, "gl" #name);
    ZKGL_ENTRY_POINTS(ZKGL_RESOLVE)
#undef ZKGL_RESOLVE
    return table;
}

} // namespace

void connectEntryPoints() { gl = resolved; }

const char* driverString(GLenum name)
{
    const GLubyte* text = gl.GetString(name);
    return text ? reinterpret_cast<const char*>(text) : "";
}

} // namespace zorvik

using namespace zorvik;

void zkLoadExtensions(void* loader)
{
    // Without a loader every entry goes back to doNothing, so the version string is empty and the
    // warning is logged.
    resolved = loader ? resolveAll(reinterpret_cast<Loader>(loader)) : EntryPoints();
    connectEntryPoints();

    std::pair version{0, 0};
    if (std::sscanf(driverString(GL_VERSION), "%d.%d", &version.first, &version.second) == 2)
        TraceLog(LOG_INFO, "GLAD: OpenGL extensions loaded successfully");
    else
        TraceLog(LOG_WARNING, "GLAD: Cannot load OpenGL extensions");
    // Pairs compare the major number first: 3.0 passes, 2.0 does not.
    if (version >= std::pair{2, 1}) TraceLog(LOG_INFO, "GL: OpenGL 2.1 profile supported");
}

int zkGetVersion()
{
    constexpr int kOpenGl21 = 2;
    return kOpenGl21;
}
