// Part of every test program. The GL driver keeps memory in its own statics, and the window library unloads the
// driver when it terminates, after which the leak checker counts that memory as lost. Kept loaded, it stays
// reachable, so that a leak report names only our own.
#include <dlfcn.h>
#include <link.h>

#include <filesystem>

namespace {

[[gnu::constructor]] void keepDriverLoaded()
{
    // The driver lies in the dri folder beside the GLX library. That library itself must come and go with the
    // window library, or a second window finds no configurations.
    void* glx = dlopen("libGLX_mesa.so.0", RTLD_LAZY);
    if (!glx) return;
    link_map* map = nullptr;
    if (dlinfo(glx, RTLD_DI_LINKMAP, &map) == 0 && map) {
        const std::filesystem::path folder = std::filesystem::path(map->l_name).parent_path();
        dlopen((folder / "dri" / "swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE);
    }
    dlclose(glx);
}

} // namespace
